/*
 * Finds the objects that belong to the same paragraph as a given one, by way of the document
 * structure. The object's Name is looked up in the page's story fragments, and the names listed
 * beside it are turned back into object ids.
 */
#include "render/visitors/Objects.h"

#include <algorithm>
#include <vector>

namespace ZolvyAccess {

namespace {

using Names = std::vector<std::string>;

Names namesIn(const ZAXParagraph& paragraph)
{
    Names names;
    for (const ZAXNamedElement element : paragraph.allNamedElement())
        names.push_back(element.getNameReference());
    return names;
}

/// The names of the last paragraph that has this one. Paragraphs inside sections, lists and tables are not searched.
Names namesInParagraphOf(std::string_view name, const ZAXStoryFragments& fragments)
{
    Names found;
    for (const ZAXStoryFragment fragment : fragments.allStoryFragment()) {
        for (const ZAXParagraph paragraph : fragment.allParagraphStructure()) {
            // The names are moved out only on a match, and the search goes on, so a later match
            // replaces an earlier one.
            if (Names names = namesIn(paragraph); std::ranges::find(names, name) != names.end())
                found = std::move(names);
        }
    }
    return found;
}

} // namespace

std::set<ObjectId> ZAFixedPagePart::getObjectsInParagraph(ObjectId id)
{
    std::set<ObjectId> objects{id};
    // The object itself is in the result from the start, so an object without a name, or a page
    // without story fragments, gives a set of one.
    const AttributeText name = objectAt(*this, id).findAttribute({"Name"});
    if (!name || !findRelationshipPart() || !hasStoryFragments())
        return objects;

    const auto elements = getNamedElements();
    for (const std::string& member : namesInParagraphOf(*name, getStoryFragments())) {
        // A name in the structure that no element on the page bears is passed over.
        if (const auto element = elements.find(member); element != elements.end())
            objects.insert(element->second);
    }
    return objects;
}

} // namespace ZolvyAccess
