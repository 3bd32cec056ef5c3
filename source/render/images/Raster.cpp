/*
 * Sizes and allocates the sample buffers of rasters.
 */
#include "render/images/Raster.h"

namespace ZolvyAccess {

size_t bytesPerPixel(ColorType colorType)
{
    // Indexed by the enumerator's value, so it must keep the order of ColorType.
    constexpr size_t kByColorType[] = {1, 2, 3, 3, 4, 4};
    return kByColorType[static_cast<size_t>(colorType)];
}

Raster::Raster(const ImageInfo& info)
    : info(info), samples(checkedPixelCount(info.width, info.height) * bytesPerPixel(info.colorType))
{
}

} // namespace ZolvyAccess
