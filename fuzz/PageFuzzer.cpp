// The input is a byte that chooses what is done, a page's markup, a divider, and the markup of the dictionary
// "/r.dict". The page has fonts and images at hand.

#include "Harness.h"
#include "Operations.h"

#include "support/Fonts.h"
#include "support/Images.h"
#include "support/PackageBuilder.h"

namespace ZolvyFuzz {
namespace {

using namespace ZolvyTest;

// Built once and kept, since the process runs many inputs. The dictionary has to stay last,
// because each run replaces the content of the last entry.
const std::vector<Entry>& resources()
{
    static const std::vector<Entry> entries = {
        {"a.ttf", trueTypeFont()},
        {"a.otf", cffFont()},
        {"a.png", pngFile(quadrantImage(16, 12), PngLayout::Rgb)},
        {"b.png", pngFile(solidImage(1, 3, 0x80FF8000).withResolution(300, 72))},
        {"a.jpg", jpegFile(quadrantImage(16, 16))},
        {"b.jpg", jpegFile(quadrantImage(8, 8), JpegLayout::AdobeCmyk)},
        {"r.dict", "<ResourceDictionary/>"},
    };
    return entries;
}

void edit(ZOHandle page)
{
    // Gives the undo at the end a state to return to.
    ZOPage_checkpoint(&page);
    ZOPage_selectAll(&page);
    // The loop goes through a copy, so changes to the page's own selection do not disturb it.
    OwnedSelection selection = ZOPage_getCopyOfSelection(&page);
    // At most 20 objects are edited, which bounds the time for pages with many.
    for (int i = 0; i < std::min(ZOSelection_getNumberOfSelectedObjects(&selection), 20); ++i) {
        const int object = ZOSelection_getSelectedObjectID(&selection, i);
        // A fresh handle for each object, so that an error with one does not stop the work on the
        // next.
        ZOHandle at = page;
        double unused = 0;
        ZOPage_isRectangularObject(&at, object);
        ZOPage_isTransparentObject(&at, object);
        ZOPage_moveObject(&at, object, 3, -4);
        ZOPage_getTextProperties(&at, object, &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused,
                                 &unused);
        ZOPage_replaceText(&at, object, "b", "\xC3\xA9x");
        // Removes the objects at 3, 7, 11 and so on, after they have been moved and edited. The
        // later ones are then edited on a page that has lost some.
        if (i % 4 == 3)
            ZOPage_removeObject(&at, object);
    }
    ZOPage_findObjectAt(&page, 40, 40, 100, 100);
    ZOPage_selectMarquee(&page, 10, 10, 60, 60, 100, 100, false, true);
    ZOPage_undo(&page);
}

void search(ZOHandle document, ZOHandle page)
{
    // Receives the fonts in which the replacement could not be shown.
    OwnedVector skipped(document);
    textFrom(ZOPage_getContent, &page);
    ZOPage_findAndSelectTextAll(&page, "b");
    ZOPage_selectTextMarquee(&page, 10, 10, 60, 60);
    ZODocument_searchAndReplaceText(&document, "bc", "x", *skipped, false);
}

void copy(ZOHandle page)
{
    OwnedPackage other = ZOPackage_create(true, nullptr);
    ZOHandle document = other.document();
    ZOHandle target = ZODocument_createPage(&document);
    // The page is copied in two ways, onto a blank page and as a page of its own. The source is
    // rewritten only afterwards, so both copies start from the markup as it was read.
    ZOPage_copyPageOnTop(&target, page);
    ZODocument_insertPage(&document, page, 0);
    ZOPage_normalizeContentStream(&page);
    ZOPage_flattenTransparency(&page);
}

// The position in this table is the operation's number, which inputs and seeds rely on. A new
// order would give existing inputs another meaning.
void (*const kOperations[])(OwnedPackage&) = {
    [](OwnedPackage& p) { render(p.page()); },
    [](OwnedPackage& p) { render(p.page(), Style::Antialiased), render(p.page(), Style::Wireframe); },
    [](OwnedPackage& p) { exportSvg(p.page()); },
    [](OwnedPackage& p) { exportPdf(*p); },
    [](OwnedPackage& p) {
        // PDF/A-1 forbids transparency, so this export has to treat translucent content
        // differently from the plain one.
        exportPdf(*p, {{"PDF Conformance", "PDF/A-1B"}});
    },
    [](OwnedPackage& p) {
        exportPdf(*p, {{"CropImages", ""}, {"FavorLongStrings", ""}, {"Resampler.ppi", "50"}});
    },
    [](OwnedPackage& p) { edit(p.page()); },
    [](OwnedPackage& p) { search(p.document(), p.page()), copy(p.page()); },
};
// The seeds are made with the same constant, so table and constant have to change together.
static_assert(std::size(kOperations) == kPageOperations);

} // namespace

void fuzz(std::string_view input, const ScratchFolder&)
{
    // The remainder makes every byte valid: '3' is 51 and chooses operation 3, as does the byte 3.
    const auto operation = kOperations[takeByte(input) % kPageOperations];
    const std::string_view markup = takeField(input);

    // The markup arrives as it would in a file: the exports refuse text that XML cannot hold, and files do not.
    std::vector<Entry> parts = resources();
    // What takeField left over is the dictionary. Without a divider that is nothing, and the part
    // is empty.
    parts.back().data = input;
    OwnedPackage package(makeZip(PackageBuilder().rawPage(std::string(markup), parts).entries(), false));
    // A page that cannot be opened leaves nothing to operate on.
    if (package.page().error == ERR_NONE)
        operation(package);
}

} // namespace ZolvyFuzz
