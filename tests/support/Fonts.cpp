/*
 * Loads installed fonts and alters their bytes in memory, to give tests a renamed family or a
 * scrambled font. Neither change alters the length of the data.
 */
#include "support/Fonts.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace ZolvyTest {

std::string fontBytes(const char* path)
{
    const std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error(std::string("the tests need the font ") + path);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return std::move(bytes).str();
}

std::string withFamilyName(std::string font, std::string_view family)
{
    const auto word = [&](size_t at) { return size_t{uint8_t(font[at])} << 8 | uint8_t(font[at + 1]); };
    const size_t entry = font.find("name");
    // Numbers are big-endian; the table's offset stands 8 bytes after its tag.
    const size_t table = word(entry + 8) << 16 | word(entry + 10);
    for (size_t i = 0; i < word(table + 2); ++i) {
        const size_t record = table + 6 + 12 * i;
        // Name ID 1 is the font family.
        if (word(record + 6) != 1)
            continue;
        std::string name;
        for (const char c : family)
            name += word(record) == 1 ? std::string{c} : std::string{'\0', c}; // Macintosh names are not UTF-16
        font.replace(table + word(table + 4) + word(record + 10), name.size(), name);
        // Only the low byte of the length is written: "Ab" gives 2 for Macintosh and 4 for UTF-16.
        font[record + 9] = static_cast<char>(name.size());
    }
    return font;
}

std::string obfuscated(std::string font)
{
    // The key of kObfuscatedFontName, last byte first, runs FF EE ... 00.
    for (size_t i = 0; i < 32; ++i)
        font.at(i) ^= static_cast<char>(0xFF - 0x11 * (i % 16));
    return font;
}

} // namespace ZolvyTest
