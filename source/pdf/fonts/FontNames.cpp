/*
 * Spells font names as PDF names, first by joining family and style, then by escaping bytes.
 */
#include "pdf/fonts/FontNames.h"

namespace ZolvyPdf {

std::string trueTypeBaseName(std::string_view fullName)
{
    std::string name;
    for (size_t i = 0; i < fullName.size(); ++i) {
        const std::string_view rest = fullName.substr(i);
        if (rest.front() != ' ')
            name += rest.front();
        else if (rest.starts_with(" Bold") || (rest.starts_with(" Italic") && (i <= 4 || !name.ends_with("Bold"))))
            name += ',';
    }
    return name;
}

std::string escapeFontName(std::string_view name, size_t maxLength)
{
    constexpr std::string_view kReserved = "#%()/<>[\\]{}";
    constexpr std::string_view kHexDigits = "0123456789ABCDEF";

    std::string escaped;
    for (const char character : name.substr(0, name.find('\0'))) {
        // Unsigned, so that a byte such as 0xE9 yields digits 14 and 9, "#E9", and no negative
        // index.
        const auto byte = static_cast<unsigned char>(character);
        const bool plain = byte > ' ' && byte <= '~' && kReserved.find(character) == std::string_view::npos;
        if (escaped.size() + (plain ? 1 : 3) > maxLength)
            break;
        if (plain)
            escaped += character;
        else
            escaped += {'#', kHexDigits[byte >> 4], kHexDigits[byte & 15]};
    }
    return escaped;
}

} // namespace ZolvyPdf
