/*
 * Takes the shared set of small pages, each with probes that say which colour belongs where,
 * through the ways out of the library: pixels, zoomed regions, SVG and a print surface. The SVG
 * and PDF files are turned back into pictures by outside programs, so that the same probes can
 * judge them. forEachSmallPage() opens a page, hands it to the check and then looks at the error
 * in its handle.
 */
#include "support/SmallPages.h"
#include "drawing/CairoRef.h"
#include "support/Files.h"
#include "support/Host.h"

#include <cairo-pdf.h>

namespace ZolvyTest {
namespace {

/// Runs the check on the handle of each page, which must come out without an error.
void forEachSmallPage(const auto& check)
{
    for (const SmallPage& small : smallPages()) {
        OwnedPackage package(small.zip());
        ZOHandle page = package.page();
        // The check gets the handle by reference, so an error that it causes is seen in the next
        // line.
        check(small, page);
        EXPECT_EQ(page.error, ERR_NONE) << small;
    }
}

TEST(SmallPages, AreDrawnToPixels)
{
    forEachSmallPage([](const SmallPage& small, ZOHandle& page) {
        EXPECT_TRUE(small.isShownBy(renderPage(page, 100, 100, false)));
        EXPECT_TRUE(small.isShownBy(renderPage(page, 330, 330, true)));
    });
}

TEST(SmallPages, ShowTheSameWhenZoomedIntoAProbe)
{
    forEachSmallPage([](const SmallPage& small, ZOHandle& page) {
        if (small.name.starts_with("Microscopic"))
            return;
        for (const auto [x, y, color] : small.probes) {
            Picture zoomed(101, 101);
            // One unit of the page fills 101 pixels, so pixel 50 shows the point half a unit right
            // of and below the probe's corner.
            ZOPage_renderToImagePartial(&page, zoomed.rgb.data(), 101, 101, y, x, y + 1, x + 1, 1, 0);
            EXPECT_PRED3(isNear, zoomed.at(50, 50), color, 8) << small << " at " << x << ',' << y;
        }
    });
}

TEST(SmallPages, AreWrittenAsSvg)
{
    const ScratchFolder folder;
    forEachSmallPage([&](const SmallPage& small, ZOHandle& page) {
        ZOPage_exportToSVG(&page, folder.path("page.svg").c_str());
        const CommandResult drawn =
            runCommand("rsvg-convert -w 300 -h 300 -o " + folder.path("page.png") + ' ' + folder.path("page.svg"));
        ASSERT_EQ(drawn.status, 0) << small << drawn.output;
        EXPECT_TRUE(small.isShownBy(readPng(folder.path("page.png"))));
    });
}

// The host's surface here is cairo's for PDF, which is what print dialogs hand out.
TEST(SmallPages, ArePrintedOneToASheet)
{
    const ScratchFolder folder;
    ZolvyDrawing::SurfaceRef printer(cairo_pdf_surface_create(folder.path("job.pdf").c_str(), 100, 100));
    cairo_surface_t* const deviceContext = printer.get();
    forEachSmallPage([&](const SmallPage&, ZOHandle& page) { ZOPage_renderToGDI(&page, &deviceContext); });
    printer.reset(); // after the packages: the surface must hold on to their fonts and images

    // At 216 pixels an inch, a sheet of 100 points becomes 100 / 72 * 216 = 300 pixels wide.
    ASSERT_EQ(runCommand("pdftoppm -png -r 216 " + folder.path("job.pdf") + ' ' + folder.path("sheet")).status, 0);
    const std::vector<std::string> files = folder.list();
    // The folder holds job.pdf and one picture for each sheet. The loop relies on job.pdf being
    // listed first and on the sheets following in the order of the pages.
    ASSERT_EQ(files.size(), 1 + smallPages().size());
    for (size_t i = 0; i < smallPages().size(); ++i)
        EXPECT_TRUE(smallPages()[i].isShownBy(readPng(folder.path(files[1 + i]))));
}

} // namespace
} // namespace ZolvyTest
