/*
 * Shrinks PNG and JPEG images that exceed the limits and encodes them again in their own format.
 * resampleImage works out the new size from the image's info and decodes the pixels only if there
 * is something to reduce. resizeImage then takes means in both directions: boxFilterRuns tells
 * which source columns and rows belong to each target pixel, and addRow gathers the rows.
 */
#include "render/images/Resampling.h"

#include "package/ImagePart.h"
#include "render/images/ImageJPG.h"
#include "render/images/ImagePNG.h"

#include <algorithm>
#include <cmath>

namespace ZolvyAccess {
namespace {

/// The source pixels that one target pixel is the mean of. The box filter weighs them alike.
struct Run {
    size_t first = 0;
    uint32_t count = 0;
};

/// For each target pixel, the source pixels whose centres lie within half a target pixel of its centre.
std::vector<Run> boxFilterRuns(int sourceSize, int targetSize)
{
    constexpr double kSupport = 0.5;
    const double scale = static_cast<double>(targetSize) / sourceSize;
    std::vector<Run> runs(targetSize);
    for (int n = 0; n < targetSize; ++n) {
        // The centre in source pixels. From 4 pixels to 2, the centres are 1 and 3, and the runs
        // cover pixels 0 to 1 and 2 to 3.
        const double centre = (n + 0.5) / scale;
        const int last = std::min(static_cast<int>(centre + kSupport / scale), sourceSize - 1);
        // The bounds are rounded, so the distance test decides. Callers divide by the count, and a
        // target larger than its source could leave a run empty.
        for (int j = std::max(static_cast<int>(centre - kSupport / scale), 0); j <= last; ++j)
            if (std::abs((centre - j - 0.5) * scale) <= kSupport && runs[n].count++ == 0)
                runs[n].first = j;
    }
    return runs;
}

/// Adds the horizontal means of one source row to `sums`.
void addRow(const uint8_t* row, const std::vector<Run>& columns, size_t channels, uint32_t* sums)
{
    for (const Run& column : columns) {
        for (size_t channel = 0; channel < channels; ++channel) {
            uint32_t sum = 0;
            for (size_t x = column.first; x < column.first + column.count; ++x)
                sum += row[x * channels + channel];
            *sums++ += sum / column.count;
        }
    }
}

/// The size and resolution that the limits leave an image with; nothing when it stays as it is.
std::optional<ImageInfo> reduce(const ImageInfo& image, const ResampleLimits& limits)
{
    const double resolution = image.resolution.x;
    const double sizeFactor = std::min(image.width / limits.maxWidth, image.height / limits.maxHeight);
    // The smaller ratio is used, so size decides only when both sides exceed their limits.
    // Otherwise density does, judged by the horizontal resolution.
    const double factor = sizeFactor > 1 ? sizeFactor : resolution / limits.density;
    const double newResolution = std::floor(resolution / factor);
    if (factor <= 1 || newResolution < 1)
        return {};
    // Rounding the resolution down shrinks the sides a little beyond the factor. At 75 dots per
    // inch, 20000 pixels against a limit of 10000 give factor 2, resolution 37 and a side of 9866.
    const double ratio = resolution / newResolution;
    const int width = static_cast<int>(image.width / ratio);
    const int height = static_cast<int>(image.height / ratio);
    if (width < 2 || height < 2)
        return {};
    return ImageInfo{width, height, {newResolution, newResolution}, image.colorType};
}

} // namespace

void resizeImage(const Raster& source, Raster& target)
{
    const size_t channels = bytesPerPixel(source.info.colorType);
    const std::vector<Run> columns = boxFilterRuns(source.info.width, target.info.width);
    std::vector<uint32_t> sums(target.rowSize());
    auto written = target.samples.begin();
    for (const Run& rows : boxFilterRuns(source.info.height, target.info.height)) {
        // The sums hold one target row at a time and must restart from zero for each.
        std::ranges::fill(sums, 0);
        for (size_t y = rows.first; y < rows.first + rows.count; ++y)
            addRow(&source.samples[y * source.rowSize()], columns, channels, sums.data());
        for (const uint32_t sum : sums)
            *written++ = static_cast<uint8_t>(sum / rows.count);
    }
}

std::optional<ResampledImage> resampleImage(std::string_view data, const ResampleLimits& limits)
{
    const ImageKind kind = sniffImageFormat(data);
    if (kind != ImageKind::Png && kind != ImageKind::Jpeg)
        return {};
    const bool png = kind == ImageKind::Png;
    const ImageInfo original = png ? readPngInfo(data) : readJpegInfo(data);
    if (original.colorType != ColorType::Rgb && original.colorType != ColorType::Rgba)
        return {};
    const std::optional<ImageInfo> reduced = reduce(original, limits);
    if (!reduced)
        return {};

    Raster target(*reduced);
    resizeImage(png ? readPngRaster(data) : readJpegRaster(data), target);
    // Computed from the final pixel counts, as the sides were cut to whole pixels: 9866 of 20000
    // at 75 gives 36.9975, which covers the same length.
    return ResampledImage{png ? encodePng(target) : encodeJpeg(target),
                          {original.resolution.x * reduced->width / original.width,
                           original.resolution.y * reduced->height / original.height},
                          checkedPixelCount(original.width, original.height)};
}

} // namespace ZolvyAccess
