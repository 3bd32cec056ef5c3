#include "render/targets/WhiteCanvas.h"

#include <gtest/gtest.h>

#include <vector>

namespace ZolvyTest {
namespace {

using ZCommon::Box;
using ZolvyAccess::WhiteCanvas;

constexpr int kWidth = 8, kHeight = 4, kFactor = 2;
constexpr uint32_t kInk = 0xFF102030;

/// A canvas of 16 x 8 pixels, which held black before it was prepared.
struct Canvas {
    Canvas() { std::fill_n(canvas.pixels(), kWidth * kHeight * kFactor * kFactor, 0xFF000000); }

    /// Puts ink on the pixels of the box, as paint that hides what lies beneath would.
    void paint(const Box& box)
    {
        for (int y = static_cast<int>(box.top); y < box.bottom; ++y)
            for (int x = static_cast<int>(box.left); x < box.right; ++x)
                canvas.pixels()[y * kWidth * kFactor + x] = kInk;
    }

    std::vector<uint8_t> output()
    {
        std::vector<uint8_t> rgb(3 * kWidth * kHeight);
        canvas.copyToRgb(rgb.data());
        return rgb;
    }

    WhiteCanvas canvas{kWidth, kHeight, kFactor};
};

const Box kWhole{0, 0, kHeight* kFactor, kWidth* kFactor};
const Box kCovered{1, 2, 7, 14}; ///< the blocks of rows 1 and 2, columns 1 to 6, and parts of those around them
const Box kOtherCovered{0, 14, 8, 16};

TEST(WhiteCanvas, LeavesCoveredPixelsToThePaintAndWhitensThoseItFailsToCover)
{
    // What white pixels look like, with ink over the covered ones.
    Canvas white;
    white.canvas.prepare(kWhole);
    white.paint(kCovered);
    const std::vector<uint8_t> painted = white.output();
    Canvas blank;
    blank.canvas.prepare(kWhole);
    const std::vector<uint8_t> unpainted = blank.output();
    ASSERT_NE(painted, unpainted);

    Canvas covered;
    covered.canvas.prepare(kWhole, kCovered);
    covered.paint(kCovered);
    covered.canvas.confirmCover();
    EXPECT_EQ(covered.output(), painted);

    Canvas failed;
    failed.canvas.prepare(kWhole, kCovered);
    EXPECT_EQ(failed.output(), unpainted);

    // What a cover that failed left is white before the next paint, which may reach it, and its confirmation confirms
    // nothing else.
    Canvas whiteWithOther;
    whiteWithOther.canvas.prepare(kWhole);
    whiteWithOther.paint(kCovered);
    whiteWithOther.paint(kOtherCovered);
    Canvas afterFailure;
    afterFailure.canvas.prepare(Box{0, 0, 8, 14}, kCovered);
    afterFailure.canvas.prepare(kWhole, kOtherCovered);
    EXPECT_EQ(afterFailure.canvas.pixels()[2 * kWidth * kFactor + 4], 0xFFFFFFFF);
    afterFailure.paint(kCovered);
    afterFailure.paint(kOtherCovered);
    afterFailure.canvas.confirmCover();
    EXPECT_EQ(afterFailure.output(), whiteWithOther.output());
}

} // namespace
} // namespace ZolvyTest
