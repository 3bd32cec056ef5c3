#pragma once

// Strict conversions between Unicode's encoding forms. Ill-formed input fails with ERR_CANNOT_CONVERT_TO_UTF8.

#include <string>
#include <string_view>

namespace ZCommon {

constexpr bool isSurrogate(char32_t codePoint)
{
    return codePoint >= 0xD800 && codePoint <= 0xDFFF;
}

constexpr bool isScalarValue(char32_t codePoint)
{
    return codePoint <= 0x10FFFF && !isSurrogate(codePoint);
}

/// Whether a character of a UTF-8 text begins at the offset, or the text ends there.
constexpr bool isCharacterBoundary(std::string_view utf8, size_t offset)
{
    return offset >= utf8.size() || (utf8[offset] & 0xC0) != 0x80;
}

/// Reads the character at the front of a non-empty UTF-8 text and drops it from the text.
char32_t takeCodePoint(std::string_view& utf8);

void appendUtf8(std::string& utf8, char32_t codePoint);

enum class ByteOrder { LittleEndian, BigEndian };

/// Whether a surrogate without its partner is refused, or encoded like a character. Half a pair at the very end is
/// always refused.
enum class LoneSurrogates { Refuse, Keep };

/// `bytes` holds no byte-order mark.
std::string utf16ToUtf8(std::string_view bytes, ByteOrder order, LoneSurrogates lone = LoneSurrogates::Refuse);
std::string utf32ToUtf8(std::u32string_view codePoints);
std::u32string utf8ToUtf32(std::string_view utf8);
/// Two bytes for each code unit, without a byte-order mark.
std::string utf8ToUtf16BE(std::string_view utf8);

} // namespace ZCommon
