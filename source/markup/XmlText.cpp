#include "markup/XmlText.h"

#include "common/Exception.h"
#include "common/Unicode.h"

#include <cstdint>
#include <cstring>

namespace ZolvyAccess {
namespace {

constexpr std::uint64_t kHighBits = 0x8080808080808080;
constexpr std::uint64_t kSpaces = 0x2020202020202020;

/// Whether each of the eight bytes lies from the space to the end of ASCII. A byte below the space borrows its high bit
/// in the subtraction; a borrow that it passes on only marks a block that fails already.
constexpr bool isPrintableAscii(std::uint64_t block)
{
    return (((block - kSpaces) | block) & kHighBits) == 0;
}

} // namespace

void requireXmlText(std::string_view text)
{
    while (!text.empty()) {
        // Nearly all text is printable ASCII, which passes eight bytes at a time.
        std::uint64_t block = 0;
        if (text.size() >= sizeof block) {
            std::memcpy(&block, text.data(), sizeof block);
            if (isPrintableAscii(block)) {
                text.remove_prefix(sizeof block);
                continue;
            }
        }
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
