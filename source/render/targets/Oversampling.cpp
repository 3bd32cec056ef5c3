#include "render/targets/Oversampling.h"

#include <bit>
#include <cstddef>
#include <cstring>

#ifdef __x86_64__
#include <immintrin.h>
#endif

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

// Eight pixels at a time. Shuffles of wide vectors stay within their halves, which the code below works with.
[[gnu::target("avx2")]] inline __m256 loadEight(const uint32_t* words)
{
    return _mm256_loadu_ps(reinterpret_cast<const float*>(words));
}

/// Adds up each pair of pixels of a row, its alternate channels side by side as in `average`. Within each half of the
/// sums: two pairs from `first`, then two from `second`.
[[gnu::target("avx2")]] inline void addPairs(const uint32_t* row, __m256i& redAndBlueSum, __m256i& greenSum)
{
    const __m256i redAndBlue = _mm256_set1_epi32(0x00FF00FF), green = _mm256_set1_epi32(0x0000FF00);
    const __m256 first = loadEight(row), second = loadEight(row + 8);
    const __m256i left = _mm256_castps_si256(_mm256_shuffle_ps(first, second, 0x88));
    const __m256i right = _mm256_castps_si256(_mm256_shuffle_ps(first, second, 0xDD));
    redAndBlueSum = _mm256_add_epi32(
        redAndBlueSum, _mm256_add_epi32(_mm256_and_si256(left, redAndBlue), _mm256_and_si256(right, redAndBlue)));
    greenSum =
        _mm256_add_epi32(greenSum, _mm256_add_epi32(_mm256_and_si256(left, green), _mm256_and_si256(right, green)));
}

[[gnu::target("avx2")]] inline __m256i averageEightBlocks(const uint32_t* upper, const uint32_t* lower)
{
    __m256i redAndBlueSum = _mm256_setzero_si256(), greenSum = _mm256_setzero_si256();
    addPairs(upper, redAndBlueSum, greenSum);
    addPairs(lower, redAndBlueSum, greenSum);
    const __m256i mean =
        _mm256_or_si256(_mm256_and_si256(_mm256_srli_epi32(redAndBlueSum, 2), _mm256_set1_epi32(0x00FF00FF)),
                        _mm256_and_si256(_mm256_srli_epi32(greenSum, 2), _mm256_set1_epi32(0x0000FF00)));
    // The blocks come as 0 1 4 5 | 2 3 6 7, and the middle quarters trade places.
    return _mm256_permute4x64_epi64(mean, 0xD8);
}

/// Copies pixels while there is room for the stores, each of which runs four bytes past its pixels, and returns how
/// many it copied.
template <int Factor>
[[gnu::target("avx2")]] size_t copyEights(const uint32_t* upper, const uint32_t* lower, uint8_t* rgb, size_t width)
{
    const __m256i packing = _mm256_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1, //
                                             2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1);
    size_t x = 0;
    for (; x + 10 <= width; x += 8) {
        const __m256i pixels =
            Factor == 1 ? _mm256_castps_si256(loadEight(upper + x)) : averageEightBlocks(upper + 2 * x, lower + 2 * x);
        const __m256i bytes = _mm256_shuffle_epi8(pixels, packing);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(rgb + 3 * x), _mm256_castsi256_si128(bytes));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(rgb + 3 * x + 12), _mm256_extracti128_si256(bytes, 1));
    }
    return x;
}
#endif

} // namespace

void copyRowToRgb(const uint32_t* words, size_t stride, int factor, uint8_t* rgb, size_t width)
{
#ifdef __x86_64__
    if (__builtin_cpu_supports("avx2")) {
        const size_t done =
            factor == 1 ? copyEights<1>(words, words, rgb, width) : copyEights<2>(words, words + stride, rgb, width);
        words += done * static_cast<size_t>(factor);
        rgb += 3 * done;
        width -= done;
    }
    if (__builtin_cpu_supports("ssse3"))
        return copyRowWithShuffles(words, stride, factor, rgb, width);
#endif
    copyRow(words, stride, factor, rgb, width);
}

} // namespace ZolvyAccess
