/*
 * Gives a host access to its own selection records, which are lists of object handles or of
 * selected text and stand apart from the page once made. A record is created, read or changed by
 * index, and deleted at the end by the host. Reading past the end is no error: it gives a zero or
 * empty value or leaves the outputs untouched. Copying gives the target a list of its own, so both
 * records can then be deleted separately.
 */
#include "api/Guard.h"
#include "api/editing/SelectionRecords.h"
#include "common/Unicode.h"

#include <algorithm>

using namespace ZCommon;
using namespace ZolvyAccess;
using namespace ZolvyObjects;

namespace {

/// A target that shares the source's list, being a copy of its words, leaves that list to the source.
template <class Record, class Content>
void replaceContent(Record& target, const Content& content)
{
    // The copy is made before the old list is deleted, so a failed allocation leaves the target as
    // it was. The new record also starts without an error.
    const Record copy{new Content(content), ERR_NONE};
    if (target.payload != &content)
        deleteRecord(&target);
    target = copy;
}

/// A host's own range may lie anywhere: it is held to the text and widened to whole characters.
std::string_view selectedText(const ZATextSelectionEntry& entry)
{
    const std::string_view text = entry.text;
    // The end is exclusive and cut to the text's length. An empty or reversed range, or one that
    // starts past the end, gives no text.
    std::size_t end = std::min(entry.endChar, text.size());
    std::size_t first = entry.firstChar;
    if (first >= end)
        return {};
    // Widens in both directions. If bytes 1 and 2 of the text form one character, the range 2 to 3
    // grows to 1 to 3, and the range 1 to 2 does too.
    while (first > 0 && !isCharacterBoundary(text, first))
        --first;
    // Stops at the latest at the text's length, which has to count as a boundary.
    while (!isCharacterBoundary(text, end))
        ++end;
    return text.substr(first, end - first);
}

} // namespace

ZOSelection ZOSelection_new(ZOHandle* page)
{
    return guarded<ZAFixedPagePart>(
        page, [](auto& part) { return makeSelection(part, part.getSelection().getSelectedIds()); });
}

void ZOSelection_delete(ZOSelection* selection)
{
    deleteRecord(selection);
}

int ZOSelection_getNumberOfSelectedObjects(ZOSelection* selection)
{
    return guardedRecord(selection, [](auto& objects) { return static_cast<int>(objects.size()); });
}

int ZOSelection_getSelectedObjectID(ZOSelection* selection, unsigned index)
{
    // An index past the end gives 0, the same as an object whose position is 0, so the host should
    // compare the index with the count first.
    return guardedRecord(selection,
                         [=](auto& objects) { return index < objects.size() ? objects[index].position : 0; });
}

void ZOSelection_getSelectedObject(ZOSelection* selection, unsigned index, ElementHandle* object)
{
    guardedRecord(selection, [=](auto& objects) {
        if (index < objects.size())
            store(object, objects[index]);
    });
}

int ZOSelection_hasObject(ZOSelection* selection, int objectId)
{
    return guardedRecord(selection, [=](auto& objects) {
        // Compares positions, which serve as object ids in these lists.
        return std::ranges::find(objects, objectId, &ElementHandle::position) != objects.end();
    });
}

void ZOSelection_removeObjectFromSelection(ZOSelection* selection, int index)
{
    guardedRecord(selection, [=](auto& objects) {
        // The index is signed here, so negative values are tested too. Later objects move down by
        // one, so a host that removes several should go from the last to the first.
        if (index >= 0 && index < std::ssize(objects))
            objects.erase(objects.begin() + index);
    });
}

void ZOSelection_copy(ZOSelection* target, ZOSelection* source)
{
    // Copying a record onto itself is left out, as there is nothing to do.
    if (target && target != source)
        guardedRecord(source, [=](auto& objects) { replaceContent(*target, objects); });
}

ZOTextSelection ZOTextSelection_new()
{
    return newRecord<ZOTextSelection>();
}

void ZOTextSelection_delete(ZOTextSelection* selection)
{
    deleteRecord(selection);
}

int ZOTextSelection_getNumberOfSelections(ZOTextSelection* selection)
{
    return guardedRecord(selection, [](auto& items) { return static_cast<int>(items.size()); });
}

void ZOTextSelection_getSelection(ZOTextSelection* selection, unsigned index, int* objectId, double* transform,
                                  double* box)
{
    // An index past the end leaves the host's variables as they were. Otherwise `transform` needs
    // room for six doubles and `box` for four, and either may be null.
    guardedRecord(selection, [=](auto& items) {
        if (index >= items.size())
            return;
        const Matrix& m = items[index].entry.transform;
        const Box& b = items[index].entry.box;
        store(objectId, items[index].objectId);
        // The order is the one in which ZOTextSelection_addSelection takes the values, so they can
        // be passed straight back.
        if (transform)
            std::ranges::copy(std::array{m.xx, m.yx, m.xy, m.yy, m.x0, m.y0}, transform);
        if (box)
            std::ranges::copy(std::array{b.top, b.left, b.bottom, b.right}, box);
    });
}

ZOString ZOTextSelection_getSelectedTextPart(ZOTextSelection* selection, unsigned index)
{
    return guardedRecord(selection, [=](auto& items) {
        return index < items.size() ? makeHostString(selectedText(items[index].entry)) : ZOString{};
    });
}

void ZOTextSelection_addSelection(ZOTextSelection* selection, int objectId, double xx, double yx, double xy, double yy,
                                  double x0, double y0, double top, double left, double bottom, double right,
                                  const ZOString* text, int first, int last)
{
    guardedRecord(selection, [&](auto& items) {
        const std::string* content = contentOf(text);
        items.push_back({objectId,
                         {.text = content ? *content : "",
                          .firstChar = static_cast<std::size_t>(std::max(first, 0)),
                          .endChar = static_cast<std::size_t>(std::max(last, 0)),
                          .transform = {xx, yx, xy, yy, x0, y0},
                          .box = {top, left, bottom, right}}});
    });
}

void ZOTextSelection_copy(ZOTextSelection* target, ZOTextSelection source)
{
    // The source is passed by value but still points to the caller's list. Without a list the
    // target stays unchanged, and a failure in copying is reported on the target.
    if (const auto* items = contentOf(&source))
        guardedCall(target, [=] { replaceContent(*target, *items); });
}
