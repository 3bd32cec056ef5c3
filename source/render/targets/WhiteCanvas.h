#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace ZolvyAccess {

/// White 0xAARRGGBB pixels to draw a page on, `factor` (1 or 2) times the size of the output.
///
/// Clearing and reading them is a good part of drawing a page of text, so rows become white only when they are about
/// to be drawn on, and the others are never touched.
class WhiteCanvas {
public:
    WhiteCanvas(int outputWidth, int outputHeight, int factor);

    uint32_t* pixels() const { return pixels_.get(); }

    /// Must precede any drawing between these heights.
    void prepareRows(double top, double bottom);

    /// Writes the output as red, green and blue bytes; each pixel is the average of its block, rounded down.
    void copyToRgb(uint8_t* rgb) const;

private:
    size_t outputWidth_;
    int factor_;
    size_t pixelsPerOutputRow_;
    std::unique_ptr<uint32_t[]> pixels_;
    std::vector<uint8_t> isPrepared_; ///< by row of the output
};

} // namespace ZolvyAccess
