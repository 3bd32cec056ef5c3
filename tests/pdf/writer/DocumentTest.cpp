/*
 * Checks the finished bytes of small PDF documents against literal text, so object numbers,
 * offsets and spacing are part of what is tested. A scene draws on a cairo context, WrittenPdf
 * collects what the surface writes, and the assertions search those bytes or the reports of tools
 * such as qpdf and pdfinfo run on the saved file. Tables send several inputs through one loop.
 * Tests that depend on the last reference, on the write callback or on another kind of surface
 * create their surfaces directly.
 */
#include "WrittenPdf.h"

#include "common/Md5.h"
#include "pdf/writer/Format.h"
#include "pdf/writer/Metadata.h"

#include <cairo-svg.h>

#include <array>
#include <cmath>

namespace ZolvyTest {
namespace {

using testing::ContainsRegex;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;
using ZolvyDrawing::SurfaceRef;

// PDF has no exponent syntax, so tiny values are spelled out or become 0. The %g column rounds to
// three decimals: 0.0625 is an exact tie and goes to the even digit, 0.062. A value that rounds to
// zero loses its sign, values out of range stop at plus or minus 2147483647, and NaN becomes 0.
TEST(PdfNumbers, AreWrittenShortAndWithoutExponents)
{
    const struct {
        double value;
        const char *real, *coordinate;
    } cases[] = {
        {2, "2", "2"},
        {-0.0, "0", "0"},
        {1.5, "1.5", "1.5"},
        {123.4567891, "123.456789", "123.457"},
        {-100.005, "-100.005", "-100.005"},
        {0.9999999, "1", "1"},
        {0.0625, "0.0625", "0.062"},
        {-0.000012345678, "-0.0000123457", "0"},
        {1e-13, "0.0000000000001", "0"},
        {1e-30, "0", "0"},
        {1e300, "2147483647", "2147483647"},
        {-INFINITY, "-2147483647", "-2147483647"},
        {NAN, "0", "0"},
    };
    for (const auto& [value, real, coordinate] : cases) {
        EXPECT_EQ(ZolvyPdf::formatted("%f", value), real);
        EXPECT_EQ(ZolvyPdf::formatted("%g", value), coordinate);
    }
}

TEST(PdfDocument, HasThisSkeleton)
{
    const WrittenPdf pdf([](cairo_t* cr) { cairo_paint(cr); });
    const std::string tool = "(Zolvy Kalmo" + std::string(27, ' ') + ")";
    // The cross-reference table is ordered by object number, not by position: its first used
    // entry, 397, is object 1, which is written fifth. Object 3 starts at 15, after 9 bytes of
    // version line and 6 of binary comment. Its length, 37, is 2 + 16 + 17 + 2 bytes for the four
    // content lines. Changing any text here moves every later offset and the 639 after startxref.
    EXPECT_EQ(pdf.bytes(),
              "%PDF-1.4\n%\xB5\xED\xAE\xFB\n"
              "3 0 obj\n<< /Length 4 0 R\n>>\nstream\nq\n0 0 0 rg /a0 gs\n0 0 200 100 re f\nQ\nendstream\nendobj\n"
              "4 0 obj\n   37\nendobj\n"
              "2 0 obj\n<<\n   /ExtGState <<\n      /a0 << /CA 1 /ca 1 >>\n   >>\n>>\nendobj\n"
              "5 0 obj\n<< /Type /Page\n   /Parent 1 0 R\n   /MediaBox [ 0 0 200 100 ]\n   /Contents 3 0 R\n"
              "   /Group <<\n      /Type /Group\n      /S /Transparency\n      /CS /DeviceRGB\n   >>\n"
              "   /Resources 2 0 R\n>>\nendobj\n"
              "1 0 obj\n<< /Type /Pages\n   /Kids [ 5 0 R ]\n   /Count 1\n>>\nendobj\n"
              "6 0 obj\n<< /Creator " +
                  tool + "\n   /Producer " + tool +
                  "\n>>\nendobj\n"
                  "7 0 obj\n<< /Type /Catalog\n   /Pages 1 0 R\n>>\nendobj\n"
                  "xref\n0 8\n0000000000 65535 f \n0000000397 00000 n \n0000000125 00000 n \n0000000015 00000 n \n"
                  "0000000104 00000 n \n0000000197 00000 n \n0000000462 00000 n \n0000000587 00000 n \n"
                  "trailer\n<< /Size 8\n   /Root 7 0 R\n   /Info 6 0 R\n>>\nstartxref\n639\n%%EOF\n");
}

TEST(PdfDocument, HasThePagesThatWereShownOrDrawnOn)
{
    EXPECT_THAT(WrittenPdf().finish(), HasSubstr("/Kids [ ]\n   /Count 0\n"));

    // The first page is blank but was shown, so it counts. The new size applies from the second
    // page on. Copying that page keeps its drawing, so finishing writes it once more as the third
    // page, which is why the size and the rectangle each occur twice.
    WrittenPdf pdf;
    cairo_show_page(pdf.context());
    EXPECT_EQ(cairo_pdf_surface_set_size(pdf.surface(), 50.5, 70), CAIRO_STATUS_SUCCESS);
    cairo_rectangle(pdf.context(), 0, 0, 10, 10);
    cairo_fill(pdf.context());
    cairo_copy_page(pdf.context());
    EXPECT_THAT(pdf.finish(), HasSubstr("/Count 3\n"));
    EXPECT_EQ(countOf(pdf.bytes(), "/MediaBox [ 0 0 50.5 70 ]"), 2);
    EXPECT_EQ(countOf(pdf.bytes(), "0 70 10 -10 re f"), 2);

    // Drawing after the end must put the surface in error instead of adding to a file that already
    // has its trailer.
    cairo_paint(pdf.context());
    EXPECT_EQ(cairo_surface_status(pdf.surface()), CAIRO_STATUS_SURFACE_FINISHED);
}

TEST(PdfDocument, CountsTheLineFeedBeforeEndstreamOnlyWhenCompressedAndNotArchival)
{
    const struct {
        WriterMode mode;
        // How many of the bytes up to "endstream" the Length entry leaves out. The first flag of
        // the mode is pdfA and the second is compress, so only the two PDF/A rows expect 1.
        std::size_t uncounted;
    } cases[] = {{{false, false}, 0}, {{false, true}, 0}, {{true, false}, 1}, {{true, true}, 1}};
    for (const auto& [mode, uncounted] : cases) {
        const WrittenPdf pdf([](cairo_t* cr) { cairo_paint(cr); }, mode);
        // Both searches find the first stream, the page content. The 7 skips "stream" and its line
        // feed; the 1 takes in the line feed before "endstream", so the range is the largest
        // length that could be stated.
        const std::size_t start = pdf.bytes().find("stream\n") + 7, end = pdf.bytes().find("\nendstream") + 1;
        EXPECT_THAT(pdf.bytes(), HasSubstr("4 0 obj\n   " + std::to_string(end - start - uncounted) + "\n"));
        // The filter name has to stand in the dictionary before the data. When it is missing,
        // find() gives npos, which is never below start.
        EXPECT_EQ(pdf.bytes().find("/FlateDecode") < start, mode.compress);
    }
}

TEST(PdfDocument, WritesTextsThatCannotBreakTheFile)
{
    // Escapes that are already valid stay as given, and the XML form decodes them: \101 becomes A
    // and \r becomes &#13;. A stray parenthesis or a lone backslash at the end means that the text
    // was not escaped, so both get a backslash. Beyond ASCII the string is written as UTF-16 in
    // hex after the mark feff, with the emoji as the pair d83d de00. XML cannot hold a backspace,
    // so it is dropped there.
    const struct {
        const char *given, *written, *xml;
    } cases[] = {
        {"Plain (balanced)", "(Plain (balanced))", "Plain (balanced)"},
        {R"(a\) \\ <&>\101\r)", R"((a\) \\ <&>\101\r))", "a) \\ &lt;&amp;&gt;A&#13;"},
        {R"(never escaped) \)", R"((never escaped\) \\))", "never escaped) \\"},
        {"ü(\U0001F600", "<feff00fc0028d83dde00>", "ü(\U0001F600"},
        {R"(bell\b)", R"((bell\b))", "bell"},
    };
    for (const auto& [given, written, xml] : cases) {
        const auto scene = [text = given](cairo_t* cr) {
            cairo_pdf_surface_set_title_string(cairo_get_target(cr), text);
        };
        EXPECT_THAT(WrittenPdf(scene).bytes(), HasSubstr(std::string("   /Title ") + written + "\n"));
        const WrittenPdf archival(scene, {.pdfA = true});
        EXPECT_THAT(archival.bytes(), HasSubstr(std::string("\"x-default\">") + xml + "</rdf:li>"));
        EXPECT_EQ(archival.report("pdfinfo -meta FILE | xmllint --noout -"), "");
        EXPECT_THAT(archival.report("pdfinfo FILE"), Not(HasSubstr("\b")));
    }

    WrittenPdf pdf;
    cairo_pdf_surface_set_author_string(pdf.surface(), "\xFF");
    // Finished directly, because the helper's finish() would also save the file and run its
    // checks, while here only the error of the surface matters: a lone 0xFF byte is not UTF-8.
    cairo_surface_finish(pdf.surface());
    EXPECT_EQ(cairo_surface_status(pdf.surface()), CAIRO_STATUS_INVALID_STRING);
}

TEST(PdfDocument, AsPdfAHasAnOutputIntentMetadataAndAnIdentifier)
{
    const auto scene = [](cairo_t* cr) {
        cairo_surface_t* surface = cairo_get_target(cr);
        cairo_pdf_surface_set_creator_string(surface, "C");
        cairo_pdf_surface_set_author_string(surface, "A");
        cairo_pdf_surface_set_subject_string(surface, "S");
        cairo_pdf_surface_set_keywords_string(surface, "K");
        cairo_pdf_surface_set_title_string(surface, "removed");
        // A null string takes the title back, which the search for "removed" below confirms.
        cairo_pdf_surface_set_title_string(surface, nullptr);
    };
    const WrittenPdf pdf(scene, {.pdfA = true, .compress = true});
    // With compression the identifier is the hash of this fixed text, and both halves of /ID are
    // the same.
    const std::string id = ZCommon::md5Of("kalmofilesize0");
    for (const std::string& part : std::vector<std::string>{
             "   /Author (A)\n   /Subject (S)\n   /Keywords (K)\n>>", "<xmp:CreatorTool>C<", "<rdf:li>A<",
             "default\">S<", "<pdf:Keywords>K<", "<pdf:Producer>Zolvy Kalmo  ", "<xmp:CreateDate>1970-01-01T00:00:00Z<",
             "   /OutputIntents [ 12 0 R ]\n   /Metadata 11 0 R\n>>\nendobj\n8 0 obj\n", "/S /GTS_PDFA1",
             "/ID [ <" + id + "> <" + id + "> ]"})
        EXPECT_THAT(pdf.bytes(), HasSubstr(part));
    EXPECT_THAT(pdf.bytes(), Not(ContainsRegex("removed|/Group")));
    const std::string profile = pdf.report("qpdf --show-object=9 --filtered-stream-data FILE | head -c 24");
    // An ICC header holds its major version in byte 8 and, from byte 12, four letters each for
    // device class, colour space and connection space. The expected text is therefore a version 2
    // monitor profile from RGB to XYZ.
    EXPECT_EQ(profile.substr(8, 1) + profile.substr(12), "\2mntrRGB XYZ ");

    const WrittenPdf plain(scene, {.pdfA = true});
    // Without compression the hash is taken over the trailer's byte offset in decimal followed by
    // 0, so it changes with the size of what comes before.
    EXPECT_THAT(plain.bytes(), HasSubstr(ZCommon::md5Of(std::to_string(plain.bytes().find("trailer")) + "0")));
    // Thirty seconds before the end of a leap year, where a calendar slip of a single day would
    // show.
    EXPECT_THAT(ZolvyPdf::xmpPacket({}, 1735689570), HasSubstr(">2024-12-31T23:59:30Z<"));
}

TEST(PdfDocument, AsPdfAKeepsTheLimitsOfTheFirstReaders)
{
    // PDF 1.4 lets reals go up to 32767 only. Beyond that the fraction is dropped, so 40000.25
    // becomes 40000 while the width 32000.25 keeps its quarter.
    const auto farOut = [](cairo_t* cr) {
        cairo_rectangle(cr, 40000.25, 0, 32000.25, 100);
        cairo_fill(cr);
    };
    // 8199 pages here and one from WrittenPdf make 8200, more than the 8191 elements an array may
    // have, so the page tree gets inner nodes below object 1.
    const auto pages = [](cairo_t* cr) {
        for (int i = 1; i < 8200; ++i)
            cairo_show_page(cr);
    };
    // Shows 8199 different glyphs, one at a time, until a second subset of the same font is
    // needed.
    const auto glyphs = [](cairo_t* cr) {
        setTestFont(cr, 10);
        for (cairo_glyph_t glyph{1, 10, 50}; glyph.index < 8200; ++glyph.index)
            cairo_show_glyphs(cr, &glyph, 1);
    };
    // Each paint takes a pattern of its own, and 4096 of them are one more than the 4095 entries a
    // dictionary may have. The sign of the split is a form.
    const auto patterns = [](cairo_t* cr) {
        cairo_set_source_surface(cr, imageOf(1, {0xFFFF0000}).get(), 0, 0);
        for (int i = 0; i < 4096; ++i)
            cairo_paint(cr);
    };
    // 4100 stops leave 4099 intervals. At two Encode numbers each that is 8198 elements, again
    // above 8191, so the gradient turns up as an image.
    const auto stops = [](cairo_t* cr) {
        setGradient(cr, cairo_pattern_create_linear(0, 0, 200, 0), CAIRO_EXTEND_PAD,
                    std::vector<TestStop>(4100, {0.5, 1, 0, 0}));
        cairo_paint(cr);
    };
    const struct {
        Scene scene;
        const char* sign; ///< of PDF/A only
    } cases[] = {
        {farOut, "40000 100 32000.25 -100 re"},
        {pages, "/Type /Pages\n   /Parent 1 0 R\n"},
        {glyphs, "/f-0-1 1 Tf"},
        {patterns, "/Subtype /Form"},
        {stops, "/Subtype /Image"},
    };
    for (const auto& [scene, sign] : cases) {
        EXPECT_GT(countOf(WrittenPdf(scene, {.pdfA = true}).bytes(), sign), 0u) << sign;
        // The same scene without PDF/A must not show the sign, which proves that the limit and not
        // the scene brings it about.
        EXPECT_EQ(countOf(WrittenPdf(scene).bytes(), sign), 0u) << sign;
    }
}

TEST(PdfDocument, TellsItsExtentsAndFontOptions)
{
    const WrittenPdf pdf;
    cairo_t* cr = pdf.context();
    const auto extents = [cr] {
        std::array<double, 4> edges{};
        cairo_clip_extents(cr, &edges[0], &edges[1], &edges[2], &edges[3]);
        return edges;
    };
    // A fractional page width is rounded up to whole units in the extents, here from 99.2 to 100.
    cairo_pdf_surface_set_size(pdf.surface(), 99.2, 50);
    EXPECT_THAT(extents(), testing::ElementsAre(0, 0, 100, 50));
    cairo_scale(cr, 2, 2);
    cairo_rectangle(cr, 10, -5, 500, 15);
    cairo_clip(cr);
    // At scale 2 the page is 50 by 25 user units. The rectangle spans 10 to 510 and -5 to 10, so
    // the page cuts it to 10, 0, 50, 10.
    EXPECT_THAT(extents(), testing::ElementsAre(10, 0, 50, 10));

    const ZolvyDrawing::FontOptionsPtr options(cairo_font_options_create());
    cairo_surface_get_font_options(pdf.surface(), options.get());
    EXPECT_EQ(cairo_font_options_get_hint_style(options.get()), CAIRO_HINT_STYLE_NONE);
    EXPECT_EQ(cairo_font_options_get_hint_metrics(options.get()), CAIRO_HINT_METRICS_OFF);
    EXPECT_EQ(cairo_font_options_get_antialias(options.get()), CAIRO_ANTIALIAS_GRAY);
    EXPECT_TRUE(cairo_surface_has_show_text_glyphs(pdf.surface()));
}

TEST(PdfDocument, AsksForItsOutlineWhenItsLastReferenceGoes)
{
    // The indices refer to this table, and entry i becomes object 8 + i. Entry 0 is the root,
    // whose title is not written, and -1 stands for no relative or no target page. The table is
    // static so that the callback, a lambda without captures, can use it.
    static const PdfOutlineEntry entries[] = {
        {-1, 1, 1, -1, -1, 1, nullptr, -1},
        {0, 2, 2, -1, -1, 1, "One \\(1\\)", 0, 75.5},
        {1, -1, -1, -1, -1, -1, "Zwö", -1},
    };
    const ScratchFolder folder;
    cairo_surface_t* surface = cairo_pdf_surface_create(folder.path("out.pdf").c_str(), 100, 100);
    // The callback gets the bare pointer. Holding a reference for it would keep the count above
    // zero, and the surface would never finish on its own.
    cairo_pdf_surface_set_outlines_callback(
        surface,
        [](void* target) { cairo_pdf_surface_set_outlines(static_cast<cairo_surface_t*>(target), entries, 3); },
        surface);
    cairo_t* cr = cairo_create(surface);
    // The context still holds the surface, so drawing goes on. Destroying the context drops the
    // last reference, and that finishes the file, with the page that was never shown and the
    // outline from the callback.
    cairo_surface_destroy(surface);
    cairo_paint(cr);
    cairo_destroy(cr);

    EXPECT_THAT(
        folder.read("out.pdf"),
        HasSubstr("8 0 obj\n<<   /First 9 0 R\n     /Last 9 0 R\n     /Count 1\n>>\nendobj\n"
                  "9 0 obj\n<<     /Title(One \\(1\\))\n     /Parent 8 0 R\n     /First 10 0 R\n"
                  "     /Last 10 0 R\n     /Count -1\n     /Dest [0 /FitH 75.5]\n>>\nendobj\n"
                  "10 0 obj\n<<     /Title<feff005a007700f6>\n     /Parent 9 0 R\n>>\nendobj\n"
                  "7 0 obj\n<< /Type /Catalog\n   /Pages 1 0 R\n   /Outlines 8 0 R\n   /PageMode /UseOutlines\n"));
    EXPECT_THAT(folder.read("out.pdf"), EndsWith("%%EOF\n"));
}

TEST(PdfDocument, KeepsItsFirstWriteErrorAndWritesNothingAfterIt)
{
    // The first call succeeds (2 to 1) and the second fails (1 to 0). A third would leave -1, so
    // the 0 checked at the end shows that nothing was written after the failure.
    int callsLeft = 2;
    const auto failing = [](void* left, const unsigned char*, unsigned) {
        return --*static_cast<int*>(left) > 0 ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_DEVICE_ERROR;
    };
    const SurfaceRef surface(cairo_pdf_surface_create_for_stream(failing, &callsLeft, 10, 10));
    EXPECT_EQ(cairo_surface_status(surface.get()), CAIRO_STATUS_SUCCESS);
    cairo_surface_show_page(surface.get());
    cairo_surface_finish(surface.get());
    // The surface is finished by now, yet the setter reports the write error, because the first
    // error stays.
    EXPECT_EQ(cairo_pdf_surface_set_pdfa(surface.get(), 1), CAIRO_STATUS_DEVICE_ERROR);
    EXPECT_EQ(callsLeft, 0);

    // The first path cannot be opened; the second opens but refuses all data. Both errors must
    // show right after creation, so the file's first bytes may not wait in a buffer.
    for (const char* path : {"/no/such/folder.pdf", "/dev/full"})
        EXPECT_EQ(cairo_surface_status(SurfaceRef(cairo_pdf_surface_create(path, 10, 10)).get()),
                  CAIRO_STATUS_WRITE_ERROR);
}

TEST(PdfDocument, SettersPutOtherSurfacesInError)
{
    // The setters must check the type of surface before they touch it, and the error stays in the
    // surface as well as being returned. An SVG surface is included because it is a vector surface
    // too.
    for (const SurfaceRef& other : {SurfaceRef(cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1)),
                                    SurfaceRef(cairo_svg_surface_create_for_stream(nullptr, nullptr, 1, 1))}) {
        EXPECT_EQ(cairo_pdf_surface_set_title_string(other.get(), "x"), CAIRO_STATUS_SURFACE_TYPE_MISMATCH);
        EXPECT_EQ(cairo_surface_status(other.get()), CAIRO_STATUS_SURFACE_TYPE_MISMATCH);
    }
}

} // namespace
} // namespace ZolvyTest
