#include "markup/XmlText.h"

#include "common/Exception.h"
#include "common/Unicode.h"

namespace ZolvyAccess {

void requireXmlText(std::string_view text)
{
    while (!text.empty()) {
        // Nearly all of it is ASCII, which needs no decoding.
        const auto lead = static_cast<unsigned char>(text.front());
        char32_t character = lead;
        if (lead < 0x80)
            text.remove_prefix(1);
        else
            character = ZCommon::takeCodePoint(text);
        if (!isXmlCharacter(character))
            throw ZAException(ERR_CANNOT_CONVERT_TO_UTF8);
    }
}

} // namespace ZolvyAccess
