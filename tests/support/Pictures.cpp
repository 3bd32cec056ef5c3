/*
 * Renders pages to RGB pictures, reads and writes them as PNG, and compares them with references
 * from other renderers. The comparison works on averages of small blocks instead of pixels, so
 * slight differences at edges do not count. matchesReference first compares the sizes and then
 * sets a limit on the result of differingShare.
 */
#include "support/Pictures.h"

#include <png.h>

#include <array>
#include <cmath>
#include <stdexcept>

namespace ZolvyTest {
namespace {

constexpr int kBlock = 8;
using Average = std::array<double, 3>;

// Rows are packed at three bytes per pixel and a block starts at a red byte, so i % 3 is the
// channel. The block must lie wholly inside the picture.
Average averageOfBlock(const Picture& picture, int column, int row)
{
    Average average{};
    for (int y = row * kBlock; y < (row + 1) * kBlock; ++y) {
        const uint8_t* bytes = &picture.rgb[(size_t{1} * y * picture.width + column * kBlock) * 3];
        for (int i = 0; i < kBlock * 3; ++i)
            average[i % 3] += bytes[i] / double{kBlock * kBlock};
    }
    return average;
}

// One channel is enough. A black pixel in a white block moves the average by 255 / 64, about 4, so
// 8 of them still pass and 9 do not.
bool differ(const Average& a, const Average& b)
{
    return std::abs(a[0] - b[0]) > 32 || std::abs(a[1] - b[1]) > 32 || std::abs(a[2] - b[2]) > 32;
}

} // namespace

uint32_t Picture::at(int x, int y) const
{
    const size_t index = (size_t{1} * y * width + x) * 3;
    return rgb.at(index) << 16 | rgb.at(index + 1) << 8 | rgb.at(index + 2);
}

Picture renderPage(ZOHandle& page, int width, int height, bool antialias)
{
    Picture picture(width, height);
    ZOPage_renderToImage(&page, picture.rgb.data(), width, height, antialias, 0);
    return picture;
}

Picture readPng(const std::string& path)
{
    png_image image{.version = PNG_IMAGE_VERSION};
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        throw std::runtime_error("cannot read " + path);
    // Set between the two read calls, because PNG_IMAGE_SIZE and the decoding depend on it.
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr))
        throw std::runtime_error("cannot decode " + path);

    // libpng would blend in linear light, which no page renderer does.
    Picture picture(static_cast<int>(image.width), static_cast<int>(image.height));
    // Blends over white in the stored values: black with an alpha of 128 gives 255 - 128 = 127,
    // and an alpha of 0 gives 255. Byte 5 of the RGB data is the blue of pixel 1, byte 6 of the
    // RGBA data.
    for (size_t i = 0; i < picture.rgb.size(); ++i)
        picture.rgb[i] = 255 - (255 - rgba[i / 3 * 4 + i % 3]) * rgba[i / 3 * 4 + 3] / 255;
    return picture;
}

void writePng(const Picture& picture, const std::string& path)
{
    png_image image{.version = PNG_IMAGE_VERSION,
                    .width = static_cast<png_uint_32>(picture.width),
                    .height = static_cast<png_uint_32>(picture.height),
                    .format = PNG_FORMAT_RGB};
    if (!png_image_write_to_file(&image, path.c_str(), 0, picture.rgb.data(), 0, nullptr))
        throw std::runtime_error("cannot write " + path);
}

bool isNear(uint32_t color, uint32_t other, int tolerance)
{
    // Each channel must be within the tolerance by itself. The casts to int keep a negative
    // difference from wrapping.
    for (const int shift : {0, 8, 16}) {
        if (std::abs(static_cast<int>(color >> shift & 0xFF) - static_cast<int>(other >> shift & 0xFF)) > tolerance)
            return false;
    }
    return true;
}

double differingShare(const Picture& picture, const Picture& reference)
{
    int differing = 0;
    int inked = 0;
    // Subtracting 1 leaves at least the last row and column out, where page sizes may be rounded
    // differently: 96 pixels give 95 / 8 = 11 blocks.
    for (int row = 0; row < (std::min(picture.height, reference.height) - 1) / kBlock; ++row) {
        for (int column = 0; column < (std::min(picture.width, reference.width) - 1) / kBlock; ++column) {
            const Average expected = averageOfBlock(reference, column, row);
            differing += differ(averageOfBlock(picture, column, row), expected);
            inked += differ(expected, {255, 255, 255});
        }
    }
    // Measured against the inked blocks of the reference, so blank paper does not dilute the
    // result, and stray ink can push it above 1. If the reference is blank, any difference gives
    // infinity; the test for 0 avoids 0 / 0.
    return differing == 0 ? 0 : differing / static_cast<double>(inked);
}

testing::AssertionResult matchesReference(const Picture& picture, const Picture& reference, double allowed)
{
    // Another renderer may round the page's size the other way.
    if (std::abs(picture.width - reference.width) > 1 || std::abs(picture.height - reference.height) > 1)
        return testing::AssertionFailure() << "the picture is " << picture.width << " x " << picture.height
                                           << ", the reference " << reference.width << " x " << reference.height;
    // A share and not a percentage, so an `allowed` of 0.01 lets one inked block in a hundred
    // differ.
    const double share = differingShare(picture, reference);
    if (share > allowed)
        return testing::AssertionFailure() << share * 100 << "% of the inked blocks differ";
    return testing::AssertionSuccess();
}

} // namespace ZolvyTest
