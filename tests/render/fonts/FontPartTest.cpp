/*
 * Builds packages in memory around real, damaged and scrambled fonts, then checks which ones open,
 * how much font data one package admits, and what replacing a font changes. Errors are expected
 * when a part's font is first used, not when the package opens. The last tests use font faces
 * directly, for symbol lookup and for lifetime under cairo.
 */
#include "package/FontPart.h"

#include "pdf/fonts/FontProgram.h"
#include "render/fonts/FontFace.h"
#include "support/Expect.h"
#include "support/Files.h"
#include "support/Fonts.h"
#include "support/PackageBuilder.h"

namespace ZolvyTest {
namespace {

using namespace ZolvyAccess;

const std::string kObfuscated = kObfuscatedFontName + 1;

ZAFontPart& fontOf(ZAPackage& package, std::string_view name)
{
    return package.findPartByName(name)->as<ZAFontPart>();
}

/// Each of its glyphs asks for 64,000 bytes.
std::string greedyBitmapFont(int glyphs)
{
    // A row of 8000 one-bit pixels takes 1000 bytes and 64 rows take 64,000, though no bitmap rows
    // follow. Two glyphs thus ask for 128,000 bytes and a hundred for 6,400,000.
    std::string font = "STARTFONT 2.1\nFONT A\nSIZE 8 72 72\nFONTBOUNDINGBOX 8 8 0 0\nCHARS " + std::to_string(glyphs);
    while (glyphs-- > 0)
        font += "\nSTARTCHAR a\nENCODING 97\nSWIDTH 1 0\nDWIDTH 1 0\nBBX 8000 64 0 0\nBITMAP\nENDCHAR";
    return font + "\nENDFONT\n";
}

TEST(FontPart, OpensOrSaysWhyNot)
{
    const std::string font = trueTypeFont();
    // A scrambled font takes its key from the 32 hex digits of its name, with or without hyphens,
    // so a short name or a G among the digits is an illegal UUID. A plain font under such a name
    // is spoilt by the unscrambling and cannot be read.
    const struct {
        std::string name;
        std::string bytes;
        int32_t error;
    } cases[] = {
        {"a.ttf", font, ERR_NONE},
        {"a.ttf", cffFont(), ERR_NONE},
        {kObfuscated, obfuscated(font), ERR_NONE},
        {"00112233445566778899aabbccddeeff.ODTTF", obfuscated(font), ERR_NONE},
        {"abc.odttf", obfuscated(font), ERR_ACCESS_FONT_ILLEGAL_UUID},
        {"00112233-4455-6677-8899-AABBCCDDEEFG.odttf", obfuscated(font), ERR_ACCESS_FONT_ILLEGAL_UUID},
        {kObfuscated, font, ERR_ACCESS_FONT_CANNOT_READ},
        {kObfuscated, font.substr(0, 31), ERR_ACCESS_FONT_CANNOT_READ},
        {"a.ttf", font.substr(0, 100), ERR_ACCESS_FONT_CANNOT_READ},
        {"a.ttf", "", ERR_ACCESS_FONT_CANNOT_READ},
        {"a.ttf", greedyBitmapFont(2), ERR_NONE},
        {"a.ttf", greedyBitmapFont(100), ERR_ACCESS_FONT_CANNOT_READ},
        // Its one size is less than a pixel, which FreeType refuses to set.
        {"a.ttf", greedyBitmapFont(2).replace(greedyBitmapFont(2).find("72 72"), 5, "1 1"), ERR_ACCESS_FONT_CANNOT_READ},
    };
    for (const auto& [name, bytes, error] : cases) {
        SCOPED_TRACE(name + " of " + std::to_string(bytes.size()) + " bytes");
        // Each case gets its own package, so no font counts against another's allowance.
        const auto package = PackageBuilder().page("", {{name, bytes}}).open();
        EXPECT_ERROR(fontOf(*package, name).getFace(), error);
    }
}

TEST(FontPart, IsRefusedOnceThePackagesFontsAreOutOfProportion)
{
    const auto package = PackageBuilder().page("", {{"a.ttf", trueTypeFont()}, {"b.ttf", trueTypeFont()}}).open();
    // Reading the font counts it against the package before the loop below uses up the rest.
    EXPECT_ERROR(fontOf(*package, "a.ttf").readPlainFont(), ERR_NONE);
    while (package->admitFont(100'000)) {
    }
    EXPECT_ERROR(fontOf(*package, "a.ttf").getFace(), ERR_NONE) << "a font counts once";
    // The bytes equal those of a.ttf, yet this part was not counted before and is refused.
    EXPECT_ERROR(fontOf(*package, "b.ttf").getFace(), ERR_ACCESS_FONT_CANNOT_READ);
}

TEST(FontPart, ReplacingChangesFaceHashAndStoredBytesOrNothing)
{
    const std::string dejaVu = fontBytes(kDejaVuSans);
    const auto package =
        PackageBuilder().page("", {{kObfuscated, obfuscated(trueTypeFont())}, {"a.ttf", dejaVu}}).open();
    ZAFontPart& part = fontOf(*package, kObfuscated);
    const std::string dejaVuHash = fontOf(*package, "a.ttf").getContentHash();
    EXPECT_NE(part.getContentHash(), dejaVuHash);

    const ScratchFolder folder;
    // Neither a missing file nor an unreadable font may disturb the face already in place.
    EXPECT_ERROR(part.replaceWithFile(folder.path("absent")), ERR_FILE_CANNOT_READ);
    EXPECT_ERROR(part.replaceWithFile(folder.write("short", "abc")), ERR_ACCESS_FONT_CANNOT_READ);
    EXPECT_EQ(part.getFamilyName(), "Liberation Sans");

    part.replaceWithFile(kDejaVuSans);
    EXPECT_EQ(part.getFamilyName(), "DejaVu Sans");
    // The other part stores its font plain, so equal hashes mean the scrambling does not enter the
    // hash.
    EXPECT_EQ(part.getContentHash(), dejaVuHash);
    EXPECT_TRUE(readZip(saveToZip(*package)).at(kObfuscated) == obfuscated(dejaVu));
}

TEST(FontFace, FindsSymbolsWithAndWithoutThePrivateUseOffset)
{
    // Our PDF subsets are symbol fonts: plain ones have a Macintosh map first, those for PDF/A only a Windows one.
    const uint32_t glyphs[] = {0, 36, 37};
    // Glyph 37 is third in the list and becomes glyph 2 of the subset, reached by code 2 or
    // 0xF002. Code 0x1002 has the same low byte but another offset, and finds nothing.
    const auto source = FontFace::open(trueTypeFont());
    ZolvyPdf::FontBudget budget;
    for (const bool pdfA : {false, true}) {
        const auto font =
            FontFace::open(ZolvyPdf::subsetTrueType(source->freeTypeFace(), glyphs, "", pdfA, budget).value().data);
        EXPECT_EQ(font->glyphFor(0x0002), 2u);
        EXPECT_EQ(font->glyphFor(0xF002), 2u);
        EXPECT_EQ(font->glyphFor(0x1002), 0u);
    }
}

TEST(FontFace, StillDrawsWhenOnlyCairoHoldsIt)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* context = cairo_create(surface);
    // The temporary face is gone after this statement, leaving the context's reference to keep the
    // font usable.
    cairo_set_font_face(context, FontFace::open(trueTypeFont())->drawingFace());
    cairo_set_font_size(context, 2048);

    cairo_text_extents_t extents;
    cairo_text_extents(context, "A", &extents);
    // At size 2048 a font unit is one pixel, so the advance equals the width in font units.
    EXPECT_EQ(extents.x_advance, 1366);
    cairo_destroy(context);
    cairo_surface_destroy(surface);
}

} // namespace
} // namespace ZolvyTest
