#include "render/targets/WhiteCanvas.h"

#include "render/targets/Oversampling.h"

#include <algorithm>
#include <cstring>

namespace ZolvyAccess {

WhiteCanvas::WhiteCanvas(int outputWidth, int outputHeight, int factor)
    : outputWidth_(static_cast<size_t>(outputWidth)), factor_(factor),
      pixelsPerOutputRow_(outputWidth_ * factor * factor),
      pixels_(std::make_unique_for_overwrite<uint32_t[]>(pixelsPerOutputRow_ * outputHeight)), isPrepared_(outputHeight)
{
}

void WhiteCanvas::prepareRows(double top, double bottom)
{
    const auto rowAt = [&](double y) {
        return static_cast<size_t>(std::clamp(y, 0.0, static_cast<double>(isPrepared_.size())));
    };
    // One row more on either side allows for rounding.
    for (size_t row = rowAt(top / factor_ - 1), end = rowAt(bottom / factor_ + 2); row < end; ++row) {
        if (!isPrepared_[row]) {
            std::memset(&pixels_[row * pixelsPerOutputRow_], 0xFF, pixelsPerOutputRow_ * sizeof(uint32_t));
            isPrepared_[row] = true;
        }
    }
}

void WhiteCanvas::copyToRgb(uint8_t* rgb) const
{
    for (size_t row = 0; row < isPrepared_.size(); ++row, rgb += 3 * outputWidth_) {
        if (isPrepared_[row])
            copyRowToRgb(&pixels_[row * pixelsPerOutputRow_], factor_, rgb, outputWidth_);
        else
            std::memset(rgb, 0xFF, 3 * outputWidth_);
    }
}

} // namespace ZolvyAccess
