/*
 * Lets a host read, change, undo and search the content of a page or document through its handle.
 * Each export resolves the handle to its part inside the guard and passes the work on, changing
 * just the form of arguments and results. Text replacement is set up as a job that the part reads
 * and also fills with its findings. Changes are made in the loaded page, and checkpoint, undo and
 * redo work on that same page.
 */
#include "api/Guard.h"
#include "api/Records.h"
#include "package/FixedDocumentPart.h"
#include "package/FixedPagePart.h"
#include "package/TextReplacement.h"

using namespace ZCommon;
using namespace ZolvyAccess;
using namespace ZolvyObjects;

namespace {

// A null replacement and an empty one differ: null becomes nullopt, for which no run is changed,
// while an empty string deletes the matches. The replacement is a view of the host's text, so the
// job must not outlive the call.
TextReplacement replacementOf(const char* search, const char* replacement)
{
    return {.search = viewOf(search),
            .replacement = replacement ? std::optional<std::string_view>(replacement) : std::nullopt};
}

} // namespace

void ZOPage_getContent(ZOHandle* page, ZOString* text)
{
    guarded<ZAFixedPagePart>(page, [=](auto& part) { assignTo(text, part.getTextContent()); });
}

void ZOPage_moveObject(ZOHandle* page, int objectId, double dx, double dy)
{
    guarded<ZAFixedPagePart>(page, [=](auto& part) { part.moveObject(objectId, {dx, dy}); });
}

void ZOPage_removeObject(ZOHandle* page, int objectId)
{
    guarded<ZAFixedPagePart>(page, [=](auto& part) { part.removeObject(objectId); });
}

void ZOPage_replaceText(ZOHandle* page, int objectId, const char* search, const char* replacement)
{
    guarded<ZAFixedPagePart>(page, [=](auto& part) {
        TextReplacement job = replacementOf(search, replacement);
        // Skips the test for glyphs, so the text is replaced even if the font cannot show it. The
        // font part itself must still be found, or the replacement fails.
        job.ignoreMissingGlyphs = true;
        part.replaceTextInGlyphs(objectId, job);
    });
}

void ZOPage_getTextProperties(ZOHandle* page, int objectId, double* x1, double* y1, double* x2, double* y2, double* x3,
                              double* y3, double* x4, double* y4, double* fontSize)
{
    guarded<ZAFixedPagePart>(page, [=](auto& part) {
        const TextProperties properties = part.getTextProperties(objectId);
        // Pairs the host's eight pointers by corner, so corner 0 goes to x1 and y1, and corner 3
        // to x4 and y4. There are slots for four corners, and properties must not hold more.
        const std::array xs{x1, x2, x3, x4}, ys{y1, y2, y3, y4};
        for (std::size_t corner = 0; corner < properties.corners.size(); ++corner) {
            store(xs[corner], properties.corners[corner].x);
            store(ys[corner], properties.corners[corner].y);
        }
        store(fontSize, properties.fontSize);
    });
}

int ZOPage_isRectangularObject(ZOHandle* page, int objectId)
{
    return guarded<ZAFixedPagePart>(page, [=](auto& part) { return part.isRectangularPath(objectId); });
}

int ZOPage_isTransparentObject(ZOHandle* page, int objectId)
{
    return guarded<ZAFixedPagePart>(page, [=](auto& part) { return part.isTransparentObject(objectId); });
}

int ZOPage_flattenTransparency(ZOHandle* page)
{
    guarded<ZAFixedPagePart>(page, [](auto& part) { part.flattenTransparency(); });
    return 0;
}

void ZOPage_checkpoint(ZOHandle* page)
{
    guarded<ZAFixedPagePart>(page, [](auto& part) { part.checkpoint(); });
}

int ZOPage_undo(ZOHandle* page)
{
    return guarded<ZAFixedPagePart>(page, [](auto& part) {
        // The result is kept before both selections are cleared. They are cleared even when there
        // was nothing to undo.
        const bool undone = part.undo();
        part.getSelection().clearTextSelection();
        part.getSelection().clearSelection();
        return undone;
    });
}

int ZOPage_redo(ZOHandle* page)
{
    return guarded<ZAFixedPagePart>(page, [](auto& part) { return part.redo(); });
}

void ZOPage_releaseMemoryFromImages(ZOHandle* page)
{
    guarded<ZAFixedPagePart>(page, [](auto& part) {
        // Reaches beyond this page: image memory is released for the whole package, and then this
        // page alone is unloaded.
        part.getPackage().releaseImageMemory();
        part.unload();
    });
}

int ZODocument_resolveLink(ZOHandle* document, const char* link, unsigned short* pagePartId, int* elementPosition)
{
    return guarded<ZAFixedDocumentPart>(document, [=](auto& part) {
        // Both pointers are tested before they are dereferenced for the reference parameters. If
        // either is null the link is not looked up and the result is 0.
        return pagePartId && elementPosition && part.resolveLink(viewOf(link), *pagePartId, *elementPosition);
    });
}

int ZODocument_searchAndReplaceText(ZOHandle* document, const char* search, const char* replacement,
                                    ZOVector skippedFonts, int countOnly)
{
    return guarded<ZAFixedDocumentPart>(document, [=](auto& part) {
        TextReplacement job = replacementOf(search, replacement);
        // With this set no run is rewritten, but fonts that lack glyphs are still gathered, so a
        // host can learn of them beforehand.
        job.countOnly = countOnly;
        part.replaceText(job);
        // Adds each font id once, however many runs were skipped for it, to what the host's list
        // already holds.
        for (const auto& [font, runs] : job.skippedFonts)
            appendTo(skippedFonts, {font});
        // The result is 1 when no font was skipped, even if nothing matched. It is not the number
        // of replacements.
        return job.skippedFonts.empty();
    });
}
