#include "markup/XmlText.h"
#include "support/Expect.h"

#include <string>

namespace ZolvyTest {
namespace {

using ZolvyAccess::requireXmlText;

/// Each at every place of a longer text, so that it lands in every byte of a block and in the rest behind the blocks.
std::string placed(std::string_view piece, size_t at)
{
    return std::string(at, 'a') + std::string(piece) + std::string(19 - at, '~');
}

TEST(XmlText, TakesTabsLineEndsAndEveryCharacterBeyondTheControls)
{
    for (const char* piece :
         {"\t", "\n", "\r", " ", "\x7F", "\xC2\x80", "\xEF\xBF\xBD", "\xF4\x8F\xBF\xBF", "\xE2\x82\xAC"}) {
        for (size_t at = 0; at < 20; ++at)
            EXPECT_ERROR(requireXmlText(placed(piece, at)), ERR_NONE) << testing::PrintToString(piece) << " at " << at;
    }
}

TEST(XmlText, RefusesControlsNoncharactersAndWhatIsNoUtf8)
{
    const std::string_view pieces[] = {"\x01",     "\x1F",         {"\0", 1},      "\x80",         "\xC3",
                                       "\xC0\xBC", "\xED\xA0\x80", "\xEF\xBF\xBE", "\xEF\xBF\xBF", "\xF4\x90\x80\x80",
                                       "\xFF"};
    for (const std::string_view piece : pieces) {
        for (size_t at = 0; at < 20; ++at)
            EXPECT_ERROR(requireXmlText(placed(piece, at)), ERR_CANNOT_CONVERT_TO_UTF8)
                << testing::PrintToString(piece) << " at " << at;
    }
    EXPECT_ERROR(requireXmlText("\xC3"), ERR_CANNOT_CONVERT_TO_UTF8) << "cut short at the very end";
}

} // namespace
} // namespace ZolvyTest
