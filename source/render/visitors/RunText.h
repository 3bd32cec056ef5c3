#pragma once

// The text of a Glyphs element as its reader sees it: references decoded, and without the "{}" that escapes a text
// which begins with a brace.

#include <optional>
#include <string>
#include <string_view>

namespace ZolvyAccess {

class ZAXGlyphs;

/// Nothing when the element has no UnicodeString.
std::optional<std::string> readRunText(const ZAXGlyphs& glyphs);

/// Also empties the Indices, which describe the old text. A text that is not UTF-8, or that holds a character which XML
/// forbids, fails with ERR_CANNOT_CONVERT_TO_UTF8 and changes nothing.
void writeRunText(const ZAXGlyphs& glyphs, std::string_view text);

/// The offset of the first match from `start` on, or npos. ASCII letters match in either case, and a match begins and
/// ends between characters. `search` is not empty.
std::size_t findInRunText(std::string_view text, std::string_view search, std::size_t start = 0);

} // namespace ZolvyAccess
