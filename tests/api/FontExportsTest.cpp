/*
 * Checks what a font handle tells about its font, how it writes the font to a file, and how
 * installed fonts are found by family and style. The first two tests use fonts packed into a small
 * package, the last one the fonts of the machine, whose list is kept for the whole process.
 */
#include "support/Expect.h"
#include "support/Files.h"
#include "support/Fonts.h"
#include "support/Host.h"
#include "support/PackageBuilder.h"

namespace ZolvyTest {
namespace {

ZOHandle fontOf(OwnedPackage& package, const char* name)
{
    ZOHandle page = package.page();
    return ZOPage_getFont(&page, name);
}

TEST(FontExports, DescribeAnObfuscatedFontAndWriteItPlain)
{
    OwnedPackage package(PackageBuilder().page("", {{kObfuscatedFontName + 1, obfuscated(trueTypeFont())}}).zip());
    ZOHandle font = fontOf(package, kObfuscatedFontName);

    EXPECT_EQ(textFrom(ZOFont_getFileName, &font), "00112233-4455-6677-8899-AABBCCDDEEFF.odttf");
    EXPECT_EQ(textFrom(ZOFont_getFontFamilyName, &font), "Liberation Sans");
    EXPECT_EQ(textFrom(ZOFont_getFontStyleName, &font), "Regular");
    EXPECT_EQ(ZOFont_isRestricted(&font), 0);
    // Empty text counts as covered. One missing character is enough for 0, and so is a byte that
    // is not valid UTF-8.
    for (const auto& [text, covered] : {std::pair{"", 1}, {"Grüße", 1}, {"a一", 0}, {"a\xFF", 0}})
        EXPECT_EQ(ZOFont_hasGlyphsFor(&font, text), covered) << text;

    const ScratchFolder folder;
    ZOFont_writeToFile(&font, folder.path("plain.ttf").c_str());
    EXPECT_TRUE(folder.read("plain.ttf") == trueTypeFont());
    EXPECT_EQ(font.error, ERR_NONE);
    // The folder "absent" does not exist, so the file cannot be created.
    ZOFont_writeToFile(&font, folder.path("absent/plain.ttf").c_str());
    EXPECT_EQ(font.error, ERR_FILE_CANNOT_WRITE);
}

TEST(FontExports, AnUnreadableFontIsAnErrorInTheHandle)
{
    OwnedPackage package(PackageBuilder().page("", {{"a.ttf", "not a font"}}).zip());
    ZOHandle font = fontOf(package, "/a.ttf");
    // Even empty text gives 0 here, unlike with a readable font.
    EXPECT_EQ(ZOFont_hasGlyphsFor(&font, ""), 0);
    EXPECT_EQ(font.error, ERR_ACCESS_FONT_CANNOT_READ);
}

TEST(FontExports, FindInstalledTrueTypeFontsAndListThemOnce)
{
    std::vector<std::pair<int32_t, int32_t>> reports;
    const auto find = [&](const char* family, const char* style) {
        const auto record = [](void* list, int32_t current, int32_t total) {
            static_cast<decltype(reports)*>(list)->emplace_back(current, total);
        };
        // The string starts filled, so an empty result shows that the call cleared it.
        OwnedString path("before");
        ZOUtility_getSuitableFontForFamilyAndStyle(&path, family, style, record, &reports);
        return path.text();
    };

    // The list is the process's, and another test may have run in it.
    const bool listed = ZOUtility_haveCachedFontList();
    EXPECT_EQ(find("Liberation Sans", "Regular"), kLiberationSans);
    EXPECT_EQ(ZOUtility_haveCachedFontList(), 1);
    if (!listed) {
        ASSERT_FALSE(reports.empty());
        EXPECT_EQ(reports.back().first, reports.back().second);
        // There are two reports for each unit of the total: a total of 40 means 80 reports, the
        // last being 40 of 40.
        EXPECT_EQ(std::ssize(reports), 2 * reports.back().second);
    }

    reports.clear();
    // The style is matched with regard to case.
    EXPECT_EQ(find("Liberation Sans", "regular"), "");
    EXPECT_EQ(find("Nimbus Sans", "Regular"), "") << "its outlines are not TrueType";
    // Neither failed search listed the fonts again.
    EXPECT_TRUE(reports.empty());
}

} // namespace
} // namespace ZolvyTest
