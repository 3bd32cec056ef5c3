/*
 * Lets a host change and read what is selected on a page, both objects and text. The state lives
 * in the page's selection object, so calls on one page build on each other. Points and rectangles
 * given in pixels of a rendering are converted to page units first, while the XPS and text
 * marquees take page units as they are. Selections handed out are new records that the host owns,
 * and later changes on the page do not alter them.
 */
#include "api/Guard.h"
#include "api/editing/SelectionRecords.h"

using namespace ZCommon;
using namespace ZolvyAccess;
using namespace ZolvyObjects;

namespace {

// Passes the page's selection to the operation, for exports that need nothing else of the page,
// and returns the operation's result by value.
template <class Operation>
auto guardedSelection(ZOHandle* page, Operation&& operation)
{
    return guarded<ZAFixedPagePart>(page, [&](auto& part) { return operation(part.getSelection()); });
}

/// Each axis is scaled by itself, which is right for a rendering of the page's own proportions.
Point pixelToPage(ZAFixedPagePart& page, int x, int y, int renderWidth, int renderHeight)
{
    const PageSize size = page.getPageSize();
    // The pixel is multiplied by a floating-point size before the division, so no fraction is
    // lost. On a page 800 units wide drawn 400 pixels wide, x = 101 gives 101 * 800 / 400 = 202.
    return {x * size.width / renderWidth, y * size.height / renderHeight};
}

// Toggling has no intersect mode, so `intersect` counts only when `toggle` is false.
void selectRectangle(ZAFixedPagePart& page, const Box& rectangle, bool toggle, bool intersect)
{
    if (toggle)
        page.getSelection().toggleInRectangle(rectangle);
    else
        page.getSelection().selectInRectangle(rectangle, intersect);
}

} // namespace

void ZOPage_clearSelection(ZOHandle* page)
{
    guardedSelection(page, [](auto& selection) { selection.clearSelection(); });
}

void ZOPage_selectObject(ZOHandle* page, int objectId, int select)
{
    guardedSelection(page, [=](auto& selection) { selection.setSelected(objectId, select); });
}

void ZOPage_swapSelection(ZOHandle* page, int objectId)
{
    guardedSelection(page, [=](auto& selection) { selection.swapSelection(objectId); });
}

void ZOPage_selectAll(ZOHandle* page)
{
    guarded<ZAFixedPagePart>(page, [](auto& part) {
        // The boxes are collected before selecting, so that selectAll has the page's objects to
        // work on.
        part.collectObjectBoxes();
        part.getSelection().selectAll();
    });
}

void ZOPage_selectMarquee(ZOHandle* page, int top, int left, int bottom, int right, int renderWidth, int renderHeight,
                          int toggle, int intersect)
{
    guarded<ZAFixedPagePart>(page, [=](auto& part) {
        const Point from = pixelToPage(part, left, top, renderWidth, renderHeight);
        const Point to = pixelToPage(part, right, bottom, renderWidth, renderHeight);
        // Box takes top, left, bottom, right, so y comes before x here, while pixelToPage takes x
        // first. Swapping them would select the mirrored area.
        selectRectangle(part, {from.y, from.x, to.y, to.x}, toggle, intersect);
    });
}

void ZOPage_selectXPSMarquee(ZOHandle* page, double top, double left, double bottom, double right, int toggle,
                             int intersect)
{
    guarded<ZAFixedPagePart>(page, [=](auto& part) {
        // The boxes must be collected before the rectangle is compared with them.
        part.collectObjectBoxes();
        selectRectangle(part, {top, left, bottom, right}, toggle, intersect);
    });
}

int ZOPage_findObjectAt(ZOHandle* page, int x, int y, int renderWidth, int renderHeight)
{
    return guarded<ZAFixedPagePart>(page, [=](auto& part) {
        return part.getSelection().findObjectAt(pixelToPage(part, x, y, renderWidth, renderHeight));
    });
}

ZOBoundingBox ZOPage_getBoundingBox(ZOHandle* page, int objectId)
{
    return guardedSelection(page, [=](auto& selection) {
        // An object without a known box gives a default box and no error, so the host cannot tell
        // this apart from an object whose box has those same values.
        const Box box = selection.getObjectBox(objectId).value_or(Box{});
        return ZOBoundingBox{box.top, box.left, box.bottom, box.right};
    });
}

ZOSelection ZOPage_getCopyOfSelection(ZOHandle* page)
{
    // Works just like ZOSelection_new, and the record must be freed in the same way.
    return ZOSelection_new(page);
}

ZOSelection ZOPage_getObjectsInParagraph(ZOHandle* page, int objectId)
{
    // Builds a record from the paragraph's objects without changing what is selected on the page.
    return guarded<ZAFixedPagePart>(
        page, [=](auto& part) { return makeSelection(part, part.getObjectsInParagraph(objectId)); });
}

int ZOPage_findAndSelectText(ZOHandle* page, const char* search, int occurrence)
{
    return guarded<ZAFixedPagePart>(page,
                                    [=](auto& part) { return part.findAndSelectText(viewOf(search), occurrence); });
}

int ZOPage_findAndSelectTextAll(ZOHandle* page, const char* search)
{
    return guarded<ZAFixedPagePart>(page, [=](auto& part) { return part.findAndSelectTextAll(viewOf(search)); });
}

void ZOPage_selectTextMarquee(ZOHandle* page, double top, double left, double bottom, double right)
{
    guarded<ZAFixedPagePart>(page, [=](auto& part) { part.selectTextMarquee({top, left, bottom, right}); });
}

ZOTextSelection ZOPage_getTextSelection(ZOHandle* page)
{
    return guarded<ZAFixedPagePart>(page, makeTextSelection);
}

int ZOPage_getIDForTextSelection(ZOHandle* page)
{
    return guardedSelection(page, [](auto& selection) {
        const auto& entries = selection.getTextSelections();
        // Several objects can hold selected text, and this gives just the first entry's id. The 0
        // stands for no text selection, which ZOPage_hasTextSelection tells directly.
        return entries.empty() ? 0 : entries.begin()->first;
    });
}

int ZOPage_hasTextSelection(ZOHandle* page)
{
    return guardedSelection(page, [](auto& selection) { return !selection.getTextSelections().empty(); });
}

void ZOPage_clearTextSelection(ZOHandle* page)
{
    guardedSelection(page, [](auto& selection) { selection.clearTextSelection(); });
}
