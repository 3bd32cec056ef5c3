/*
 * Draws scenes with cairo both into a picture and into a PDF, and demands that the PDF, once
 * rendered, looks like the picture. Each scene in the table also states what it needs, from which
 * the test derives whether an ordinary PDF and a PDF/A file must hold a fallback image. The later
 * tests leave the table and push single values to extremes: tiny tiles, infinite or undefined
 * coordinates, huge pages, a shared image allowance and deeply nested recordings. They check that
 * files stay small and that work is reduced or refused.
 */
#include "WrittenPdf.h"

#include "common/Limits.h"
#include "common/Numbers.h"
#include "pdf/writer/PdfSurface.h"

#include <cmath>

namespace ZolvyTest {
namespace {

using testing::HasSubstr;
using namespace ZolvyDrawing;

// The colours stop short of both ends, so the outer tenths depend on how the extend mode fills
// them.
const std::vector<TestStop> kRainbow = {{0.1, 1, 0, 0}, {0.5, 0, 0.6, 0}, {0.9, 0, 0, 1}};
const std::vector<TestStop> kFading = {{0, 0, 0, 1, 1}, {1, 0, 0, 1, 0}};

void box(cairo_t* cr, double x, double y, double side = 60)
{
    cairo_rectangle(cr, x, y, side, side);
    cairo_fill(cr);
}

// The cases whose names begin with "Text" must draw this word, since pdftotext is asked for it.
void word(cairo_t* cr)
{
    setTestFont(cr, 40);
    cairo_move_to(cr, 30, 60);
    cairo_show_text(cr, "Needle");
}

// Sets a surface as the source with its corner at (1, 1) in scaled units, so at (4, 4) for a scale
// of 4. Cairo fixes a source to the matrix in force when it is set, so the scaling can be undone
// afterwards. Only the matrix is put back, because cairo_restore would bring back the old source
// as well.
void setSurface(cairo_t* cr, const SurfaceRef& surface, cairo_extend_t extend, double scale)
{
    cairo_matrix_t before;
    cairo_get_matrix(cr, &before);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, surface.get(), 1, 1);
    cairo_pattern_set_extend(cairo_get_source(cr), extend);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_set_matrix(cr, &before);
}

SurfaceRef tile(cairo_t* cr, int side, const Scene& scene)
{
    SurfaceRef surface(cairo_surface_create_similar(cairo_get_target(cr), CAIRO_CONTENT_COLOR_ALPHA, side, side));
    // The context lasts only for this statement, so the drawing is complete before the surface
    // serves as a source.
    scene(ContextRef(cairo_create(surface.get())).get());
    return surface;
}

// What a scene asks of the file: Nothing is written directly in both formats, Transparency needs a
// fallback image only in PDF/A, and Image needs one in both.
enum Needs { Nothing, Transparency, Image };

// The name becomes the name of the test, so it must be unique and made of letters and digits. A
// name beginning with "Text" also demands searchable text.
struct Case {
    const char* name;
    Needs needs;
    Scene scene;
};

const Case kCases[] = {
    {"RotatedPenOnAnUprightBox", Nothing,
     [](cairo_t* cr) {
         // The path is fixed before the rotation, so the box stays upright. The matrix at the time
         // of the stroke shapes only the pen.
         cairo_rectangle(cr, 30, 20, 120, 50);
         cairo_rotate(cr, 0.5);
         cairo_set_line_width(cr, 12);
         cairo_stroke(cr);
     }},
    {"SourceKeepsTheMatrixItWasSetUnder", Nothing,
     [](cairo_t* cr) {
         cairo_rotate(cr, 0.3);
         setGradient(cr, cairo_pattern_create_linear(20, 0, 150, 0), CAIRO_EXTEND_PAD, kRainbow);
         // Neither the scaling nor the yellow may outlast the restore, which must bring the
         // gradient back with its first matrix.
         cairo_save(cr), cairo_scale(cr, 3, 3), cairo_set_source_rgb(cr, 1, 1, 0), cairo_restore(cr);
         cairo_rotate(cr, -0.3), word(cr), box(cr, 0, 70);
     }},
    {"RepeatingGradientFromFarAway", Nothing,
     [](cairo_t* cr) {
         // At the page's origin the gradient has already run 90030 * 30 / (30² + 10²) = 2700.9
         // times its length, so a small error in the period adds up to a visible shift.
         setGradient(cr, cairo_pattern_create_linear(-90030, 0, -90000, 10), CAIRO_EXTEND_REFLECT, kRainbow);
         cairo_paint(cr);
     }},
    {"RadialWithInnerStops", Nothing,
     [](cairo_t* cr) {
         // Everything within half of the way is plain red and everything past 0.6 plain blue, so
         // the stops have to be extended both inwards and outwards.
         setGradient(cr, cairo_pattern_create_radial(90, 50, 0, 100, 50, 80), CAIRO_EXTEND_PAD,
                     {{0.5, 1, 0, 0}, {0.6, 0, 0, 1}});
         cairo_paint(cr);
     }},
    {"GradientThatIsAStep", Nothing,
     [](cairo_t* cr) {
         // Two stops at one offset make a hard edge, here at x = 0.4 * 200 = 80, with no blend
         // between them.
         setGradient(cr, cairo_pattern_create_linear(0, 0, 200, 0), CAIRO_EXTEND_PAD, {{0.4, 1, 0, 0}, {0.4, 0, 0, 1}});
         cairo_paint(cr);
     }},
    {"TilesOfARecording", Nothing,
     [](cairo_t* cr) {
         // The box touches the left edge and lies off centre, so mirrored tiles look different
         // from repeated ones.
         const SurfaceRef surface = tile(cr, 40, [](cairo_t* inner) { box(inner, 0, 4, 24); });
         setSurface(cr, surface, CAIRO_EXTEND_REFLECT, 1);
         cairo_paint(cr);
         // Blackens the tile after its use. The page must keep the tile as it was when painted.
         cairo_paint(ContextRef(cairo_create(surface.get())).get());
     }},
    {"TranslucentImage", Transparency,
     [](cairo_t* cr) {
         box(cr, 10, 10);
         // 20 by 20 pixels of half opaque red. The colour is premultiplied, so red is 0x80 like
         // the alpha.
         setSurface(cr, imageOf(20, std::vector(400, 0x80800000)), CAIRO_EXTEND_NONE, 4);
         cairo_paint(cr);
     }},
    {"TextInATranslucentGradient", Transparency,
     [](cairo_t* cr) {
         cairo_set_source_rgb(cr, 1, 0, 0), box(cr, 60, 20);
         setGradient(cr, cairo_pattern_create_linear(0, 0, 200, 0), CAIRO_EXTEND_PAD, kFading), word(cr);
     }},
    {"TextInAClippedGroupWithOpacity", Transparency,
     [](cairo_t* cr) {
         // Seven radians are more than a full turn of 6.28, so the clip is a whole circle.
         cairo_arc(cr, 100, 50, 75, 0, 7), cairo_clip(cr), cairo_translate(cr, 5, 5);
         cairo_push_group(cr);
         cairo_set_source_rgb(cr, 1, 0, 0), box(cr, 10, 0);
         cairo_set_source_rgb(cr, 0, 0, 1), word(cr);
         cairo_pop_group_to_source(cr);
         // The opacity applies to the finished group. Applied to box and word separately, it would
         // let the red show through the letters.
         cairo_paint_with_alpha(cr, 0.6);
     }},
    {"GroupMovedThroughAMask", Transparency,
     [](cairo_t* cr) {
         cairo_save(cr), cairo_rectangle(cr, 20, 20, 100, 50), cairo_clip(cr);
         cairo_push_group(cr), cairo_paint(cr);
         const PatternRef group(cairo_pop_group(cr));
         cairo_restore(cr);
         setGradient(cr, cairo_pattern_create_linear(0, 0, 200, 0), CAIRO_EXTEND_PAD, kFading);
         // The mask needs a reference of its own, since setting the group as the source makes the
         // context drop this pattern.
         const PatternRef mask = PatternRef::share(cairo_get_source(cr));
         cairo_translate(cr, 30, 10), cairo_set_source(cr, group.get()), cairo_mask(cr, mask.get());
     }},
    {"ReplacingNothing", Transparency,
     [](cairo_t* cr) {
         box(cr, 0, 0), cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
         // This box starts at x = 100 and the black one ends at 60, so there is nothing beneath to
         // replace and ordinary painting gives the same result.
         cairo_set_source_rgba(cr, 1, 0, 0, 0.5), box(cr, 100, 0);
     }},
    {"ReplacingSomething", Image,
     [](cairo_t* cr) {
         box(cr, 0, 0), cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
         // Here the boxes share the square from 20 to 60, where the black must disappear instead
         // of showing through the half opaque red.
         cairo_set_source_rgba(cr, 1, 0, 0, 0.5), box(cr, 20, 20);
     }},
    {"TextOverRepeatingRadials", Image,
     [](cairo_t* cr) {
         setGradient(cr, cairo_pattern_create_radial(50, 50, 0, 50, 50, 30), CAIRO_EXTEND_REPEAT, kRainbow);
         box(cr, 8, 8), box(cr, 120, 32);
         cairo_set_source_rgb(cr, 0, 0, 0), word(cr);
     }},
    {"TilesThatHoldAFocusOutsideItsCircle", Image,
     [](cairo_t* cr) {
         setSurface(cr,
                    tile(cr, 48,
                         [](cairo_t* inner) {
                             // The focus is 26 * √2, about 36.8, from the centre of a circle with
                             // radius 15. The gradient is then a cone that leaves part of the tile
                             // unpainted.
                             setGradient(inner, cairo_pattern_create_radial(2, 2, 0, 28, 28, 15), CAIRO_EXTEND_PAD,
                                         kRainbow);
                             cairo_paint(inner);
                         }),
                    CAIRO_EXTEND_REPEAT, 1);
         cairo_paint(cr);
     }},
    {"MeshAndAnotherOperator", Image,
     [](cairo_t* cr) {
         const PatternRef mesh(cairo_pattern_create_mesh());
         cairo_mesh_pattern_begin_patch(mesh.get());
         for (int corner = 0; corner < 4; ++corner) {
             // The corners run (0, 0), (60, 0), (60, 40), (0, 40), coloured black, red, green and
             // yellow. Ending the patch closes the fourth side.
             cairo_mesh_pattern_line_to(mesh.get(), corner % 3 ? 60 : 0, corner / 2 * 40);
             cairo_mesh_pattern_set_corner_color_rgb(mesh.get(), corner, corner % 2, corner / 2, 0);
         }
         cairo_mesh_pattern_end_patch(mesh.get());
         // A pattern matrix leads from the page to the pattern, so 0.5 doubles the mesh. Pattern x
         // from 0 to 60 lands on 20 to 140, as x = 2 * (p + 10).
         const cairo_matrix_t shrunk{0.5, 0, 0, 0.5, -10, 0};
         cairo_pattern_set_matrix(mesh.get(), &shrunk);
         cairo_set_source(cr, mesh.get()), cairo_paint(cr);
         cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR), box(cr, 40, 20, 32);
     }},
};

class PdfAppearance : public testing::TestWithParam<Case> {};

TEST_P(PdfAppearance, IsWhatCairoDraws)
{
    const auto& [name, needs, scene] = GetParam();
    const Picture expected = pictureOf(scene);
    for (const bool pdfA : {false, true}) {
        SCOPED_TRACE(pdfA ? "PDF/A" : "PDF");
        const WrittenPdf pdf(scene, {pdfA, true});
        EXPECT_TRUE(matchesReference(pdf.picture(), expected, 0.02));
        // A fallback image has 72/300 of a point, or just under, to a pixel.
        const bool hasFallback = countOf(pdf.bytes(), "/Matrix [ 0.24") + countOf(pdf.bytes(), "/Matrix [ 0.23");
        // PDF/A is written without transparency, so a scene that needs it must turn into an image
        // there.
        EXPECT_EQ(hasFallback, needs == Image || (pdfA && needs == Transparency));
        // An ordinary PDF holds exactly one knockout group when it has a fallback, and none
        // otherwise. PDF/A has none in either case.
        EXPECT_EQ(countOf(pdf.bytes(), "/K true"), hasFallback && !pdfA);
        if (std::string_view(name).starts_with("Text")) {
            // Holds even where a fallback image covers the word, so the text has to be written
            // besides the image.
            EXPECT_THAT(pdf.report("pdftotext FILE -"), HasSubstr("Needle"));
        }
        if (pdfA) {
            // The pattern "/ca 0" finds any opacity below 1, such as 0.6.
            for (const char* transparency : {"/SMask", "/Group", "/ca 0"})
                EXPECT_EQ(countOf(pdf.bytes(), transparency), 0) << transparency;
        }
    }
}

// The empty first argument leaves the test names without a prefix.
INSTANTIATE_TEST_SUITE_P(, PdfAppearance, testing::ValuesIn(kCases), [](const auto& info) { return info.param.name; });

TEST(PdfExtremes, AMicroscopicTileIsItsAverage)
{
    const WrittenPdf pdf([](cairo_t* cr) {
        setSurface(cr, imageOf(2, {0xFFFF0000, 0xFF0000FF}), CAIRO_EXTEND_REPEAT, 1e-9);
        box(cr, 0, 0);
        setSurface(cr, tile(cr, 2, [](cairo_t* inner) { box(inner, 0, 0, 1); }), CAIRO_EXTEND_REFLECT, 1e-9);
        box(cr, 100, 0);
    });
    const Picture picture = pdf.picture();
    // Red and blue in equal parts average to 0x800080. The second tile has one black pixel in four
    // on white, so 255 * 3 / 4 = 191, or 0xBF.
    EXPECT_TRUE(isNear(picture.at(50, 50), 0x800080, 8));
    EXPECT_TRUE(isNear(picture.at(250, 50), 0xBFBFBF, 8));
}

TEST(PdfExtremes, LeaveASoundAndSmallFile)
{
    // The values reach from nearly zero to infinity and NaN, and each goes into gradients, line
    // width, curve, font size and glyph position.
    for (const double extreme : {1e-150, 1e-12, 1e7, 1e150, HUGE_VAL, std::nan("")}) {
        for (const bool pdfA : {false, true}) {
            SCOPED_TRACE(extreme);
            const auto scene = [extreme](cairo_t* cr) {
                cairo_rectangle(cr, 0, 0, 30, 30), cairo_clip(cr);
                for (const auto extend : {CAIRO_EXTEND_PAD, CAIRO_EXTEND_REPEAT}) {
                    setGradient(cr, cairo_pattern_create_linear(extreme, 0, 0, extreme), extend, kFading),
                        box(cr, 0, 0);
                    setGradient(cr, cairo_pattern_create_radial(0, 0, 0, 0, 0, extreme), extend, kFading),
                        box(cr, 0, 0);
                }
                cairo_set_source_rgba(cr, 0, 0, 0, 0.5);
                cairo_set_line_width(cr, extreme), cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
                // The curve spans at least 28 units, so writing each dash of this length would
                // take more than a hundred million of them.
                const double dash = 1e-7;
                cairo_set_dash(cr, &dash, 1, 0);
                cairo_move_to(cr, 0, 0), cairo_curve_to(cr, extreme, 9, 9, extreme, 20, 20), cairo_stroke(cr);
                setTestFont(cr, extreme);
                // The last glyph number is the largest there is and belongs to no glyph.
                const cairo_glyph_t glyphs[] = {{36, 5, 5}, {36, extreme, 5}, {~0ul, 9, 9}};
                cairo_show_glyphs(cr, glyphs, 3);
            };
            EXPECT_LT(WrittenPdf(scene, {pdfA}).bytes().size(), 50'000);
        }
    }
}

TEST(PdfExtremes, AHugeFallbackAreaGetsALowerResolution)
{
    const WrittenPdf pdf(
        [](cairo_t* cr) {
            // The size has to be set before anything is drawn on the page. At 300 pixels to the
            // inch, a million points would be over four million pixels wide.
            cairo_pdf_surface_set_size(cairo_get_target(cr), 1e6, 1e6);
            cairo_set_source_rgba(cr, 1, 0, 0, 0.5);
            for (int layer = 0; layer < 30; ++layer)
                cairo_paint(cr);
        },
        {.pdfA = true});
    EXPECT_THAT(pdf.bytes(), HasSubstr("/Width 2122\n"));
}

TEST(PdfExtremes, FallbackImagesOfAnExportShareOneAllowance)
{
    const auto widthsOfImages = [](std::size_t pageCount) {
        std::vector<int> widths;
        const auto note = [&](std::string_view bytes) {
            // Seven is the length of "/Width ", so parsing begins at the number.
            if (const std::size_t at = bytes.find("/Width "); at != bytes.npos)
                widths.push_back(ZCommon::parseInt(bytes.substr(at + 7)));
        };
        // As if earlier pages had used up all but the shares of these two.
        ZolvyPdf::FallbackAllowance allowance(1000, pageCount);
        allowance.spend(ZCommon::Limits::kMaxExportFallbackWork / 2);
        // The allowance and the widths are declared before the surface and so outlive it, since
        // finishing a PDF surface can still write.
        const SurfaceRef surface = ZolvyPdf::createPdfSurface(note, 72, 72, allowance);
        const ContextRef cr(cairo_create(surface.get()));
        // PDF has no counterpart to this operator, so each page becomes a fallback image.
        cairo_set_operator(cr.get(), CAIRO_OPERATOR_XOR);
        for (int page = 0; page < 2; ++page)
            cairo_paint(cr.get()), cairo_show_page(cr.get());
        return widths;
    };
    using testing::AllOf, testing::Gt, testing::Lt;
    // The page is 72 points, one inch, so a width in pixels is also the resolution. Few pages
    // leave room for the full 300, more pages shrink each share, and with 100,000 no image is
    // written.
    EXPECT_THAT(widthsOfImages(100), testing::ElementsAre(300, 300));
    EXPECT_THAT(widthsOfImages(2500), testing::ElementsAre(AllOf(Gt(72), Lt(150)), AllOf(Gt(72), Lt(150))));
    EXPECT_THAT(widthsOfImages(100'000), testing::IsEmpty()) << "an illegible page is refused";
}

TEST(PdfExtremes, RecordingsThatFanOutAreWrittenOnceOrRefused)
{
    const auto scene = [](cairo_t* cr) {
        SurfaceRef level = tile(cr, 1, [](cairo_t* inner) { cairo_paint_with_alpha(inner, 0.5); });
        // Each level paints the previous one twice, so expanding them all would mean 2^40 paints,
        // about a trillion. The lambda reads the old level, because the assignment happens only
        // after tile has returned.
        for (int depth = 0; depth < 40; ++depth)
            level = tile(cr, 1, [&](cairo_t* inner) {
                cairo_set_source_surface(inner, level.get(), 0, 0), cairo_paint(inner), cairo_paint(inner);
            });
        cairo_set_source_surface(cr, level.get(), 0, 0), cairo_paint(cr);
    };
    // A recording written once and referred to twice adds only a little per level, which keeps 41
    // levels within this size.
    EXPECT_LT(WrittenPdf(scene).bytes().size(), 100'000);

    const WrittenPdf archival({.pdfA = true});
    scene(archival.context());
    cairo_show_page(archival.context());
    // PDF/A cannot keep the half transparent layers as they are, and drawing them into an image
    // would mean the full expansion. The page is refused and the context keeps the error.
    EXPECT_EQ(cairo_status(archival.context()), CAIRO_STATUS_NO_MEMORY);
}

} // namespace
} // namespace ZolvyTest
