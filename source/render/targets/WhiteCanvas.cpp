#include "render/targets/WhiteCanvas.h"

#include "render/targets/Oversampling.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace ZolvyAccess {

WhiteCanvas::WhiteCanvas(int outputWidth, int outputHeight, int factor)
    : outputWidth_(static_cast<size_t>(outputWidth)), factor_(static_cast<size_t>(factor)),
      pixels_(std::make_unique_for_overwrite<uint32_t[]>(outputWidth_ * factor_ * factor_ * outputHeight)),
      prepared_(static_cast<size_t>(outputHeight))
{
}

void WhiteCanvas::prepare(const ZCommon::Box& box)
{
    // The painter's boxes are exact, as it also clips opacity groups to them, so the blocks that they reach suffice.
    const auto blocks = [&](double from, double to, size_t count) {
        const double factor = static_cast<double>(factor_), last = static_cast<double>(count);
        return std::pair{static_cast<size_t>(std::min(last, std::max(0.0, std::floor(from / factor)))),
                         static_cast<size_t>(std::min(last, std::max(0.0, std::ceil(to / factor))))};
    };
    const auto [top, bottom] = blocks(box.top, box.bottom, prepared_.size());
    const auto [left, right] = blocks(box.left, box.right, outputWidth_);
    if (left >= right)
        return;
    for (size_t row = top; row < bottom; ++row) {
        Span& span = prepared_[row];
        if (span.begin == span.end) {
            whiten(row, left, right);
            span = {left, right};
            continue;
        }
        // A span stays whole, so that it can be read in one go; what lies between the two is whitened too.
        if (left < span.begin)
            whiten(row, left, span.begin);
        if (right > span.end)
            whiten(row, span.end, right);
        span = {std::min(left, span.begin), std::max(right, span.end)};
    }
}

void WhiteCanvas::whiten(size_t row, size_t begin, size_t end)
{
    const size_t stride = outputWidth_ * factor_;
    for (size_t line = row * factor_; line < (row + 1) * factor_; ++line)
        std::memset(&pixels_[line * stride + begin * factor_], 0xFF, (end - begin) * factor_ * sizeof(uint32_t));
}

void WhiteCanvas::copyToRgb(uint8_t* rgb) const
{
    // The white between one span and the next runs on over the ends of rows, and is filled in one go: a page has
    // wide margins, and filling them row by row takes as long as copying what was drawn.
    const size_t stride = outputWidth_ * factor_;
    uint8_t* white = rgb;
    for (size_t row = 0; row < prepared_.size(); ++row, rgb += 3 * outputWidth_) {
        const auto [begin, end] = prepared_[row];
        if (begin == end)
            continue;
        std::memset(white, 0xFF, static_cast<size_t>(rgb + 3 * begin - white));
        copyRowToRgb(&pixels_[row * factor_ * stride + begin * factor_], stride, static_cast<int>(factor_),
                     rgb + 3 * begin, end - begin);
        white = rgb + 3 * end;
    }
    std::memset(white, 0xFF, static_cast<size_t>(rgb - white));
}

} // namespace ZolvyAccess
