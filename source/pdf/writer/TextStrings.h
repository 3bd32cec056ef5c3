#pragma once

#include <string>
#include <string_view>

// The writer is given its texts in UTF-8, and those in pure ASCII already escaped for a literal string. Ill-formed
// UTF-8 fails with ERR_CANNOT_CONVERT_TO_UTF8.

namespace ZolvyPdf {

/// A hexadecimal string of UTF-16, with its brackets.
std::string unicodeString(std::string_view utf8);

/// A literal string of a given ASCII text, a hexadecimal string of any other.
std::string textString(std::string_view given);

/// What a reader finds in the textString of a given text, in UTF-8.
std::string plainText(std::string_view given);

} // namespace ZolvyPdf
