#pragma once

#include "render/images/Image.h"

#include <optional>
#include <string_view>

namespace ZolvyAccess {

/// The resolution in the data of an APP1 marker, when it is Exif and states both axes.
std::optional<Resolution> readExifResolution(std::string_view marker);

/// The last resolution resource in the data of an APP13 marker.
std::optional<Resolution> readPhotoshopResolution(std::string_view marker);

} // namespace ZolvyAccess
