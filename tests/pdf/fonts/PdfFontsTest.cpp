// Each kind of font through the writer, judged by other programs and on the bytes written.

#include "drawing/Drawing.h"
#include "drawing/FontFaceMark.h"
#include "drawing/WriterSurface.h"
#include "pdf/fonts/FontBytes.h"
#include "pdf/writer/PdfSurface.h"
#include "pdf/writer/Switches.h"
#include "render/fonts/FontFace.h"
#include "support/Expect.h"
#include "support/Files.h"
#include "support/Fonts.h"

#include <cairo-ft.h>

#include <functional>

namespace ZolvyTest {
namespace {

using namespace ZolvyDrawing;
using testing::ContainsRegex;
using testing::HasSubstr;
using testing::Not;
using ZolvyAccess::FontFace;

constexpr int kWidth = 400, kHeight = 100;

FontFaceRef faceOf(std::string bytes)
{
    return FontFaceRef::share(FontFace::open(std::move(bytes))->drawingFace());
}

/// A font that FreeType can draw, but whose list of glyph widths is too short to copy from.
FontFaceRef damagedTrueTypeFace()
{
    std::string font = trueTypeFont();
    const size_t hmtx = font.find("hmtx");
    ZolvyPdf::putNumber<4>(font, hmtx + 12, 4 * 100);
    return faceOf(font);
}

FontFaceRef emboldenedFace()
{
    FontFaceRef face = faceOf(trueTypeFont());
    cairo_ft_font_face_set_synthesize(face.get(), CAIRO_FT_SYNTHESIZE_BOLD);
    return face;
}

/// Eight pixels to the em, and wider than one byte.
FontFaceRef bitmapFace()
{
    return faceOf("STARTFONT 2.1\nFONT Dots\nSIZE 8 72 72\nFONTBOUNDINGBOX 10 4 0 -1\n"
                  "STARTPROPERTIES 5\nPIXEL_SIZE 8\nFONT_ASCENT 6\nFONT_DESCENT 2\n"
                  "CHARSET_REGISTRY \"ISO10646\"\nCHARSET_ENCODING \"1\"\nENDPROPERTIES\nCHARS 2\n"
                  "STARTCHAR a\nENCODING 97\nSWIDTH 1375 0\nDWIDTH 11 0\nBBX 10 4 0 -1\n"
                  "BITMAP\nFFC0\nFFC0\nE000\nE000\nENDCHAR\n"
                  "STARTCHAR b\nENCODING 98\nSWIDTH 625 0\nDWIDTH 5 0\nBBX 3 3 1 2\nBITMAP\nE0\nE0\nE0\nENDCHAR\n"
                  "ENDFONT\n");
}

/// Each character is a triangle whose height tells it from its neighbours.
FontFaceRef userFace()
{
    FontFaceRef face(cairo_user_font_face_create());
    cairo_user_font_face_set_render_glyph_func(
        face.get(), [](cairo_scaled_font_t*, unsigned long glyph, cairo_t* cr, cairo_text_extents_t* extents) {
            cairo_move_to(cr, 0, 0.1);
            cairo_line_to(cr, 0.7, 0.1);
            cairo_line_to(cr, 0, glyph % 2 ? -0.4 : -0.8);
            cairo_fill(cr);
            extents->x_advance = 0.75;
            return CAIRO_STATUS_SUCCESS;
        });
    return face;
}

void drawText(cairo_t* cr, const FontFaceRef& face, const char* text)
{
    cairo_set_font_face(cr, face.get());
    cairo_set_font_options(cr, createUnhintedFontOptions().get());
    cairo_set_font_size(cr, 64);
    cairo_move_to(cr, 10, 70);
    showText(cr, text);
}

/// Shows each glyph with its text, a line for every hundred.
void drawGlyphs(cairo_t* cr, const FontFaceRef& face, const std::vector<std::pair<unsigned long, std::string>>& glyphs)
{
    cairo_set_font_face(cr, face.get());
    cairo_set_font_size(cr, 4);
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const auto& [index, text] = glyphs[i];
        const cairo_glyph_t glyph{index, 10.0 + 2.0 * static_cast<int>(i % 100), 10.0 * static_cast<int>(1 + i / 100)};
        const cairo_text_cluster_t cluster{static_cast<int>(text.size()), 1};
        showTextGlyphs(cr, text, {&glyph, 1}, {&cluster, text.empty() ? 0u : 1u});
    }
}

class PdfFonts : public testing::Test {
protected:
    PdfFonts() { ZolvyPdf::pdfStreamEncodingSwitch.compress = false; }
    ~PdfFonts() override
    {
        ZolvyPdf::pdfStreamEncodingSwitch = {};
        ZolvyPdf::pdfSubsetPrefix = nullptr;
        ZolvyPdf::pdfBase14ErrorFlag = false;
        pdfBase14Table = nullptr;
    }

    /// Writes a page, and has qpdf check the file.
    std::string write(const std::function<void(cairo_t*)>& draw, bool pdfA = false)
    {
        std::string pdf;
        const SurfaceRef surface = ZolvyPdf::createPdfSurface([&](auto bytes) { pdf += bytes; }, kWidth, kHeight);
        cairo_pdf_surface_set_pdfa(surface.get(), pdfA);
        draw(createContext(surface.get()).get());
        EXPECT_EQ(finishSurface(surface.get()), CAIRO_STATUS_SUCCESS);
        folder_.write("a.pdf", pdf);
        run("qpdf --check a.pdf");
        return pdf;
    }

    std::string run(const std::string& command)
    {
        const CommandResult result = runCommand("cd " + folder_.path() + " && " + command);
        EXPECT_EQ(result.status, 0) << command << '\n' << result.output;
        return result.output;
    }

    /// How much the picture of the last file differs from what cairo draws, as a share of the latter's ink.
    double differenceFrom(const std::function<void(cairo_t*)>& draw)
    {
        EXPECT_EQ(run("pdftocairo -png -singlefile -r 72 -transp a.pdf a"), "");
        const SurfaceRef found(cairo_image_surface_create_from_png(folder_.path("a.png").c_str()));
        const SurfaceRef expected(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight));
        draw(createContext(expected.get()).get());

        const auto alpha = [](const SurfaceRef& image, int pixel) {
            return static_cast<int>(reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(image.get()))[pixel] >> 24);
        };
        double ink = 0, difference = 0;
        for (int pixel = 0; pixel < kWidth * kHeight; ++pixel) {
            ink += alpha(expected, pixel);
            difference += std::abs(alpha(expected, pixel) - alpha(found, pixel));
        }
        return difference / ink;
    }

private:
    ScratchFolder folder_;
};

TEST_F(PdfFonts, EveryKindIsEmbeddedDrawnAndSearchable)
{
    const struct {
        FontFaceRef face;
        const char* text;
        const char* listed; // by pdffonts
        double allowedDifference = 0.05;
    } cases[] = {
        {faceOf(trueTypeFont()), "Quéräge", "LiberationSans +CID TrueType +Identity-H +yes no +yes"},
        {faceOf(cffFont()), "Quéräge", "NimbusSans-Regular +CID Type 0C +Identity-H +yes no +yes"},
        {faceOf(type1Font()), "Quéräge", "NimbusSans-Regular +Type 1 +Builtin +yes no +yes"},
        {damagedTrueTypeFace(), "Queragé", "CairoFont-0-0 +CID Type 0C +Identity-H +yes no +yes"},
        {bitmapFace(), "abba", "Type 3 +Custom +yes no +yes", 0.25}, // cairo blurs what it enlarges
        {emboldenedFace(), "Quéräge", "Type 3 +Custom +yes no +yes", 0.1},
        {userFace(), "abcd", "Type 3 +Custom +yes no +yes"},
    };
    for (const auto& font : cases) {
        for (const bool pdfA : {false, true}) {
            SCOPED_TRACE(std::string(font.listed) + (pdfA ? " in PDF/A" : ""));
            const auto draw = [&](cairo_t* cr) { drawText(cr, font.face, font.text); };
            write(draw, pdfA);
            EXPECT_THAT(run("pdffonts a.pdf"), ContainsRegex(font.listed));
            EXPECT_THAT(run("pdftotext a.pdf -"), testing::StartsWith(font.text));
            EXPECT_LT(differenceFrom(draw), font.allowedDifference);
        }
    }
}

TEST_F(PdfFonts, TrueTypeDictionariesCarryThePrefixAndThePdfAEntries)
{
    ZolvyPdf::pdfSubsetPrefix = "AB DEFGH";
    const FontFaceRef face = faceOf(fontBytes("/usr/share/fonts/truetype/liberation/LiberationSans-BoldItalic.ttf"));
    const auto draw = [&](cairo_t* cr) { drawText(cr, face, "iAi"); };

    const std::string plain = write(draw);
    EXPECT_THAT(plain, HasSubstr("/CIDFontType2\n   /BaseFont /AB#20DEF+LiberationSans,BoldItalic\n   /CIDSystemInfo"));
    EXPECT_THAT(plain, HasSubstr("/W [0 [ 365 277 722 ]]"));
    EXPECT_THAT(plain, Not(HasSubstr("/CIDSet")));

    const std::string pdfA = write(draw, true);
    EXPECT_THAT(pdfA, HasSubstr("   /CIDToGIDMap /Identity\n"));
    EXPECT_THAT(pdfA, HasSubstr("   /MissingWidth 365\n>>"));
    EXPECT_THAT(pdfA, HasSubstr("   /FirstChar 1\n   /LastChar 2\n   /Widths [ 277 722 ]\n"));
    const int cidSet = std::stoi(pdfA.substr(pdfA.find("/FontDescriptor\n   /CIDSet ") + 27));
    EXPECT_TRUE(run("qpdf --filtered-stream-data a.pdf --show-object=" + std::to_string(cidSet)) ==
                '\xE0' + std::string(65535, '\0'));
}

TEST_F(PdfFonts, AGlyphKeepsItsFirstTextOrElseTakesTheFonts)
{
    constexpr unsigned long kA = 36, kB = 37, kC = 38, kUnmapped = 6000;
    const FontFaceRef face = faceOf(fontBytes(kDejaVuSans));
    const std::string pdf = write([&](cairo_t* cr) {
        drawGlyphs(cr, face, {{kB, "ffi"}, {kA, "😀"}, {kB, "x"}, {kC, ""}, {kUnmapped, ""}, {0, "y"}});
    });
    EXPECT_THAT(pdf, HasSubstr("4 beginbfchar\n<0001> <006600660069>\n<0002> <d83dde00>\n<0003> <0043>\n<0004> <fffd>\n"
                               "endbfchar\n"));
    EXPECT_THAT(pdf, HasSubstr("/ActualText <feff0078>"));
    EXPECT_THAT(pdf, HasSubstr("/ActualText <feff0079>")) << "the missing glyph has no text of its own";
}

TEST_F(PdfFonts, ManyGlyphsFillBlocksOfAHundredAndSimpleFontsOf256)
{
    std::vector<std::pair<unsigned long, std::string>> glyphs;
    for (unsigned long index = 1; index <= 300; ++index)
        glyphs.emplace_back(index, index == 300 ? "Z" : "a");

    const std::string composite = write([&](cairo_t* cr) { drawGlyphs(cr, faceOf(cffFont()), glyphs); });
    EXPECT_THAT(composite, HasSubstr("endbfchar\n100 beginbfchar\n<00c9> "));
    EXPECT_THAT(composite, HasSubstr("<012c> <005a>\nendbfchar\nendcmap"));

    const std::string simple = write([&](cairo_t* cr) { drawGlyphs(cr, faceOf(type1Font()), glyphs); });
    EXPECT_THAT(simple, HasSubstr("55 beginbfchar\n<c9> "));
    EXPECT_THAT(simple, HasSubstr("/LastChar 255\n"));
    EXPECT_THAT(simple, HasSubstr("/LastChar 45\n"));
    EXPECT_THAT(run("pdftotext a.pdf -"), HasSubstr("Z"));
}

TEST_F(PdfFonts, StandardFontsAreNamedExceptInPdfA)
{
    Base14FontEntry table[] = {{BASE14_SYMBOL, "DejaVu Sans", "Book", "Symbol", 1},
                               {BASE14_TEXT, "Liberation Sans", "Regular", "Helvetica", 1},
                               {}};
    pdfBase14Table = table;
    const auto show = [&](const char* path, const char* text, bool pdfA = false) {
        const auto font = FontFace::open(fontBytes(path));
        markFontFace(font->drawingFace(), font->freeTypeFace(), false);
        return write([&](cairo_t* cr) { drawText(cr, FontFaceRef::share(font->drawingFace()), text); }, pdfA);
    };

    EXPECT_THAT(show(kLiberationSans, "é‰"), HasSubstr("<< /Type /Font\n   /Subtype /Type1\n   /Name /f-0-0\n"
                                                       "   /BaseFont /Helvetica\n   /Encoding /WinAnsiEncoding\n>>"));
    EXPECT_THAT(run("pdftotext a.pdf -"), HasSubstr("é‰"));
    EXPECT_THAT(show(kDejaVuSans, "αβ"), HasSubstr("/BaseFont /Symbol\n>>"));
    EXPECT_THAT(run("pdftotext a.pdf -"), HasSubstr("αβ"));
    EXPECT_THAT(show(kLiberationSans, "é", true), HasSubstr("/FontFile2"));

    // The Greek letter has a code, the micro sign has none.
    show(kLiberationSans, "\u03BC");
    EXPECT_TRUE(table[1].enabled);
    EXPECT_THAT(show(kLiberationSans, "\u00B5"), HasSubstr("/BaseFont /Helvetica"));
    EXPECT_FALSE(table[1].enabled);
}

} // namespace
} // namespace ZolvyTest
