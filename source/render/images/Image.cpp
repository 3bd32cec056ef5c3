/*
 * Owns the pixels of a decoded image and keeps the process-wide count of the bytes they take. A
 * decoder calls allocate, fills the returned words and then has their alpha examined or
 * premultiplied. A copy over white is made only when asked for and only if some pixel is not
 * opaque. The destructor subtracts what both buffers added.
 */
#include "render/images/Image.h"

#include "common/Exception.h"
#include "common/Limits.h"
#include "render/images/Pixel.h"

#include <atomic>
#include <cmath>
#include <cstring>

namespace ZolvyAccess {
namespace {

std::atomic<size_t> bytesInUse;

bool isUsable(double resolution)
{
    return std::isfinite(resolution) && resolution > 0;
}

} // namespace

Resolution Resolution::fromStated(double x, double y)
{
    if (!isUsable(x) && !isUsable(y))
        return {};
    return {isUsable(x) ? x : y, isUsable(y) ? y : x};
}

size_t checkedPixelCount(int64_t width, int64_t height)
{
    // Dividing the limit, rather than multiplying the sides, cannot overflow, and the sign checks
    // come first so that height is not zero here.
    if (width <= 0 || height <= 0 || width > ZCommon::Limits::kMaxImagePixels / height)
        throw ZAException(ERR_OUT_OF_MEMORY);
    return static_cast<size_t>(width * height);
}

ZAImageBase::~ZAImageBase()
{
    // This also runs when a decoder's constructor throws after allocate, so the count stays right.
    bytesInUse -= getPixels().size_bytes() * (flattened_ ? 2 : 1);
}

size_t ZAImageBase::getBytesInUse()
{
    return bytesInUse;
}

std::span<const uint32_t> ZAImageBase::getFlattenedPixels() const
{
    if (opaque_)
        return getPixels();
    if (!flattened_) {
        flattened_ = std::make_unique_for_overwrite<uint32_t[]>(pixelCount_);
        bytesInUse += getPixels().size_bytes();
        std::ranges::transform(getPixels(), flattened_.get(),
                               [](uint32_t word) { return Pixel::fromWord(word).overWhite().toWord(); });
    }
    return {flattened_.get(), pixelCount_};
}

std::span<uint32_t> ZAImageBase::allocate(const ImageInfo& info)
{
    const size_t count = checkedPixelCount(info.width, info.height);
    // Nothing is counted until this succeeds. Call allocate once per image: a second call would
    // replace the pixels but leave the first ones counted.
    pixels_ = std::make_unique_for_overwrite<uint32_t[]>(count);
    pixelCount_ = count;
    info_ = info;
    bytesInUse += getPixels().size_bytes();
    return {pixels_.get(), count};
}

void ZAImageBase::detectTransparency()
{
    opaque_ = std::ranges::all_of(getPixels(), [](uint32_t word) { return word >> 24 == 255; });
}

void ZAImageBase::premultiply()
{
    detectTransparency();
    // Multiplying by an alpha of 255 changes nothing.
    if (opaque_)
        return;
    // Red and blue are multiplied side by side, each in its own half of a word; each product, at most 255 * 255,
    // is divided by 255 and rounded down as (p + 1 + (p >> 8)) >> 8, which is exact for every such product.
    const auto premultiplied = [](auto words) {
        const auto alpha = words >> 24;
        const auto redAndBlue = (words & 0x00FF00FF) * alpha;
        const auto green = (words >> 8 & 0xFF) * alpha;
        // With alpha 128 and red 200 the product is 25600, and (25600 + 1 + 100) >> 8 gives 100.
        // Green is masked instead of shifted, as its result already sits in its own byte.
        return alpha << 24 | ((redAndBlue + 0x00010001 + (redAndBlue >> 8 & 0x00FF00FF)) >> 8 & 0x00FF00FF) |
               ((green + 1 + (green >> 8)) & 0xFF00);
    };
    using Words [[gnu::vector_size(16)]] = uint32_t;
    const std::span<uint32_t> pixels{pixels_.get(), pixelCount_};
    size_t i = 0;
    for (; i + 4 <= pixels.size(); i += 4) {
        Words words;
        // The pixels need not be aligned for a vector, which memcpy does not mind.
        std::memcpy(&words, &pixels[i], sizeof words);
        words = premultiplied(words);
        std::memcpy(&pixels[i], &words, sizeof words);
    }
    // Up to three pixels remain: of ten, two vectors take eight and this loop two.
    for (; i < pixels.size(); ++i)
        pixels[i] = premultiplied(pixels[i]);
}

} // namespace ZolvyAccess
