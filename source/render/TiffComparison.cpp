/*
 * Compares two decoded TIFF images pixel by pixel and, where images of equal size differ, draws
 * the amount of difference as a picture.
 */
#include "render/TiffComparison.h"

#include "common/Files.h"
#include "platform/FileSystem.h"
#include "render/TiffWriter.h"
#include "render/images/ImageTIFF.h"
#include "render/images/Pixel.h"

#include <vector>

namespace ZolvyAccess {
namespace {

constexpr double kDifferenceResolution = 150;

// Sums the gaps of the four channels, so the result runs from 0 to 4 * 255 = 1020. The larger
// value comes first in each subtraction because unsigned values would wrap.
uint32_t distance(Pixel a, Pixel b)
{
    const auto between = [](uint32_t x, uint32_t y) { return x > y ? x - y : y - x; };
    return between(a.red, b.red) + between(a.green, b.green) + between(a.blue, b.blue) + between(a.alpha, b.alpha);
}

} // namespace

bool compareTiffFiles(const std::string& path, const std::string& referencePath, const std::string& differencePath)
{
    const ZAImageTIFF image(ZCommon::readFile(path));
    const ZAImageTIFF reference(ZCommon::readFile(referencePath));
    // Different sizes return before differencePath is touched.
    if (image.getWidth() != reference.getWidth() || image.getHeight() != reference.getHeight())
        return false;

    const auto pixels = image.getPixels();
    const auto referencePixels = reference.getPixels();
    if (std::ranges::equal(pixels, referencePixels)) {
        ZPlatform::removeFile(differencePath);
        return true;
    }

    // Red stays at 255. Green and blue fall by a quarter of the distance: 40 gives 245, 1020 gives
    // 0, and 1 to 3 round down to 0, which leaves white.
    std::vector<uint8_t> difference(3 * pixels.size(), 255);
    for (size_t i = 0; i < pixels.size(); ++i)
        difference[3 * i + 1] = difference[3 * i + 2] =
            255 - distance(Pixel::fromWord(pixels[i]), Pixel::fromWord(referencePixels[i])) / 4;
    writeTiffFile(differencePath, {.pixels = difference.data(),
                                   .width = static_cast<uint32_t>(image.getWidth()),
                                   .height = static_cast<uint32_t>(image.getHeight()),
                                   .resolution = kDifferenceResolution,
                                   .compressed = false});
    return false;
}

} // namespace ZolvyAccess
