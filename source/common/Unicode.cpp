/*
 * Converts text between UTF-8, UTF-16 and UTF-32, and throws through failConversion when the input
 * is ill-formed. Reading UTF-8 goes through takeCodePoint, which checks a character and shortens
 * the caller's view, so the loops here run until the view is empty. Writing UTF-8 ends in
 * encodeUtf8, which checks nothing: appendUtf8 and utf16ToUtf8 have to decide beforehand whether a
 * value may be encoded.
 */
#include "common/Unicode.h"

#include "common/Exception.h"

#include <bit>
#include <cstring>

namespace ZCommon {
namespace {

constexpr char32_t kHighSurrogates = 0xD800;
constexpr char32_t kLowSurrogates = 0xDC00;
constexpr char32_t kSupplementaryPlanes = 0x10000;

[[noreturn]] void failConversion()
{
    throw ZException(ERR_CANNOT_CONVERT_TO_UTF8, "Unicode Conversion Failed");
}

constexpr size_t utf8Length(char32_t codePoint)
{
    return codePoint < 0x80 ? 1 : codePoint < 0x800 ? 2 : codePoint < kSupplementaryPlanes ? 3 : 4;
}

/// Writes one to four bytes and returns their end.
char* encodeUtf8(char32_t codePoint, char* out)
{
    constexpr unsigned char leadMarks[] = {0x00, 0xC0, 0xE0, 0xF0};
    // U+20AC needs three bytes, so two continuations: 0xE0 | 0x2 gives E2, then the next two
    // groups of six bits give 82 and AC.
    size_t continuations = utf8Length(codePoint) - 1;
    *out++ = static_cast<char>(leadMarks[continuations] | codePoint >> (6 * continuations));
    while (continuations-- > 0)
        *out++ = static_cast<char>(0x80 | (codePoint >> (6 * continuations) & 0x3F));
    return out;
}

} // namespace

char32_t takeCodePoint(std::string_view& utf8)
{
    const auto lead = static_cast<unsigned char>(utf8.front());
    if (lead < 0x80) {
        utf8.remove_prefix(1);
        return lead;
    }

    const auto length = static_cast<size_t>(std::countl_one(lead));
    // The count of leading one bits is the sequence's length. A count of 1 marks a continuation
    // byte, which cannot begin a character, and a length beyond the view means that the text is
    // cut off.
    if (length < 2 || length > 4 || length > utf8.size())
        failConversion();
    char32_t codePoint = lead & (0x7F >> length);
    for (const char continuation : utf8.substr(1, length - 1)) {
        if ((continuation & 0xC0) != 0x80)
            failConversion();
        codePoint = codePoint << 6 | (continuation & 0x3F);
    }
    // Refuses overlong forms: C0 80 decodes to 0, which needs one byte, not two. Surrogates and
    // values above 0x10FFFF fail here as well.
    if (utf8Length(codePoint) != length || !isScalarValue(codePoint))
        failConversion();
    // The view is shortened after the last check, so a failure leaves it as it was.
    utf8.remove_prefix(length);
    return codePoint;
}

void appendUtf8(std::string& utf8, char32_t codePoint)
{
    if (!isScalarValue(codePoint))
        failConversion();
    char bytes[4];
    utf8.append(bytes, encodeUtf8(codePoint, bytes));
}

std::string utf16ToUtf8(std::string_view bytes, ByteOrder order, LoneSurrogates lone)
{
    if (bytes.size() % 2 != 0)
        failConversion();
    const size_t count = bytes.size() / 2;
    // In little-endian order the high byte is the second of each pair, in big-endian order the
    // first. Adding `count` to the condition keeps an empty text's pointer, which may be null,
    // from being moved.
    const auto* high =
        reinterpret_cast<const unsigned char*>(bytes.data()) + (order == ByteOrder::LittleEndian && count);
    const auto* low = reinterpret_cast<const unsigned char*>(bytes.data()) + (order == ByteOrder::BigEndian && count);
    const auto unitAt = [=](size_t i) { return static_cast<char32_t>(high[2 * i] << 8 | low[2 * i]); };

    // Office writes whole pages in UTF-16, nearly all of it ASCII: blocks of that are narrowed at once.
    using Units [[gnu::vector_size(32)]] = uint16_t;
    using Narrowed [[gnu::vector_size(16)]] = uint8_t;
    constexpr size_t kBlock = sizeof(Narrowed);
    const bool swapped = (order == ByteOrder::BigEndian) != (std::endian::native == std::endian::big);
    std::string utf8;
    utf8.reserve(count + count / 16);
    for (size_t i = 0; i < count;) {
        if (count - i >= kBlock) {
            Units units;
            // Copied because the bytes need not be aligned for a vector.
            std::memcpy(&units, bytes.data() + 2 * i, sizeof units);
            if (swapped)
                units = units >> 8 | units << 8;
            // A unit of 0x80 or more leaves a bit set here, so four zero lanes prove that all 16
            // units are ASCII.
            const Units beyondAscii = units & 0xFF80;
            uint64_t lanes[sizeof beyondAscii / sizeof(uint64_t)];
            std::memcpy(lanes, &beyondAscii, sizeof lanes);
            if ((lanes[0] | lanes[1] | lanes[2] | lanes[3]) == 0) {
                const auto narrowed = __builtin_convertvector(units, Narrowed);
                utf8.append(reinterpret_cast<const char*>(&narrowed), kBlock);
                i += kBlock;
                continue;
            }
        }
        // Handles one block unit by unit, then the fast path is tried again. A pair that straddles
        // blockEnd is read whole, leaving i one past it, which is why the loops compare with < and
        // not with !=.
        for (const size_t blockEnd = std::min(count, i + kBlock); i < blockEnd;) {
            char32_t codePoint = unitAt(i++);
            if ((codePoint & 0xFC00) == kHighSurrogates && i < count && (unitAt(i) & 0xFC00) == kLowSurrogates)
                codePoint = kSupplementaryPlanes + ((codePoint & 0x3FF) << 10 | (unitAt(i++) & 0x3FF));
            // A joined pair is at least 0x10000 and cannot match. What does match is a high
            // surrogate as the last unit, and that fails even with LoneSurrogates::Keep.
            const bool isCutPair = (codePoint & ~0x3FFu) == kHighSurrogates && i == count;
            if (isCutPair || (isSurrogate(codePoint) && lone == LoneSurrogates::Refuse))
                failConversion();
            char encoded[4];
            utf8.append(encoded, encodeUtf8(codePoint, encoded));
        }
    }
    return utf8;
}

std::string utf32ToUtf8(std::u32string_view codePoints)
{
    std::string utf8;
    utf8.reserve(codePoints.size());
    for (const char32_t codePoint : codePoints)
        appendUtf8(utf8, codePoint);
    return utf8;
}

std::u32string utf8ToUtf32(std::string_view utf8)
{
    std::u32string codePoints;
    // An upper bound, since a character takes at least one byte.
    codePoints.reserve(utf8.size());
    while (!utf8.empty())
        codePoints += takeCodePoint(utf8);
    return codePoints;
}

std::string utf8ToUtf16BE(std::string_view utf8)
{
    std::string bytes;
    const auto appendUnit = [&](char32_t unit) {
        bytes += static_cast<char>(unit >> 8);
        bytes += static_cast<char>(unit);
    };
    while (!utf8.empty()) {
        const char32_t codePoint = takeCodePoint(utf8);
        if (codePoint < kSupplementaryPlanes) {
            appendUnit(codePoint);
        } else {
            // U+1F600 less 0x10000 is 0xF600; its upper ten bits, 0x3D, give D83D, and the lower
            // ten, 0x200, give DE00. The low unit needs no subtraction, because 0x10000 has no
            // bits among those ten.
            appendUnit(kHighSurrogates | (codePoint - kSupplementaryPlanes) >> 10);
            appendUnit(kLowSurrogates | (codePoint & 0x3FF));
        }
    }
    return bytes;
}

} // namespace ZCommon
