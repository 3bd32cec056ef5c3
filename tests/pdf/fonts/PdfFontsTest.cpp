// Each kind of font through the writer, judged by other programs and on the bytes written.

#include "drawing/FontFaceMark.h"
#include "pdf/fonts/FontBytes.h"
#include "pdf/writer/WrittenPdf.h"
#include "render/fonts/FontFace.h"
#include "support/Fonts.h"

namespace ZolvyTest {
namespace {

using namespace ZolvyDrawing;
using testing::ContainsRegex;
using testing::HasSubstr;
using testing::Not;
using ZolvyAccess::FontFace;

FontFaceRef faceOf(std::string bytes)
{
    // The FontFace is a temporary that ends with this statement, so the cairo face lives on
    // through the reference in the result.
    return FontFaceRef::share(FontFace::open(std::move(bytes))->drawingFace());
}

/// A font that FreeType can draw, but whose list of glyph widths is too short to copy from.
FontFaceRef damagedTrueTypeFace()
{
    std::string font = trueTypeFont();
    const size_t hmtx = font.find("hmtx");
    // The length stands 12 bytes into the directory entry. It is cut to 400 bytes, room for 100
    // pairs of a two-byte width and a two-byte bearing.
    ZolvyPdf::putNumber<4>(font, hmtx + 12, 4 * 100);
    return faceOf(font);
}

FontFaceRef emboldenedFace()
{
    FontFaceRef face = faceOf(trueTypeFont());
    // The bold strokes are made by cairo while drawing and are not in the font file, so copying
    // the file's glyphs would lose them. The test below expects Type 3 for this face.
    cairo_ft_font_face_set_synthesize(face.get(), CAIRO_FT_SYNTHESIZE_BOLD);
    return face;
}

/// Eight pixels to the em, and wider than one byte.
FontFaceRef bitmapFace()
{
    // Rows are padded to whole bytes: FFC0 is ten set bits in two bytes, E000 only three. Widths
    // follow from the 8 pixel em, so an advance of 11 pixels is 11 / 8 * 1000 = 1375.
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
            // Coordinates are in ems with y pointing down, so 0.1 is below the baseline. With no
            // character mapping set, cairo uses the code point as the glyph number: a is 97 and
            // gets the low triangle, b is 98 and gets the tall one.
            cairo_move_to(cr, 0, 0.1);
            cairo_line_to(cr, 0.7, 0.1);
            cairo_line_to(cr, 0, glyph % 2 ? -0.4 : -0.8);
            cairo_fill(cr);
            extents->x_advance = 0.75;
            return CAIRO_STATUS_SUCCESS;
        });
    return face;
}

Scene textIn(const FontFaceRef& face, const char* text)
{
    // The lambda copies the face reference but only the pointer to the text, so the string must
    // outlive the scene.
    return [=](cairo_t* cr) {
        cairo_set_font_face(cr, face.get());
        cairo_set_font_size(cr, 32);
        cairo_move_to(cr, 5, 35);
        cairo_show_text(cr, text);
    };
}

/// Shows each glyph with its text, a line for every hundred.
Scene glyphsIn(const FontFaceRef& face, const std::vector<std::pair<unsigned long, std::string>>& glyphs)
{
    return [=](cairo_t* cr) {
        cairo_set_font_face(cr, face.get());
        cairo_set_font_size(cr, 3);
        for (int i = 0; const auto& [index, text] : glyphs) {
            // Glyph 250 of the list, for instance, lands at x = 10 + 1.5 * 50 = 85 and y = 10 * 3
            // = 30.
            const cairo_glyph_t glyph{index, 10 + 1.5 * (i % 100), 10.0 * (1 + i / 100)};
            // One cluster ties all bytes of the text to this one glyph. With an empty text it
            // spans no bytes, which is how a glyph without text is passed.
            const cairo_text_cluster_t cluster{static_cast<int>(text.size()), 1};
            cairo_show_text_glyphs(cr, text.data(), cluster.num_bytes, &glyph, 1, &cluster, 1, {});
            ++i;
        }
    };
}

/// How much a picture of black text differs from a reference, as a share of the latter's ink.
double inkDifference(const Picture& picture, const Picture& reference)
{
    double ink = 0, difference = 0;
    for (size_t i = 0; i < reference.rgb.size(); ++i) {
        ink += 255 - reference.rgb[i];
        difference += std::abs(reference.rgb[i] - picture.rgb.at(i));
    }
    // The reference must hold some ink. A blank one divides by zero, and neither infinity nor NaN
    // passes the EXPECT_LT of the caller.
    return difference / ink;
}

TEST(PdfFonts, EveryKindIsEmbeddedDrawnAndSearchable)
{
    // The patterns allow for the padding between the columns of pdffonts. The last three columns
    // say embedded, subset and Unicode map; the middle one is no because the names have no
    // six-letter prefix. The damaged TrueType font is expected as CFF under a made-up name, since
    // its tables cannot be copied.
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
            const Scene scene = textIn(font.face, font.text);
            const WrittenPdf pdf(scene, {.pdfA = pdfA});
            EXPECT_THAT(pdf.report("pdffonts FILE"), ContainsRegex(font.listed));
            EXPECT_THAT(pdf.report("pdftotext FILE -"), testing::StartsWith(font.text));
            EXPECT_LT(inkDifference(pdf.picture(), pictureOf(scene)), font.allowedDifference);
        }
    }
}

TEST(PdfFonts, TrueTypeDictionariesCarryThePrefixAndThePdfAEntries)
{
    const Scene scene =
        textIn(faceOf(fontBytes("/usr/share/fonts/truetype/liberation/LiberationSans-BoldItalic.ttf")), "iAi");

    // Only six characters of the prefix count, here "AB DEF", and the space among them is written
    // as #20.
    cairo_font_set_subset_prefix("AB DEFGH");
    const std::string plain = WrittenPdf(scene).bytes();
    // The prefix belongs to no surface and would stay in force for later documents, so it is taken
    // back at once.
    cairo_font_set_subset_prefix(nullptr);
    EXPECT_THAT(plain, HasSubstr("/CIDFontType2\n   /BaseFont /AB#20DEF+LiberationSans,BoldItalic\n   /CIDSystemInfo"));
    // Widths of the missing glyph, i and A in the order of first use; the second i adds nothing.
    EXPECT_THAT(plain, HasSubstr("/W [0 [ 365 277 722 ]]"));
    EXPECT_THAT(plain, Not(HasSubstr("/CIDSet")));

    const WrittenPdf pdfA(scene, {.pdfA = true});
    EXPECT_THAT(pdfA.bytes(), HasSubstr("   /CIDToGIDMap /Identity\n"));
    EXPECT_THAT(pdfA.bytes(), HasSubstr("   /MissingWidth 365\n>>"));
    // Codes 1 and 2 are i and A. The width of glyph 0 is not in this array but stands as
    // MissingWidth.
    EXPECT_THAT(pdfA.bytes(), HasSubstr("   /FirstChar 1\n   /LastChar 2\n   /Widths [ 277 722 ]\n"));
    const std::string entry = "/FontDescriptor\n   /CIDSet ";
    // The entry is a reference such as "12 0 R", and stoi stops at the first space, leaving the
    // object number.
    const int cidSet = std::stoi(pdfA.bytes().substr(pdfA.bytes().find(entry) + entry.size()));
    // One bit stands for each glyph, highest bit first. 0xE0 is 11100000, so glyphs 0, 1 and 2 are
    // present and no others.
    EXPECT_TRUE(pdfA.report("qpdf --filtered-stream-data FILE --show-object=" + std::to_string(cidSet)) ==
                '\xE0' + std::string(65535, '\0'));
}

TEST(PdfFonts, AGlyphKeepsItsFirstTextOrElseTakesTheFonts)
{
    // New numbers go by first use: B becomes 1, A 2, C 3 and the unmapped glyph 4. B keeps "ffi",
    // so its later "x" needs an ActualText. C has no text and takes the font's own, U+0043, while
    // the unmapped glyph falls back to U+FFFD. The emoji needs a surrogate pair.
    constexpr unsigned long kA = 36, kB = 37, kC = 38, kUnmapped = 6000;
    const WrittenPdf pdf(glyphsIn(faceOf(fontBytes(kDejaVuSans)),
                                  {{kB, "ffi"}, {kA, "😀"}, {kB, "x"}, {kC, ""}, {kUnmapped, ""}, {0, "y"}}));
    EXPECT_THAT(pdf.bytes(), HasSubstr("4 beginbfchar\n<0001> <006600660069>\n<0002> <d83dde00>\n<0003> <0043>\n"
                                       "<0004> <fffd>\nendbfchar\n"));
    EXPECT_THAT(pdf.bytes(), HasSubstr("/ActualText <feff0078>"));
    EXPECT_THAT(pdf.bytes(), HasSubstr("/ActualText <feff0079>")) << "the missing glyph has no text of its own";
}

TEST(PdfFonts, ManyGlyphsFillBlocksOfAHundredAndSimpleFontsOf256)
{
    // Only the last glyph reads Z, so finding it shows that the end of the list was reached.
    std::vector<std::pair<unsigned long, std::string>> glyphs;
    for (unsigned long index = 1; index <= 300; ++index)
        glyphs.emplace_back(index, index == 300 ? "Z" : "a");

    const std::string composite = WrittenPdf(glyphsIn(faceOf(cffFont()), glyphs)).bytes();
    // A bfchar block may hold at most 100 entries. The third one starts at glyph 201, which is
    // 0xc9, and ends at 300, which is 0x12c.
    EXPECT_THAT(composite, HasSubstr("endbfchar\n100 beginbfchar\n<00c9> "));
    EXPECT_THAT(composite, HasSubstr("<012c> <005a>\nendbfchar\nendcmap"));

    const WrittenPdf simple(glyphsIn(faceOf(type1Font()), glyphs));
    // A simple font has one-byte codes, and 0 is the missing glyph, leaving 255 for use. The first
    // font gets blocks of 100, 100 and 55 entries, and the second the remaining 300 - 255 = 45
    // glyphs.
    EXPECT_THAT(simple.bytes(), HasSubstr("55 beginbfchar\n<c9> "));
    EXPECT_THAT(simple.bytes(), HasSubstr("/LastChar 255\n"));
    EXPECT_THAT(simple.bytes(), HasSubstr("/LastChar 45\n"));
    EXPECT_THAT(simple.report("pdftotext FILE -"), HasSubstr("Z"));
}

TEST(PdfFonts, StandardFontsAreNamedExceptInPdfA)
{
    const char* const helvetica = "<< /Type /Font\n   /Subtype /Type1\n   /Name /f-0-0\n"
                                  "   /BaseFont /Helvetica\n   /Encoding /WinAnsiEncoding\n>>";
    const struct {
        const char* path;
        const char* text;
        bool pdfA;
        const char* written;
        bool encodable = true;
    } cases[] = {
        {kLiberationSans, "é‰", false, helvetica},
        {kLiberationSans, "\u00B5", false, helvetica, false},
        {kLiberationSans, "é", true, "/FontFile2"},
        {kDejaVuSans, "αβ", false, "/BaseFont /Symbol\n>>"},
    };
    for (const auto& [path, text, pdfA, written, encodable] : cases) {
        SCOPED_TRACE(text);
        // Writing can clear the enabled field of an entry, so every case starts with a fresh
        // table. The empty entry closes it.
        Base14FontEntry table[] = {{BASE14_SYMBOL, "DejaVu Sans", "Book", "Symbol", 1},
                                   {BASE14_TEXT, "Liberation Sans", "Regular", "Helvetica", 1},
                                   {}};
        cairo_pdf_surface_set_embed_pdf14fonts(nullptr, 0, table);
        const auto font = FontFace::open(fontBytes(path));
        markFontFace(font->drawingFace(), font->freeTypeFace(), false);

        const WrittenPdf pdf(textIn(FontFaceRef::share(font->drawingFace()), text), {.pdfA = pdfA});
        EXPECT_THAT(pdf.bytes(), HasSubstr(written));
        // The micro sign has no code in the standard text font. Helvetica is still named in that
        // case, but its entry must come back disabled.
        EXPECT_EQ(table[1].enabled, encodable);
        // Text that could not be encoded cannot be expected back from the file.
        if (encodable) {
            EXPECT_THAT(pdf.report("pdftotext FILE -"), testing::StartsWith(text));
        }
    }
}

} // namespace
} // namespace ZolvyTest
