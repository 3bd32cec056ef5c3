#pragma once

#include "render/images/Raster.h"

#include <string>
#include <string_view>

namespace ZolvyAccess {

/// Damaged data is ERR_ACCESS_IMAGE_PNG_ERROR, the code that the two formats share.
class ZAImageJPG : public ZAImageBase {
public:
    explicit ZAImageJPG(std::string_view data);
};

/// The header alone, with the colour type of the file's own channels.
ImageInfo readJpegInfo(std::string_view data);

/// The image in its own channels: grey, RGB or CMYK.
Raster readJpegRaster(std::string_view data);

/// A JPEG file, at quality 75, of a grey or RGB raster.
std::string encodeJpeg(const Raster& raster);

} // namespace ZolvyAccess
