/*
 * Compares the operators in a page's content stream with exact text, for paths, colours, clips,
 * gradients and glyphs. Small scene builders return callables that draw, and the tables pair each
 * with the operators it must yield. WrittenPdf runs the scene and cuts out the content between the
 * outer q and Q. Since operators depend on what was set before them, many scenes draw the same
 * thing twice to see what is left out the second time. The page is 100 units high and y is
 * flipped, so cairo's y becomes 100 - y.
 */
#include "WrittenPdf.h"

#include "pdf/writer/Switches.h"

namespace ZolvyTest {
namespace {

using testing::EndsWith;
using testing::HasSubstr;

struct Case {
    const char* what;
    Scene scene;
    // The whole content for paths and colours. In the text table it is only the part between the
    // text matrix and ET.
    std::string operators;
};

void line(cairo_t* cr)
{
    cairo_move_to(cr, 10, 10);
    cairo_line_to(cr, 20, 10);
    cairo_stroke(cr);
}

void dot(cairo_t* cr)
{
    cairo_rectangle(cr, 0, 0, 1, 1);
    cairo_fill(cr);
}

// Intersects with the clip already in force, so a larger area needs a reset or a restore first.
void clipTo(cairo_t* cr, double side)
{
    cairo_rectangle(cr, 0, 0, side, side);
    cairo_clip(cr);
}

Scene dashed(std::vector<double> dashes)
{
    // Keeps its own copy of the dashes, because the scene runs after this function has returned.
    // The pattern starts 1 unit in.
    return [dashes](cairo_t* cr) {
        cairo_set_dash(cr, dashes.data(), int(dashes.size()), 1);
        line(cr);
    };
}

TEST(PdfOperators, ForPathsAndColours)
{
    const std::string black = "0 0 0 rg /a0 gs\n", pen = "0 0 0 RG /a0 gs\n2 w\n0 J\n0 j\n";
    const std::string theDot = "0 100 1 -1 re f\n", theLine = "10 90 m 20 90 l S\n";
    // Dash rows: in 4, 1, 0, 2 the empty dash merges the gaps 1 and 2 into 3. The row 0, 2, 4, 1
    // is turned to begin with its 4, which puts the old start 5 units in, so offset 1 becomes 6. A
    // line with only empty dashes sets its colour and strokes nothing.
    const Case cases[] = {
        {"a closed curve, even-odd",
         [](cairo_t* cr) {
             cairo_move_to(cr, 0.5, 1.0 / 3);
             // Path points sit on a grid of 1/256, so the start's 1/3 is 85/256 and its y comes
             // out as 99.668, not 99.667.
             cairo_curve_to(cr, 1, 2, 3, 4, 5, 9);
             cairo_close_path(cr);
             cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
             cairo_fill(cr);
         },
         black + "0.5 99.668 m 1 98 3 96 5 91 c h\n0.5 99.668 m f*\n"},
        {"long paths wrap before column 72",
         [](cairo_t* cr) {
             // The first line without a current point acts as a move. After "105.25 " the row
             // holds 70 characters and "99" would reach column 72, so the break falls between the
             // two numbers of one point.
             for (int i = 0; i < 7; ++i)
                 cairo_line_to(cr, 100.25 + i, i % 2);
             cairo_fill(cr);
         },
         black + "100.25 100 m 101.25 99 l 102.25 100 l 103.25 99 l 104.25 100 l 105.25 \n99 l 106.25 100 l f\n"},
        {"colour and alpha only when they change, inks apart from equal light",
         [](cairo_t* cr) {
             dot(cr), dot(cr);
             // Components are clamped to 0 and 1, giving 0 0 0 1. The black in RGB after it looks
             // the same but has to be written, since the colour space differs. The half alpha then
             // changes the graphics state alone.
             cairo_set_source_cmyka(cr, -1, 0, 0, 2, 1), dot(cr);
             cairo_set_source_rgb(cr, 0, 0, 0), dot(cr);
             cairo_set_source_rgba(cr, 0, 0, 0, 0.5), dot(cr);
         },
         black + theDot + theDot + "0 0 0 1 k " + theDot + "0 0 0 rg " + theDot + "/a1 gs\n" + theDot},
        {"the line style only when it changes, a miter limit of at least 1",
         [](cairo_t* cr) {
             line(cr), line(cr);
             cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
             cairo_set_miter_limit(cr, 0.5);
             line(cr);
         },
         pen + "[] 0.0 d\n10 M " + theLine + theLine + "2 J\n1 M " + theLine},
        {"an odd dash array is doubled", dashed({3}), pen + "[ 3 3] 1 d\n10 M " + theLine},
        {"an empty dash joins its gaps", dashed({4, 1, 0, 2}), pen + "[ 4 3] 1 d\n10 M " + theLine},
        {"an empty first dash turns the pattern", dashed({0, 2, 4, 1}), pen + "[ 4 3] 6 d\n10 M " + theLine},
        {"only empty dashes", dashed({0, 5}), "0 0 0 RG /a0 gs\n"},
        {"a scaled pen",
         [](cairo_t* cr) {
             // An uneven scale turns the round pen into an ellipse, which PDF can stroke only
             // under a matrix. Width 8 is 2 x 4 across and, halved by the matrix, 4 = 2 x 2 down.
             // The start is at device (40, 20), and 100 - 0.5 x 40 gives the same height of 80.
             cairo_scale(cr, 4, 2);
             line(cr);
         },
         "0 0 0 RG /a0 gs\n8 w\n0 J\n0 j\n[] 0.0 d\n10 M q 1 0 0 -0.5 0 100 cm\n40 40 m 80 40 l S Q\n"},
        {"clips add up, an equal one stays, and dropping one forgets the colour",
         [](cairo_t* cr) {
             // The second round sets an equal clip, so neither clip nor colour is written again.
             for (int i = 0; i < 2; ++i)
                 cairo_reset_clip(cr), clipTo(cr, 9), dot(cr);
             cairo_save(cr), clipTo(cr, 5), dot(cr), cairo_restore(cr);
             // PDF can widen a clip only by restoring the graphics state. That also loses the
             // colour, so the clip of 9 and the black are written anew.
             dot(cr);
         },
         "0 100 9 -9 re W n\n" + black + theDot + theDot + "0 100 5 -5 re W n\n" + theDot + "Q q\n0 100 9 -9 re W n\n" +
             black + theDot},
        {"an empty clip", [](cairo_t* cr) { cairo_clip(cr), dot(cr); }, "0 0 m W n\n" + black + theDot},
        {"a gradient without stops draws nothing, one with a single stop is a colour",
         [](cairo_t* cr) {
             setGradient(cr, cairo_pattern_create_linear(0, 0, 9, 0), CAIRO_EXTEND_PAD, {}), dot(cr);
             setGradient(cr, cairo_pattern_create_linear(0, 0, 9, 0), CAIRO_EXTEND_PAD, {{0.5, 1, 0, 0}}), dot(cr);
         },
         "1 0 0 rg /a0 gs\n" + theDot},
    };
    for (const auto& [what, scene, operators] : cases)
        EXPECT_EQ(WrittenPdf(scene).content(), operators) << what;
}

// Unlike a short clip, which is written again whenever an inner one is dropped, a long outline
// stays in force under a nested q. That gives one outer and nine inner clips, 10 in all. The reset
// at the end then needs two restores, one for each level.
TEST(PdfOperators, WriteALongOuterClipOnce)
{
    const WrittenPdf pdf([](cairo_t* cr) {
        for (int i = 0; i < 100; ++i)
            cairo_line_to(cr, i, 50 * (i % 2));
        cairo_clip(cr);
        for (int i = 1; i < 10; ++i)
            cairo_save(cr), clipTo(cr, i), dot(cr), cairo_restore(cr);
        cairo_reset_clip(cr), dot(cr);
    });
    EXPECT_EQ(countOf(pdf.content(), "W n"), 10);
    EXPECT_THAT(pdf.content(), EndsWith("f\nQ\nQ q\n0 0 0 rg /a0 gs\n0 100 1 -1 re f\n"));
}

/// Glyphs "A" at 10 points, each this many ems from where the one before it ends.
Scene spaced(std::vector<double> gaps, bool longStrings = false)
{
    return [=](cairo_t* cr) {
        // Set inside the scene, so it is in force while the glyphs are shown; the destructor of
        // WrittenPdf turns it off again.
        ZolvyPdf::pdfSetFavorLongStrings(longStrings);
        std::vector<cairo_glyph_t> glyphs{{36, 0, 20}};
        // The glyph is 1366/2048 em wide, about 0.667. A gap of 10 ems thus puts the next glyph
        // 10.667 ems on, the 10.666992 in the Td row, while a TJ array counts only the gap, as
        // -10000 thousandths. Gaps of less than a thousandth are ignored.
        for (const double gap : gaps)
            glyphs.push_back({36, glyphs.back().x + 10 * (1366.0 / 2048 + gap), 20});
        cairo_show_glyphs(cr, glyphs.data(), int(glyphs.size()));
    };
}

Scene clustered(const char* text, std::vector<cairo_text_cluster_t> clusters, cairo_text_cluster_flags_t flags = {})
{
    return [=](cairo_t* cr) {
        // The glyphs stand one em below each other at 10 points, hence the steps of 0 -1. Codes
        // are given in order of first use: backward clusters begin with glyph 38, which becomes
        // 0001 and lies two ems below the start.
        const cairo_glyph_t glyphs[] = {{36, 0, 20}, {37, 0, 30}, {38, 0, 40}};
        cairo_show_text_glyphs(cr, text, -1, glyphs, 3, clusters.data(), int(clusters.size()), flags);
    };
}

TEST(PdfOperators, ForText)
{
    const std::string font = "/f-0-0 1 Tf\n";
    const Case cases[] = {
        {"glyphs in place", spaced({0, 0.0009}), font + "<000100010001>Tj\n"},
        {"kerning in thousandths", spaced({0.0004, -0.1}), font + "[<00010001>100<0001>]TJ\n"},
        {"a jump of over ten ems", spaced({10}), font + "<0001>Tj\n10.666992 0 Td\n<0001>Tj\n"},
        {"long strings take a jump", spaced({10}, true), font + "[<0001>-10000<0001>]TJ\n"},
        {"long strings ignore kerning", spaced({0.9}, true), font + "<00010001>Tj\n"},
        {"one glyph for a text is mapped, two are a span", clustered("fié", {{2, 1}, {2, 2}}),
         font + "<0001>Tj\n/Span << /ActualText <feff00e9> >> BDC\n0 -1 Td\n<0002>Tj\n0 -1 Td\n<0003>Tj\nEMC\n"},
        {"backward clusters start at the last glyph",
         clustered("ab", {{1, 2}, {1, 1}}, CAIRO_TEXT_CLUSTER_FLAG_BACKWARD),
         "/Span << /ActualText <feff0061> >> BDC\n" + font +
             "0 -2 Td\n<0001>Tj\n0 1 Td\n<0002>Tj\nEMC\n0 1 Td\n<0003>Tj\n"},
        {"clusters that overrun are left out", clustered("ab", {{1, 9}}),
         font + "<0001>Tj\n0 -1 Td\n<0002>Tj\n0 -1 Td\n<0003>Tj\n"},
    };
    for (const Case& each : cases) {
        const WrittenPdf pdf([&](cairo_t* cr) { setTestFont(cr, 10), each.scene(cr); });
        EXPECT_EQ(pdf.content(), "0 0 0 rg /a0 gs\nBT\n10 0 0 10 0 80 Tm\n" + each.operators + "ET\n") << each.what;
    }
}

TEST(PdfOperators, ForStandardFontsAreLiteralStringsUntilACharacterIsMissing)
{
    // Kept outside the scenes because the writer changes its enabled flag, and that has to last
    // from one document to the next. The empty entry ends the table.
    Base14FontEntry table[] = {{BASE14_TEXT, "Liberation Sans", "Regular", "Helvetica", 1}, {}};
    const auto showing = [&](const char* text) {
        return [&table, text](cairo_t* cr) {
            cairo_pdf_surface_set_embed_pdf14fonts(nullptr, 0, table);
            setTestFont(cr, 10, false);
            cairo_show_text(cr, text);
        };
    };
    EXPECT_THAT(WrittenPdf(showing("(a \\ ‰)")).content(), HasSubstr("(\\(a \\\\ \x89\\))Tj\n"));
    // PDF/A embeds its fonts, so the standard font is not tried and the entry stays enabled.
    EXPECT_THAT(WrittenPdf(showing("Ж"), {.pdfA = true}).bytes(), HasSubstr("/FontFile2"));
    EXPECT_TRUE(table[0].enabled);
    {
        // The missing character is written as 0xFF, the error state is raised and the entry is
        // switched off. The state must be read while this object lives, because its destructor
        // clears it.
        const WrittenPdf lost(showing("Ж"));
        EXPECT_THAT(lost.content(), HasSubstr("(\xFF)Tj\n"));
        EXPECT_EQ(cairo_pdf_base14_error_state_get(), 1);
        EXPECT_FALSE(table[0].enabled);
    }
    // With the entry now off, the same text gets an embedded font and raises no error.
    const WrittenPdf again(showing("Ж"));
    EXPECT_EQ(cairo_pdf_base14_error_state_get(), 0);
    EXPECT_THAT(again.bytes(), HasSubstr("/FontFile2"));
}

} // namespace
} // namespace ZolvyTest
