#pragma once

#include <string>

namespace ZolvyTest {

// Fonts of Debian's fonts-dejavu-core, fonts-liberation and fonts-urw-base35.
inline constexpr char kDejaVuSans[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr char kDejaVuSansMono[] = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
inline constexpr char kLiberationSans[] = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";
inline constexpr char kLiberationSerif[] = "/usr/share/fonts/truetype/liberation/LiberationSerif-Regular.ttf";
inline constexpr char kNimbusSansCff[] = "/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf";
inline constexpr char kNimbusSansType1[] = "/usr/share/fonts/type1/urw-base35/NimbusSans-Regular.t1";

/// The part name for whose key obfuscated() scrambles a font.
inline constexpr char kObfuscatedFontName[] = "/Resources/00112233-4455-6677-8899-AABBCCDDEEFF.odttf";

/// The bytes of a font file; throws when it is not installed.
std::string fontBytes(const char* path);

inline std::string trueTypeFont()
{
    return fontBytes(kLiberationSans);
}

inline std::string cffFont()
{
    return fontBytes(kNimbusSansCff);
}

inline std::string type1Font()
{
    return fontBytes(kNimbusSansType1);
}

/// A TrueType font under another family name, which is no longer than its own.
std::string withFamilyName(std::string font, std::string_view family);

/// A font as the part kObfuscatedFontName stores it.
std::string obfuscated(std::string font);

} // namespace ZolvyTest
