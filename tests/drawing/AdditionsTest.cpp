/*
 * Tests what the library adds to cairo: CMYK colours for sources and gradient stops, and the mark
 * that a font face gets from a table of standard fonts. Colours are checked twice, as the pixel
 * they leave on an ordinary image surface and as the stops read back from the pattern. The font
 * test changes a setting that outlasts the call, so it has to put it back at its end.
 */
#include "drawing/Color.h"
#include "drawing/FontFaceMark.h"
#include "render/fonts/FontFace.h"
#include "support/Fonts.h"

#include <zolvy/cairo.h>

#include <gtest/gtest.h>

namespace ZolvyDrawing {
namespace {

/// The pixel that a source leaves on an image surface.
uint32_t pixelOf(auto&& setSource)
{
    // Declared before the surface, which writes straight into it and must be gone first.
    uint32_t pixel = 0;
    const SurfaceRef surface(
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(&pixel), CAIRO_FORMAT_ARGB32, 1, 1, 4));
    const ContextRef cr(cairo_create(surface.get()));
    setSource(cr.get());
    cairo_paint(cr.get());
    return pixel;
}

TEST(Cmyk, IsApproximatedOnOrdinarySurfaces)
{
    EXPECT_EQ(pixelOf([](cairo_t* cr) { cairo_set_source_cmyka(cr, 0.5, 0, 0, 0.8, 1); }), 0xFF003333);
    EXPECT_EQ(pixelOf([](cairo_t* cr) {
                  const PatternRef gradient(cairo_pattern_create_linear(0, 0, 1, 0));
                  cairo_pattern_add_color_stop_cmyka(gradient.get(), 0, 1, 0, 0, 1, 1);
                  cairo_set_source(cr, gradient.get());
              }),
              0xFF00FFFF);
}

TEST(Cmyk, StaysWithItsStopWhileOthersAreAdded)
{
    const PatternRef gradient(cairo_pattern_create_linear(0, 0, 1, 0));
    cairo_pattern_add_color_stop_rgb(gradient.get(), 0.5, 1, 0, 0);
    cairo_pattern_add_color_stop_cmyka(gradient.get(), 0.5, 0.2, 0.4, 0.6, 0.1, 1);
    cairo_pattern_add_color_stop_cmyka(gradient.get(), 7, 0, 0, 0, 1, 1);
    // Added last but expected first, since stops are ordered by offset. The two at 0.5 keep the
    // order in which they were added.
    cairo_pattern_add_color_stop_rgb(gradient.get(), 0, 0, 0, 1);

    const std::vector<DrawingColorStop> stops = stopsOf(gradient.get());
    ASSERT_EQ(stops.size(), 4);
    EXPECT_FALSE(stops[0].color.cmyk || stops[1].color.cmyk);
    EXPECT_EQ(stops[2].color.cmyk, (Cmyk{0.2, 0.4, 0.6, 0.1}));
    // The approximation in RGB is kept beside the CMYK values: (1 - 0.4) * (1 - 0.1) = 0.54.
    EXPECT_DOUBLE_EQ(stops[2].color.green, 0.54);
    // The offset 7 given above has been limited to 1.
    EXPECT_EQ(stops[3].offset, 1);
    EXPECT_EQ(stops[3].color.cmyk, (Cmyk{.black = 1}));

    const PatternRef solid(cairo_pattern_create_rgb(0, 0, 0));
    // A solid pattern has no stops, so the call puts the pattern into an error state.
    cairo_pattern_add_color_stop_cmyka(solid.get(), 0, 0, 0, 0, 0, 1);
    EXPECT_EQ(cairo_pattern_status(solid.get()), CAIRO_STATUS_PATTERN_TYPE_MISMATCH);
}

TEST(Standard14Mark, ComesFromTheFirstEnabledRowAtEveryCreation)
{
    const auto font = ZolvyAccess::FontFace::open(ZolvyTest::trueTypeFont());
    const auto kind = [&](bool never) {
        // Makes a new face at each call, because the mark is set at creation. The temporary face
        // lives until the end of the statement, so the mark is read in time.
        return markOf(FontFaceRef(cairo_ft_font_face_create_for_ft_face(font->freeTypeFace(), 0, never)).get())->kind;
    };
    Base14FontEntry table[] = {{BASE14_ZAPF_DINGBATS, "Liberation Sans", "Bold", "ZapfDingbats", 1},
                               {BASE14_SYMBOL, "Liberation Sans", "Regular", "Symbol", 1},
                               {BASE14_TEXT, "Liberation Sans", "Regular", "Helvetica", 1},
                               {}};
    EXPECT_EQ(cairo_pdf_surface_set_embed_pdf14fonts(nullptr, 0x102, table), 2);
    EXPECT_EQ(kind(false), BASE14_SYMBOL);
    EXPECT_EQ(kind(true), BASE14_END);
    // Changes the caller's own array without another call, and the next face must follow it. So
    // the table is used in place and has to outlive its use.
    table[1].enabled = 0;
    EXPECT_EQ(kind(false), BASE14_TEXT);
    // Takes the table out of use before this local array ends.
    cairo_pdf_surface_set_embed_pdf14fonts(nullptr, 1, nullptr);
    EXPECT_EQ(kind(false), BASE14_END);
}

} // namespace
} // namespace ZolvyDrawing
