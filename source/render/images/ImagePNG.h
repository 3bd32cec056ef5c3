#pragma once

#include "render/images/Raster.h"

#include <string>
#include <string_view>

namespace ZolvyAccess {

/// Damaged data is ERR_ACCESS_IMAGE_PNG_ERROR.
class ZAImagePNG : public ZAImageBase {
public:
    explicit ZAImagePNG(std::string_view data);
};

/// The image in its own channels: palettes become RGB, a transparent colour becomes alpha.
Raster readPngRaster(std::string_view data);

/// What readPngRaster would give, from the header alone.
ImageInfo readPngInfo(std::string_view data);

/// A PNG file of any raster but a CMYK one.
std::string encodePng(const Raster& raster);

/// The same of premultiplied pixel words, made in a hurry: a thorough compression of dithered pixels takes minutes.
std::string encodePngQuickly(std::span<const uint32_t> pixels, const ImageInfo& info, bool hasAlpha);

} // namespace ZolvyAccess
