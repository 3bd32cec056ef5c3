#pragma once

#include <string>
#include <string_view>

namespace ZCommon {
class ZProgressReporter;
}

namespace ZolvyAccess {

/// The path of the installed TrueType font of that family and style, or the empty text. The first call lists the
/// system's fonts, and tells `progress` (which may be null) how far it is.
std::string findInstalledFontFile(std::string_view family, std::string_view style,
                                  ZCommon::ZProgressReporter* progress);

/// Whether a lookup has listed the system's fonts and found any.
bool haveInstalledFontList();

} // namespace ZolvyAccess
