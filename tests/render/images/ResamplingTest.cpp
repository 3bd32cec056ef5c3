/*
 * Shrinks images at two levels and checks the numbers. Raw samples go through the box filter into
 * a smaller raster, and whole encoded files go through resampleImage, whose empty result means
 * that the image stays as it is. A reduced file is decoded again in its source's format, so size,
 * resolution and colour are checked on what was really written.
 */
#include "render/images/Resampling.h"

#include "render/images/ImageDecoding.h"
#include "support/Expect.h"
#include "support/Images.h"

using namespace ZolvyAccess;
using namespace ZolvyTest;

namespace {

TEST(Resampling, TheBoxFilterTruncatesAfterEachDirection)
{
    // The top right block tells the roundings apart: its rows give 3 / 2 = 1 and 5 / 2 = 2, then 3
    // / 2 = 1, while a single mean of all four would be 8 / 4 = 2.
    Raster source({4, 4, {}, ColorType::Grey}), target({2, 2, {}, ColorType::Grey});
    source.samples = {0,   0,   1,  2,  //
                      255, 255, 2,  3,  //
                      10,  20,  50, 50, //
                      30,  40,  50, 50};
    resizeImage(source, target);
    EXPECT_THAT(target.samples, testing::ElementsAre(127, 1, 25, 50));
}

TEST(Resampling, OnlyColourImagesBeyondTheLimitsShrink)
{
    // At 300 pixels per inch the picture covers 2/3 by 1/3 inch, so density 100 asks for 66.7 by
    // 33.3 pixels, which is cut to 66 by 33.
    const TestImage picture = quadrantImage(200, 100).withResolution(300, 300);
    const std::string jpeg = jpegFile(picture);
    const struct {
        const char* name;
        std::string file;
        ResampleLimits limits;
        int width = 0; ///< 0 when the image stays
        int height = 0;
    } cases[] = {
        {"JPEG by density", jpeg, {.density = 150}, 100, 50},
        {"PNG by density", pngFile(picture), {.density = 100}, 66, 33},
        {"palette PNG", pngFile(picture, PngLayout::Palette), {.density = 100}, 66, 33},
        {"by size, until one side fits", jpeg, {50, 50}, 100, 50},
        {"size before density", jpeg, {50, 50, 30}, 100, 50},
        {"within the limits", jpeg, {}},
        {"density 0", jpeg, {.density = 0}},
        {"size 0", jpeg, {0, 0}},
        {"too few pixels left", jpeg, {.density = 5}},
        {"grey JPEG", jpegFile(picture, JpegLayout::Grey), {.density = 150}},
        {"CMYK JPEG", jpegFile(picture, JpegLayout::Cmyk), {.density = 150}},
        {"grey PNG", pngFile(picture, PngLayout::Grey), {.density = 150}},
        {"TIFF", tiffFile(picture), {.density = 150}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        const auto reduced = resampleImage(each.file, each.limits);
        ASSERT_EQ(reduced.has_value(), each.width > 0);
        if (!reduced)
            continue;
        const auto image = decodeImage(sniffImageFormat(each.file), reduced->data);
        EXPECT_EQ(image->getWidth(), each.width);
        EXPECT_EQ(image->getHeight(), each.height);
        // The resolution has to follow the truncated size: 66 pixels over 2/3 inch make 99 per
        // inch, not the 100 asked for.
        EXPECT_NEAR(image->getWidth() / reduced->resolution.x, 200 / 300.0, 1e-4) << "covers the same inches";
        // Comparing just the upper four bits of each colour channel leaves room for the losses of
        // JPEG.
        EXPECT_EQ(image->getPixels().back() & 0xFFF0F0F0, 0xFFF0F000) << "still yellow";
    }
}

} // namespace
