/*
 * Builds the selection records that hosts receive from a page's state. Object ids become element
 * handles and text entries are copied, each into a new list that belongs to the returned record.
 */
#include "api/editing/SelectionRecords.h"

#include "render/visitors/Objects.h"

namespace ZolvyObjects {

using namespace ZolvyAccess;

namespace {

ElementHandle handleOfObject(ZAFixedPagePart& page, ObjectId id)
{
    try {
        return objectAt(page, id).toHandle();
    } catch (const ZolvyXML::XMLException&) {
        // A box outlives its element, and selecting by it is no fault of the host's.
        if (!page.getSelection().getObjectBox(id))
            throw;
        // With no element left to ask, the kind stays open, but the id is kept so that the host
        // can still find the object in the list.
        return {&page.getDocument(), ZAX_KIND_ANY, id, ERR_NONE};
    }
}

} // namespace

ZOSelection makeSelection(ZAFixedPagePart& page, const std::set<ObjectId>& ids)
{
    Payload<ZOSelection>::Type objects;
    // A set is walked in ascending order, so the index in the record follows the ids and not the
    // order of selecting.
    for (const ObjectId id : ids)
        objects.push_back(handleOfObject(page, id));
    return {new auto(std::move(objects)), ERR_NONE};
}

ZOTextSelection makeTextSelection(ZAFixedPagePart& page)
{
    Payload<ZOTextSelection>::Type items;
    for (const auto& [id, entry] : page.getSelection().getTextSelections())
        items.push_back({id, entry});
    return {new auto(std::move(items)), ERR_NONE};
}

} // namespace ZolvyObjects
