#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ZolvyPdf {

/// A TrueType font's full name as PDF spells it: "Arial Bold Italic" becomes "Arial,BoldItalic".
std::string trueTypeBaseName(std::string_view fullName);

/// The text of a PDF name, without the slash: bytes that a name may not hold become "#" and two hexadecimal digits.
/// It ends at a zero byte, and before the first byte or escape that would make it longer than `maxLength`.
std::string escapeFontName(std::string_view name, size_t maxLength);

} // namespace ZolvyPdf
