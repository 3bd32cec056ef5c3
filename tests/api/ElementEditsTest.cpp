/*
 * Makes one edit to a page's first canvas through an element handle, saves the package and looks
 * for a piece of text in the page part of the resulting container. A table pairs each edit with
 * that text and with whether it should be there.
 */
#include "support/Expect.h"
#include "support/Host.h"
#include "support/PackageBuilder.h"

namespace ZolvyTest {
namespace {

// Element functions know only the markup, never its part, so saving must notice each sort of edit by itself.
TEST(ElementEdits, EachSortIsSavedOnItsOwn)
{
    const struct {
        void (*edit)(ElementHandle*);
        const char* text;
        bool saved;
    } cases[] = {
        {[](ElementHandle* canvas) { ZAXCanvas_setName(canvas, *OwnedString("new")); }, "Name='new'", true},
        {[](ElementHandle* canvas) { ZAXCanvas_setOpacity(canvas, 0.5); }, "Opacity=\"0.500000\"", true},
        {[](ElementHandle* canvas) { ZAXCanvas_createCanvasClip(canvas, 0); }, "<Canvas.Clip/><Path/>", true},
        {[](ElementHandle* canvas) { ZAXCanvas_removeName(canvas); }, "Name=", false},
        {[](ElementHandle* canvas) { ZAXCanvas_deletePath(canvas); }, "<Path", false},
    };
    for (const auto& [edit, text, saved] : cases) {
        // A fresh package for each case keeps one edit from marking the page as changed on behalf
        // of the next.
        OwnedPackage package(PackageBuilder().page("<Canvas Name='old'><Path/></Canvas>").zip());
        ZOHandle page = package.page();
        ElementHandle root = ZOPage_getFixedPage(&page);
        ElementHandle canvas = ZAXFixedPage_getCanvas(&root, 0);
        edit(&canvas);

        // For the two removals, finding the old text would mean that the untouched page was saved.
        const std::string markup = readZip(package.zip()).at("Documents/1/Pages/1.fpage");
        EXPECT_EQ(markup.find(text) != std::string::npos, saved) << text << " in " << markup;
    }
}

} // namespace
} // namespace ZolvyTest
