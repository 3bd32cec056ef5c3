#pragma once

#include "render/images/Raster.h"

#include <optional>
#include <string>
#include <string_view>

namespace ZolvyAccess {

struct ResampleLimits {
    double maxWidth = 10000;
    double maxHeight = 10000;
    double density = 600; ///< dots per inch
};

/// A reduced image file, and the resolution at which it covers exactly what the original covered.
struct ResampledImage {
    std::string data;
    Resolution resolution;
    size_t originalPixels = 0;
};

/// Reduces an RGB or RGBA PNG or an RGB JPEG that exceeds the limits, keeping its format. Gives nothing for any other
/// image, and where the limits would leave less than two pixels a side or one dot per inch.
std::optional<ResampledImage> resampleImage(std::string_view data, const ResampleLimits& limits);

/// Fills `target` with `source` box-filtered to its size. Both have the same colour type; `target` is not the larger.
void resizeImage(const Raster& source, Raster& target);

} // namespace ZolvyAccess
