#include "render/targets/Oversampling.h"

#include <bit>
#include <cstddef>
#include <cstring>

namespace ZolvyAccess {
namespace {

// A blank page spends most of its time here, so four pixels go through at once.
using FourPixels [[gnu::vector_size(16)]] = uint32_t;
using Bytes [[gnu::vector_size(16)]] = uint8_t;

/// Works on single pixels and on vectors alike. Alternate channels have room to be summed side by side.
template <class Pixels>
[[gnu::always_inline]] inline Pixels average(Pixels a, Pixels b, Pixels c, Pixels d)
{
    constexpr uint32_t kRedAndBlue = 0x00FF00FF;
    constexpr uint32_t kGreen = 0x0000FF00;
    const Pixels redAndBlue = (a & kRedAndBlue) + (b & kRedAndBlue) + (c & kRedAndBlue) + (d & kRedAndBlue);
    const Pixels green = (a & kGreen) + (b & kGreen) + (c & kGreen) + (d & kGreen);
    return (redAndBlue >> 2 & kRedAndBlue) | (green >> 2 & kGreen);
}

[[gnu::always_inline]] inline FourPixels load(const uint32_t* words)
{
    FourPixels pixels;
    std::memcpy(&pixels, words, sizeof pixels);
    return pixels;
}

[[gnu::always_inline]] inline FourPixels averageBlocks(const uint32_t* upper, const uint32_t* lower)
{
    const FourPixels a = load(upper), b = load(upper + 4), c = load(lower), d = load(lower + 4);
    return average(__builtin_shufflevector(a, b, 0, 2, 4, 6), __builtin_shufflevector(a, b, 1, 3, 5, 7),
                   __builtin_shufflevector(c, d, 0, 2, 4, 6), __builtin_shufflevector(c, d, 1, 3, 5, 7));
}

template <int Factor>
[[gnu::always_inline]] inline void copyRow(const uint32_t* upper, const uint32_t* lower, uint8_t* rgb, size_t width)
{
    size_t x = 0;
    if constexpr (std::endian::native == std::endian::little) {
        // Each store runs four bytes into the pixels that follow.
        for (; x + 6 <= width; x += 4) {
            const auto bytes =
                std::bit_cast<Bytes>(Factor == 1 ? load(upper + x) : averageBlocks(upper + 2 * x, lower + 2 * x));
            const Bytes packed =
                __builtin_shufflevector(bytes, bytes, 2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, 0, 0, 0, 0);
            std::memcpy(rgb + 3 * x, &packed, sizeof packed);
        }
    }
    for (; x < width; ++x) {
        const uint32_t pixel =
            Factor == 1 ? upper[x] : average(upper[2 * x], upper[2 * x + 1], lower[2 * x], lower[2 * x + 1]);
        rgb[3 * x] = static_cast<uint8_t>(pixel >> 16);
        rgb[3 * x + 1] = static_cast<uint8_t>(pixel >> 8);
        rgb[3 * x + 2] = static_cast<uint8_t>(pixel);
    }
}

[[gnu::always_inline]] inline void copyRow(const uint32_t* words, size_t stride, int factor, uint8_t* rgb, size_t width)
{
    if (factor == 1)
        copyRow<1>(words, words, rgb, width);
    else
        copyRow<2>(words, words + stride, rgb, width);
}

#ifdef __x86_64__
/// The first processors of this family cannot shuffle bytes.
[[gnu::target("ssse3")]] void copyRowWithShuffles(const uint32_t* words, size_t stride, int factor, uint8_t* rgb,
                                                  size_t width)
{
    copyRow(words, stride, factor, rgb, width);
}
#endif

} // namespace

void copyRowToRgb(const uint32_t* words, size_t stride, int factor, uint8_t* rgb, size_t width)
{
#ifdef __x86_64__
    if (__builtin_cpu_supports("ssse3"))
        return copyRowWithShuffles(words, stride, factor, rgb, width);
#endif
    copyRow(words, stride, factor, rgb, width);
}

} // namespace ZolvyAccess
