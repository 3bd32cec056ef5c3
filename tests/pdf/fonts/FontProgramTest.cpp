/*
 * Builds small embeddable fonts out of whole ones and reopens them through FreeType, comparing
 * format, widths and outline points with the source font. The same builders are then given glyphs
 * the font lacks, falsified tables, randomly changed bytes and a budget that runs out. There
 * subsetTrueType answers with an empty optional, while buildCff ends in an error code. Glyphs are
 * renumbered by their place in the list that asked for them, and the comparisons rest on that. The
 * last two tests cover the spelling of font names and the character codes of the standard fonts.
 */
#include "pdf/fonts/FontProgram.h"

#include "pdf/fonts/FontBytes.h"
#include "pdf/fonts/FontNames.h"
#include "pdf/fonts/OutlineReader.h"
#include "pdf/fonts/Standard14.h"
#include "render/fonts/FontFace.h"
#include "support/Expect.h"
#include "support/Fonts.h"

#include FT_FONT_FORMATS_H

#include <random>

namespace ZolvyTest {
namespace {

using namespace ZolvyPdf;
using ZolvyAccess::FontFace;

/// In no order, with a blank glyph and, in TrueType fonts, composite ones.
std::vector<uint32_t> sampleGlyphs(FontFace& font)
{
    // A subset numbers its glyphs by their place in this list, so the missing glyph comes first
    // and keeps number 0. In the subset g is 1, é is 2, @ is 5 and ¼ is 7.
    std::vector<uint32_t> glyphs{0};
    for (const char32_t character : std::u32string_view(U"géÅ @e¼"))
        glyphs.push_back(font.glyphFor(character));
    return glyphs;
}

std::vector<ZCommon::Point> pointsOf(const FontFace& font, size_t glyph)
{
    // A budget of its own keeps this measuring from using up the one under test.
    FontBudget budget;
    OutlineReader reader(font.freeTypeFace(), budget);
    std::vector<ZCommon::Point> points;
    for (const OutlineStep& step : reader.read(static_cast<uint32_t>(glyph)))
        points.insert(points.end(), step.usedPoints().begin(), step.usedPoints().end());
    return points;
}

size_t tableOffset(std::string_view font, std::string_view tag)
{
    // A directory entry holds tag, checksum, offset and length, four bytes each, so the offset is
    // 8 bytes after the tag and the length 12. The directory opens the file, so the first match is
    // the entry.
    return FontReader(font).uint32(font.find(tag) + 8);
}

TEST(FontProgram, FreeTypeFindsTheSameGlyphsInASubset)
{
    using Build = FontProgram (*)(FT_Face, GlyphList, std::string, FontBudget&);
    // Brings subsetTrueType to the signature shared by the other two builders. If it declines,
    // value() throws and the test fails.
    const Build trueType = [](FT_Face face, GlyphList glyphs, std::string name, FontBudget& budget) {
        return subsetTrueType(face, glyphs, name, false, budget).value();
    };
    const struct {
        const char* path;
        Build build;
        const char* format;
        double tolerance; // thousandths of the em
    } cases[] = {
        {kLiberationSans, trueType, "TrueType", 0}, {kDejaVuSans, trueType, "TrueType", 0},
        {kDejaVuSansMono, trueType, "TrueType", 0}, {kNimbusSansCff, buildCff, "CFF", 0},
        {kDejaVuSans, buildCff, "CFF", 1.05},       {kNimbusSansType1, buildType1, "Type 1", 0},
    };
    for (const auto& [path, build, format, tolerance] : cases) {
        SCOPED_TRACE(std::string(path) + " as " + format);
        const auto original = FontFace::open(fontBytes(path));
        const std::vector<uint32_t> glyphs = sampleGlyphs(*original);
        FontBudget budget;
        const FontProgram program = build(original->freeTypeFace(), glyphs, "Sample", budget);
        EXPECT_LT(program.data.size(), fontBytes(path).size() / 10);

        const auto subset = FontFace::open(program.data);
        EXPECT_STREQ(FT_Get_Font_Format(subset->freeTypeFace()), format);
        for (size_t i = 0; i < glyphs.size(); ++i) {
            const double width = 1000 * original->advance(glyphs[i]) / original->unitsPerEm();
            // The bound just under 1 lets a width be rounded either way to a whole number: 277.8
            // may be listed as 277 or 278, but not as 279.
            EXPECT_NEAR(program.widths.at(i), width, 0.999);
            EXPECT_NEAR(1000 * subset->advance(static_cast<uint32_t>(i)) / subset->unitsPerEm(), width, tolerance);

            const auto expected = pointsOf(*original, glyphs[i]), found = pointsOf(*subset, i);
            // The loop below indexes both lists by the same p, so unequal lengths must end the
            // test here.
            ASSERT_EQ(found.size(), expected.size()) << "glyph " << i;
            for (size_t p = 0; p < found.size(); ++p) {
                ASSERT_NEAR(found[p].x, expected[p].x, tolerance) << "glyph " << i;
                ASSERT_NEAR(found[p].y, expected[p].y, tolerance) << "glyph " << i;
            }
        }
    }
}

TEST(FontProgram, ATrueTypeSubsetHasItsChecksumAndCharacterMaps)
{
    FontBudget budget;
    const auto font = FontFace::open(trueTypeFont());
    for (const bool pdfA : {false, true}) {
        const std::string data =
            subsetTrueType(font->freeTypeFace(), sampleGlyphs(*font), "", pdfA, budget).value().data;
        uint32_t sum = 0;
        // The head table carries an adjustment chosen so that all four-byte words of the file,
        // added with wraparound, give this fixed sum. A table changed after the adjustment was
        // computed would break it.
        for (size_t offset = 0; offset < data.size(); offset += 4)
            sum += FontReader(data).uint32(offset);
        EXPECT_EQ(sum, 0xB1B0AFBA);

        const auto subset = FontFace::open(data);
        const FT_Face face = subset->freeTypeFace();
        ASSERT_EQ(face->num_charmaps, pdfA ? 1 : 2);
        for (const FT_CharMap map : std::span(face->charmaps, pdfA ? 1 : 2)) {
            FT_Set_Charmap(face, map);
            // A Windows symbol map places code 5 at 0xF000 + 5, while the other map takes the code
            // as it is. Both must lead to glyph 5, since codes equal the new glyph numbers.
            EXPECT_EQ(FT_Get_Char_Index(face, map->platform_id == 3 ? 0xF005 : 5), 5u);
        }
    }
}

TEST(FontProgram, TrueTypeTablesThatLieAreDeclined)
{
    FontBudget budget;
    const std::string sound = fontBytes(kDejaVuSans); // its "loca" has four-byte entries
    const size_t loca = tableOffset(sound, "loca"), glyfLength = FontReader(sound).uint32(sound.find("glyf") + 12);
    // Glyph n runs from entry n of "loca" to entry n + 1. The offsets {100, 50} therefore make
    // glyph 36 start at 100 and end at 50. In the last case 36 and 38 both span the whole table;
    // 37, which runs backwards between them, is not asked for.
    const struct {
        const char* what;
        std::vector<size_t> offsets; // of the glyphs from 36 on
        std::vector<uint32_t> glyphs;
    } cases[] = {
        {"a glyph that the font lacks", {}, {0, 60000}},
        {"a glyph that ends before it starts", {100, 50}, {0, 36}},
        {"a glyph that ends after the table", {0, glyfLength + 4}, {0, 36}},
        {"glyphs that each claim the whole table", {0, glyfLength, 0, glyfLength}, {0, 36, 38}},
    };
    for (const auto& [what, offsets, glyphs] : cases) {
        std::string bytes = sound;
        for (size_t i = 0; i < offsets.size(); ++i)
            putNumber<4>(bytes, loca + 4 * (36 + i), offsets[i]);
        EXPECT_FALSE(subsetTrueType(FontFace::open(bytes)->freeTypeFace(), glyphs, "", false, budget)) << what;
    }
}

TEST(FontProgram, RandomDamageNeverYieldsAFontThatCannotBeOpened)
{
    FontBudget budget;
    // A subset is a font small enough for the damage to hit what matters.
    const auto original = FontFace::open(trueTypeFont());
    const std::string sound =
        subsetTrueType(original->freeTypeFace(), sampleGlyphs(*original), "", false, budget).value().data;
    // Numbers within the subset: ¼, é, Å and g, in another order than before.
    const uint32_t glyphs[] = {0, 7, 2, 3, 1};

    // The fixed seed gives the same 500 damaged fonts on every run, so a round number in a failure
    // can be reproduced.
    std::mt19937 random(1);
    int accepted = 0, declined = 0;
    for (int round = 0; round < 500; ++round) {
        std::string bytes = sound;
        for (int i = 0; i < 20; ++i)
            bytes[random() % bytes.size()] = static_cast<char>(random());
        std::shared_ptr<FontFace> font;
        if (ZCommon::errorOf([&] { font = FontFace::open(bytes); }) != ERR_NONE)
            continue;
        // An empty result means the tables cannot be copied. The outlines are then redrawn as CFF
        // from what FreeType reads, and that font has to open too.
        const std::optional<FontProgram> program = subsetTrueType(font->freeTypeFace(), glyphs, "", false, budget);
        ++(program ? accepted : declined);
        const std::string data =
            program ? program->data : buildCff(font->freeTypeFace(), glyphs, "Sample", budget).data;
        EXPECT_ERROR(FontFace::open(data), ERR_NONE) << ", round " << round;
    }
    // Without these two counts the test could pass while hardly entering one of the branches.
    EXPECT_GT(accepted, 20);
    EXPECT_GT(declined, 20);
}

TEST(FontProgram, FontsShareOneBudget)
{
    const auto font = FontFace::open(cffFont());
    const uint32_t glyphs[] = {font->glyphFor(' '), font->glyphFor('g')};
    // The space has no points, so each font built costs the points of one g. The first two builds
    // use up the allowance and the third overflows it.
    FontBudget budget{.copiedBytes = 1000, .points = 2 * pointsOf(*font, glyphs[1]).size()};
    EXPECT_ERROR(buildCff(font->freeTypeFace(), glyphs, "A", budget), ERR_NONE);
    EXPECT_ERROR(buildType1(font->freeTypeFace(), glyphs, "B", budget), ERR_NONE);
    EXPECT_ERROR(buildCff(font->freeTypeFace(), glyphs, "C", budget), ERR_INTERNAL_OVERFLOW);
    EXPECT_FALSE(subsetTrueType(FontFace::open(trueTypeFont())->freeTypeFace(), glyphs, "D", false, budget));
}

TEST(FontNames, AreSpelledAndEscapedForPdf)
{
    // A style word becomes a suffix after a comma only when a family name precedes it, so "Bold
    // Italic" keeps Bold as its family. Spaces vanish, but a tab is escaped like a delimiter or a
    // byte above ASCII.
    const std::pair<const char*, const char*> cases[] = {
        {"Arial Bold", "Arial,Bold"},
        {"Arial Italic", "Arial,Italic"},
        {"Arial Bold Italic", "Arial,BoldItalic"},
        {"Bold Italic", "Bold,Italic"},
        {"Times New Roman", "TimesNewRoman"},
        {"A/B (C)", "A#2FB#28C#29"},
        {"<[{%#\t\xE9", "#3C#5B#7B#25#23#09#E9"},
    };
    for (const auto& [fullName, expected] : cases)
        EXPECT_EQ(escapeFontName(trueTypeBaseName(fullName), 255), expected);
    // In full this would be ab#2Fc. Four characters would end inside the escape, at ab#2, so the
    // name stops before it.
    EXPECT_EQ(escapeFontName("ab/c", 4), "ab") << "an escape is never cut";
}

TEST(Standard14, EncodesWhatTheFontsHave)
{
    // The Greek mu takes code 0xB5, and the micro sign U+00B5 is refused. U+10041 guards against
    // cutting to 16 bits, which would leave 0x41, the letter A. In the dingbats U+27BE has code
    // 0xFE; counting back gives U+27B0 the code 0xF0, which must be refused.
    const struct {
        Base14FontKind kind;
        char32_t character;
        int code;
    } cases[] = {
        {BASE14_TEXT, U'~', 0x7E},
        {BASE14_TEXT, U'‰', 0x89},
        {BASE14_TEXT, U'‹', 0x8B},
        {BASE14_TEXT, 0x3BC, 0xB5},
        {BASE14_TEXT, 0xB5, -1},
        {BASE14_TEXT, 0xA0, -1},
        {BASE14_TEXT, 0, -1},
        {BASE14_TEXT, 0x10041, -1},
        {BASE14_SYMBOL, U'μ', 0x6D},
        {BASE14_SYMBOL, 0xF8FE, 0xFE},
        {BASE14_SYMBOL, U'a', -1},
        {BASE14_ZAPF_DINGBATS, U'★', 0x48},
        {BASE14_ZAPF_DINGBATS, 0x27B0, -1},
        {BASE14_ZAPF_DINGBATS, U'➾', 0xFE},
    };
    for (const auto& [kind, character, code] : cases)
        EXPECT_EQ(standard14Code(kind, character), code) << kind << " U+" << std::hex << uint32_t{character};
}

} // namespace
} // namespace ZolvyTest
