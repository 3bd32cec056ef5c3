#pragma once

#include "render/images/Image.h"

#include <vector>

namespace ZolvyAccess {

size_t bytesPerPixel(ColorType colorType);

/// Pixels as image files hold them: one byte a channel, alpha not premultiplied, no gap between rows.
struct Raster {
    /// All samples are zero.
    explicit Raster(const ImageInfo& info);

    size_t rowSize() const { return static_cast<size_t>(info.width) * bytesPerPixel(info.colorType); }

    ImageInfo info;
    std::vector<uint8_t> samples;
};

} // namespace ZolvyAccess
