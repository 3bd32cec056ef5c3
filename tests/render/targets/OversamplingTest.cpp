#include "render/targets/Oversampling.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace ZolvyTest {
namespace {

/// A pixel of the output as its definition has it: each channel the mean of its block, rounded down.
std::vector<uint8_t> expectedRow(const std::vector<uint32_t>& words, size_t stride, int factor, size_t width)
{
    std::vector<uint8_t> rgb;
    for (size_t x = 0; x < width; ++x) {
        for (const int shift : {16, 8, 0}) {
            unsigned sum = 0;
            for (int dy = 0; dy < factor; ++dy)
                for (int dx = 0; dx < factor; ++dx)
                    sum += words[dy * stride + factor * x + dx] >> shift & 0xFF;
            rgb.push_back(static_cast<uint8_t>(sum / (factor * factor)));
        }
    }
    return rgb;
}

// The copy goes by several pixels at a time, with shorter steps at the end of a row; every width has its own mix.
TEST(Oversampling, EveryWidthCopiesEachPixelAndNothingBeyond)
{
    std::mt19937 random(7);
    for (const int factor : {1, 2}) {
        for (size_t width = 0; width <= 40; ++width) {
            const size_t stride = width * factor + 3;
            std::vector<uint32_t> words(stride * factor);
            for (uint32_t& word : words)
                word = random() | 0xFF000000;
            // The extremes, where a sum of channels would spill into its neighbour.
            if (width > 0)
                for (int dy = 0; dy < factor; ++dy)
                    words[dy * stride] = 0xFFFFFFFF, words[dy * stride + factor * (width - 1)] = 0xFF000000;

            constexpr uint8_t kUntouched = 0x5A;
            std::vector<uint8_t> rgb(3 * width + 16, kUntouched);
            ZolvyAccess::copyRowToRgb(words.data(), stride, factor, rgb.data(), width);
            const std::vector<uint8_t> drawn(rgb.begin(), rgb.begin() + 3 * width),
                after(rgb.begin() + 3 * width, rgb.end());
            EXPECT_EQ(drawn, expectedRow(words, stride, factor, width)) << "factor " << factor << ", width " << width;
            EXPECT_EQ(after, std::vector<uint8_t>(16, kUntouched)) << "factor " << factor << ", width " << width;
        }
    }
}

} // namespace
} // namespace ZolvyTest
