/*
 * Escapes text by looking up each character in one list and taking its replacement from a second.
 */
#include "pdf/PdfString.h"

#include "common/Text.h"

namespace ZolvyAccess {

std::string escapePdfString(std::string_view text)
{
    // A character and its escape share an index: a newline, at 3, becomes a backslash and n.
    constexpr std::string_view kSpecial = "\\()\n\r\t\b";
    constexpr std::string_view kEscapes = "\\()nrtb";

    if (!ZCommon::isAscii(text))
        return std::string(text);
    std::string escaped;
    for (const char c : text) {
        if (const size_t index = kSpecial.find(c); index != kSpecial.npos)
            escaped += {'\\', kEscapes[index]};
        else
            escaped += c;
    }
    return escaped;
}

} // namespace ZolvyAccess
