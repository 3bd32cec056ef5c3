#pragma once

#include "common/Geometry.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace ZolvyAccess {

/// White 0xAARRGGBB pixels to draw a page on, `factor` (1 or 2) times the size of the output.
///
/// Clearing and reading them is a good part of drawing a page of text, so pixels become white only when they are about
/// to be drawn on, and the others are never touched: the output is white there without them.
class WhiteCanvas {
public:
    WhiteCanvas(int outputWidth, int outputHeight, int factor);

    uint32_t* pixels() const { return pixels_.get(); }

    /// Must precede any drawing in the box, which is given in pixels of the canvas.
    void prepare(const ZCommon::Box& box);

    /// Writes the output as red, green and blue bytes; each pixel is the average of its block, rounded down.
    void copyToRgb(uint8_t* rgb) const;

private:
    /// The columns of the output, from `begin` to before `end`, whose blocks are white or drawn on.
    struct Span {
        size_t begin = 0;
        size_t end = 0;
    };

    void whiten(size_t row, size_t begin, size_t end);

    size_t outputWidth_;
    size_t factor_;
    std::unique_ptr<uint32_t[]> pixels_;
    std::vector<Span> prepared_; ///< by row of the output
};

} // namespace ZolvyAccess
