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

std::string obfuscated(std::string font)
{
    // The key of kObfuscatedFontName, last byte first, runs FF EE ... 00.
    for (size_t i = 0; i < 32; ++i)
        font.at(i) ^= static_cast<char>(0xFF - 0x11 * (i % 16));
    return font;
}

} // namespace ZolvyTest
