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

    /// Must precede any drawing in the box, which is given in pixels of the canvas. The pixels of `covered` are to be
    /// painted over whatever lies beneath, so they are left as they are; unless confirmCover() follows, they are
    /// whitened at the next prepare() or at the copy.
    void prepare(const ZCommon::Box& box, const ZCommon::Box& covered = {});
    /// The paint that the last prepare() was told of has covered its pixels.
    void confirmCover();

    /// Writes the output as red, green and blue bytes; each pixel is the average of its block, rounded down. Pixels
    /// that paint was to cover, and did not, are white.
    void copyToRgb(uint8_t* rgb);

private:
    /// The columns of the output, from `begin` to before `end`, whose blocks are white or drawn on.
    struct Span {
        size_t begin = 0;
        size_t end = 0;
    };

    struct Strip {
        size_t row;
        Span span;
    };

    void whiten(size_t row, size_t begin, size_t end);
    /// Whitens the columns that the cover leaves out, and remembers those that it takes.
    void whitenAround(size_t row, size_t begin, size_t end, const Span& cover);
    /// Whitens the pixels that were left to a paint that has not covered them.
    void whitenUncovered();

    size_t outputWidth_;
    size_t factor_;
    std::unique_ptr<uint32_t[]> pixels_;
    std::vector<Span> prepared_;   ///< by row of the output
    std::vector<Strip> uncovered_; ///< left unwhitened for paint that has not yet covered them
    bool isCoverPending_ = false;  ///< the last prepare() left pixels to its paint
};

} // namespace ZolvyAccess
