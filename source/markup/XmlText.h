#pragma once

// Text that markup can hold. The engine stores whatever bytes it is given, but other readers refuse a part that is not
// UTF-8 or that holds a character which XML forbids even as a reference; so text from outside is checked before it is
// written, and the library's own texts (numbers, names it makes) are not.

#include <string_view>

namespace ZolvyAccess {

/// Of the control characters XML takes tab, line feed and carriage return only, and it refuses the two noncharacters
/// at the end of the first plane. UTF-8 carries no surrogates.
constexpr bool isXmlCharacter(char32_t character)
{
    return character >= 0x20 ? character != 0xFFFE && character != 0xFFFF
                             : character == '\t' || character == '\n' || character == '\r';
}

/// Fails with ERR_CANNOT_CONVERT_TO_UTF8 when the text is not UTF-8 or holds a character that XML forbids.
void requireXmlText(std::string_view text);

} // namespace ZolvyAccess
