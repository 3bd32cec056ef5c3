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

void WhiteCanvas::prepare(const ZCommon::Box& box, const ZCommon::Box& covered)
{
    // Pixels left to a paint that did not cover them are made white before anything else can be drawn over them.
    whitenUncovered();
    // The painter's boxes are exact, as it also clips opacity groups to them, so the blocks that they reach suffice;
    // only the blocks wholly under the cover can do without white.
    const double factor = static_cast<double>(factor_);
    const auto blocks = [&](double from, double to, size_t count, bool whole) {
        const auto held = [last = static_cast<double>(count)](double block) {
            return static_cast<size_t>(std::min(last, std::max(0.0, block)));
        };
        from /= factor, to /= factor;
        return whole ? std::pair{held(std::ceil(from)), held(std::floor(to))}
                     : std::pair{held(std::floor(from)), held(std::ceil(to))};
    };
    const auto [top, bottom] = blocks(box.top, box.bottom, prepared_.size(), false);
    const auto [left, right] = blocks(box.left, box.right, outputWidth_, false);
    if (left >= right)
        return;

    const bool hasCover = isCoverPending_ = !covered.isEmpty();
    const auto [coverTop, coverBottom] = blocks(covered.top, covered.bottom, hasCover ? prepared_.size() : 0, true);
    const auto [coverLeft, coverRight] = blocks(covered.left, covered.right, outputWidth_, true);

    for (size_t row = top; row < bottom; ++row) {
        const Span cover = row >= coverTop && row < coverBottom ? Span{coverLeft, coverRight} : Span{};
        Span& span = prepared_[row];
        if (span.begin == span.end) {
            whitenAround(row, left, right, cover);
            span = {left, right};
            continue;
        }
        // A span stays whole, so that it can be read in one go; what lies between the two is whitened too.
        if (left < span.begin)
            whitenAround(row, left, span.begin, cover);
        if (right > span.end)
            whitenAround(row, span.end, right, cover);
        span = {std::min(left, span.begin), std::max(right, span.end)};
    }
}

void WhiteCanvas::confirmCover()
{
    if (isCoverPending_)
        uncovered_.clear();
    isCoverPending_ = false;
}

void WhiteCanvas::whitenUncovered()
{
    for (const auto& [row, span] : uncovered_)
        whiten(row, span.begin, span.end);
    uncovered_.clear();
    isCoverPending_ = false;
}

void WhiteCanvas::whitenAround(size_t row, size_t begin, size_t end, const Span& cover)
{
    const size_t coverBegin = std::clamp(cover.begin, begin, end), coverEnd = std::clamp(cover.end, coverBegin, end);
    whiten(row, begin, coverBegin);
    whiten(row, coverEnd, end);
    if (coverBegin < coverEnd)
        uncovered_.push_back({row, {coverBegin, coverEnd}});
}

void WhiteCanvas::whiten(size_t row, size_t begin, size_t end)
{
    const size_t stride = outputWidth_ * factor_;
    for (size_t line = row * factor_; line < (row + 1) * factor_; ++line)
        std::memset(&pixels_[line * stride + begin * factor_], 0xFF, (end - begin) * factor_ * sizeof(uint32_t));
}

void WhiteCanvas::copyToRgb(uint8_t* rgb)
{
    whitenUncovered();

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
