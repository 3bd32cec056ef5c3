#include "render/images/Image.h"

#include "common/Exception.h"
#include "common/Limits.h"
#include "render/images/Pixel.h"

#include <atomic>
#include <cmath>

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
    if (width <= 0 || height <= 0 || width > ZCommon::Limits::kMaxImagePixels / height)
        throw ZAException(ERR_OUT_OF_MEMORY);
    return static_cast<size_t>(width * height);
}

ZAImageBase::~ZAImageBase()
{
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

} // namespace ZolvyAccess
