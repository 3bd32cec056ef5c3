/*
 * Holds number parsing and printing, conversion between UTF-8, UTF-16 and UTF-32, and MD5 to fixed
 * answers and to the C library. Small tables pin the edge cases, random numbers are compared with
 * what strtod and std::to_string give, and text is converted there and back. The tests share no
 * state, so they can run in any order.
 */
#include "common/Md5.h"
#include "common/Numbers.h"
#include "common/Unicode.h"
#include "support/Expect.h"

#include <cmath>
#include <random>

namespace ZCommon {
namespace {

using namespace std::string_literals;

TEST(Numbers, ReadTheLongestNumberAtTheFront)
{
    const struct {
        std::string_view text;
        std::optional<double> value;
        std::string_view rest;
    } cases[] = {
        {"12.5e1px", 125, "px"},
        {"-.5,1", -0.5, ",1"},
        {"+3.", 3, ""},
        {"1.5.5", 1.5, ".5"},
        {"2e", 2, "e"},
        {"2E-x", 2, "E-x"},
        {"1e999", HUGE_VAL, ""},
        {"-1e999", -HUGE_VAL, ""},
        {"1e-999", 0, ""},
        {"0x10", 0, "x10"},
        {"nan", {}, "nan"},
        {"inf", {}, "inf"},
        {"-", {}, "-"},
        {".", {}, "."},
        {"", {}, ""},
        {"0.12345678901234567890123", 0.12345678901234567890123, ""},
    };
    // The text comes along in each message, because a failure inside the loop would not tell which
    // row it belongs to.
    for (const auto& [text, value, rest] : cases) {
        std::string_view remaining = text;
        // takeDouble moves the view past what it has read, hence the copy. Without a number it
        // returns nothing and leaves the view whole; an exponent without digits stays in the rest,
        // as in "2e".
        EXPECT_EQ(takeDouble(remaining), value) << text;
        EXPECT_EQ(remaining, rest) << text;
    }
    // Reading an integer stops at the point, so neither the fraction nor the exponent counts: the
    // result is -12 and not -12900. Too large a value ends at the limit instead of wrapping round.
    EXPECT_EQ(parseInt(" -12.9e3"), -12);
    EXPECT_EQ(parseInt("99999999999"), INT32_MAX);
}

TEST(Numbers, RoundAsTheCLibraryDoes)
{
    // The fixed seed gives the same numbers in each run, so a failure can be repeated.
    std::mt19937_64 random(1);
    for (int i = 0; i < 20'000; ++i) {
        // Dropping 0 to 63 bits varies the length from one digit to twenty.
        std::string text = std::to_string(random() >> (random() % 64));
        // The index is below the size, so the point may come first but has at least one digit
        // after it.
        text.insert(random() % text.size(), ".");
        const double value = std::strtod(text.c_str(), nullptr);
        ASSERT_EQ(parseDouble(text), value) << text;
        ASSERT_EQ(formatFixed(value), std::to_string(value)) << text;
    }
    // This value has 309 digits before the point, far more than the random ones.
    EXPECT_EQ(formatFixed(-1.7e308), std::to_string(-1.7e308));
}

TEST(Unicode, ConvertsBetweenAllForms)
{
    // Long enough that a pair straddles the blocks in which ASCII is narrowed.
    const std::string utf8 = std::string(63, 'a') + "\xF0\x9F\x98\x80\xC3\xA9\xE2\x82\xAC" + std::string(70, 'z');
    const std::u32string utf32 = std::u32string(63, 'a') + U"\U0001F600\u00E9\u20AC" + std::u32string(70, 'z');
    EXPECT_EQ(utf8ToUtf32(utf8), utf32);
    EXPECT_EQ(utf32ToUtf8(utf32), utf8);

    std::string utf16 = utf8ToUtf16BE(utf8);
    // The 63 letters take 126 bytes, so byte 124 starts the last of them. Then come the surrogate
    // pair, U+00E9 and U+20AC: 2 + 4 + 2 + 2 = 10 bytes.
    EXPECT_EQ(utf16.substr(124, 10), "\0a\xD8\x3D\xDE\x00\x00\xE9\x20\xAC"s);
    EXPECT_EQ(utf16ToUtf8(utf16, ByteOrder::BigEndian), utf8);
    for (size_t i = 0; i < utf16.size(); i += 2)
        std::swap(utf16[i], utf16[i + 1]);
    EXPECT_EQ(utf16ToUtf8(utf16, ByteOrder::LittleEndian), utf8);
}

TEST(Unicode, NarrowsAsciiOnlyWhereEveryUnitIsAscii)
{
    // Each of these has one byte that would pass for ASCII: U+0141 its low byte, U+00E9 its high byte.
    for (const std::string& letter : {"\xC5\x81"s, "\xC3\xA9"s}) {
        for (size_t offset = 0; offset < 40; ++offset) {
            const std::string utf8 = std::string(offset, 'a') + letter + std::string(40, 'z');
            std::string utf16 = utf8ToUtf16BE(utf8);
            ASSERT_EQ(utf16ToUtf8(utf16, ByteOrder::BigEndian), utf8) << offset;
            for (size_t i = 0; i < utf16.size(); i += 2)
                std::swap(utf16[i], utf16[i + 1]);
            ASSERT_EQ(utf16ToUtf8(utf16, ByteOrder::LittleEndian), utf8) << offset;
        }
    }
}

TEST(Unicode, RefusesIllFormedText)
{
    // In order: an overlong zero, a lone continuation byte, a sequence cut short, a wrong second
    // byte, a surrogate, a value above U+10FFFF and a byte that UTF-8 does not use.
    for (const char* utf8 :
         {"\xC0\x80", "\x80", "\xE2\x82", "\xE2\x28\xA1", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xFF"})
        EXPECT_ERROR(utf8ToUtf32(utf8), ERR_CANNOT_CONVERT_TO_UTF8);
    // A low surrogate alone, a high one at the end, a high one before a letter, and half a unit.
    for (const std::string& utf16 : {"\xDC\x00"s, "\xD8\x00"s, "\xD8\x00\x00\x41"s, "\x00"s})
        EXPECT_ERROR(utf16ToUtf8(utf16, ByteOrder::BigEndian), ERR_CANNOT_CONVERT_TO_UTF8);
    EXPECT_ERROR(utf32ToUtf8(std::u32string(1, 0x110000)), ERR_CANNOT_CONVERT_TO_UTF8);
}

TEST(Md5, MatchesKnownDigests)
{
    EXPECT_EQ(md5Of(""), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(md5Of("abc"), "900150983CD24FB0D6963F7D28E17F72");
    // These 56 bytes leave no room in a block of 64 for the padding and the length, so a second
    // block is needed.
    EXPECT_EQ(md5Of("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"), "8215EF0796A20BCAAAE116D3876C664A");
    EXPECT_EQ(md5Of(std::string(1'000'000, 'a')), "7707D6AE4E027C70EEA2A935C2296F21");

    Md5Context whole, pieces;
    whole.append(std::string(100, 'x'));
    // The pieces add up to 100 bytes. The second one fills the first block of 64 exactly.
    for (const size_t size : {1, 63, 36})
        pieces.append(std::string(size, 'x'));
    EXPECT_EQ(pieces.finish(), whole.finish());
}

} // namespace
} // namespace ZCommon
