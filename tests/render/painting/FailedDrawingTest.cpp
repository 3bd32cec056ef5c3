#include "drawing/CairoRef.h"
#include "package/FixedPagePart.h"
#include "render/VisitorRenderer.h"
#include "support/PackageBuilder.h"

#include <gtest/gtest.h>

namespace ZolvyTest {
namespace {

using namespace ZolvyAccess;

// cairo keeps the first error of a context and does nothing after it. Here the surface is finished under the renderer
// at its first paint, so that all that follows meets that error: groups, masks and the tiles of brushes. Under the
// sanitizers, anything left allocated is reported when the tests end.
TEST(FailedDrawing, StopsAtCairosFirstErrorAndReleasesWhatItHeld)
{
    const std::string brush =
        "<VisualBrush Viewbox='0,0,10,10' Viewport='0,0,20,20' TileMode='Tile'><VisualBrush.Visual>"
        "<Canvas><Path Data='M0,0 H9 V9 Z' Fill='#C0008000'/></Canvas></VisualBrush.Visual>"
        "</VisualBrush>";
    const auto package = PackageBuilder()
                             .page("<Path Fill='#000000' Data='M0,0 H1 V1 Z'/>"
                                   "<Canvas Opacity='0.5'><Canvas.OpacityMask>" +
                                   brush +
                                   "</Canvas.OpacityMask>"
                                   "<Path Data='M0,0 H80 V80 H0 Z' Stroke='#FF0000'><Path.Fill>" +
                                   brush + "</Path.Fill></Path><Path Fill='#0000FF' Data='M10,10 H90 V90 Z'/></Canvas>")
                             .open();
    ZAFixedPagePart& page = pageOf(*package);

    const ZolvyDrawing::SurfaceRef surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 100, 100));
    Device device{surface.get(), {0, 0, 100, 100}};
    device.beforePainting = [&](const Box&, const Box&) { cairo_surface_finish(surface.get()); };
    try {
        ZAXVisitorRenderer(*package, {}).renderFixedPage(page, device);
        ADD_FAILURE() << "drawing on a finished surface succeeded";
    } catch (const ZAException& error) {
        EXPECT_NE(error.getCode(), ERR_NONE);
    }
}

} // namespace
} // namespace ZolvyTest
