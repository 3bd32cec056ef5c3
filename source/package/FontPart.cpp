#include "package/FontPart.h"

#include "common/Files.h"
#include "common/Md5.h"
#include "common/Text.h"
#include "package/Package.h"
#include "package/PartNames.h"

#include <array>
#include <tuple>
#include <utility>

namespace ZolvyAccess {
namespace {

using ObfuscationKey = std::array<uint8_t, 16>;

/// The bytes of the GUID that is the font's file name, last byte first.
ObfuscationKey keyOf(std::string_view fileName)
{
    // Without a dot, rfind gives npos and the whole name is taken.
    std::string digits(fileName.substr(0, fileName.rfind('.')));
    std::erase(digits, '-');

    ObfuscationKey key;
    if (digits.size() != 2 * key.size())
        throw ZAException(ERR_ACCESS_FONT_ILLEGAL_UUID);
    for (size_t i = 0; i < key.size(); ++i) {
        const int high = ZCommon::hexDigitValue(digits[2 * i]), low = ZCommon::hexDigitValue(digits[2 * i + 1]);
        if (high < 0 || low < 0)
            throw ZAException(ERR_ACCESS_FONT_ILLEGAL_UUID);
        // The first pair of digits fills the last byte: a name that starts with 1F gives key[15] =
        // 0x1F.
        key[key.size() - 1 - i] = static_cast<uint8_t>(high << 4 | low);
    }
    return key;
}

std::span<uint8_t> bytesOf(std::string& data)
{
    return {reinterpret_cast<uint8_t*>(data.data()), data.size()};
}

} // namespace

bool ZAFontPart::isObfuscated() const
{
    return isObfuscatedFontName(getName());
}

std::string ZAFontPart::readPlainFont()
{
    // An admitted font is not counted again on later reads, while a refused one asks anew each
    // time.
    admitted_ = admitted_ || getPackage().admitFont(getStoredSize());
    if (!admitted_)
        throw ZAException(ERR_ACCESS_FONT_CANNOT_READ);
    std::string font(getStoredSize(), '\0');
    readData(bytesOf(font));
    if (isObfuscated())
        toggleObfuscation(font);
    return font;
}

void ZAFontPart::replaceWithFile(const std::string& path)
{
    std::string font = ZCommon::readFile(path);
    if (isObfuscated())
        toggleObfuscation(font);
    setData(bytesOf(font));
    face_.reset();
    // Gives the old face's glyph work back: if that was 5, the package's total is changed by -5
    // and the count here restarts at 0. The answer to a negative request is of no interest.
    std::ignore = getPackage().admitGlyph(-std::exchange(glyphWork_, 0));
}

std::string ZAFontPart::computeContentHash()
{
    return ZCommon::md5Of(readPlainFont());
}

void ZAFontPart::toggleObfuscation(std::string& font) const
{
    constexpr size_t kObfuscatedBytes = 32;
    if (font.size() < kObfuscatedBytes)
        throw ZAException(ERR_ACCESS_FONT_CANNOT_READ);
    const ObfuscationKey key = keyOf(getFileName());
    for (size_t i = 0; i < kObfuscatedBytes; ++i)
        font[i] = static_cast<char>(font[i] ^ key[i % key.size()]);
}

} // namespace ZolvyAccess
