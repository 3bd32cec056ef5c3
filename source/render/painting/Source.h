#pragma once

#include "drawing/CairoRef.h"
#include "drawing/Color.h"
#include "render/geometry/Measures.h"

namespace ZolvyAccess {

/// Red, green, blue and alpha, and the inks of a four-channel colour.
using RenderColor = ZolvyDrawing::DrawingColor;

inline RenderColor faded(RenderColor color, double opacity)
{
    color.alpha *= opacity;
    return color;
}

/// What a shape is painted with: a pattern laid out in device space, or else a colour.
struct Source {
    RenderColor color;
    ZolvyDrawing::PatternRef pattern;
    double workPerPixel = 0; ///< of the pattern

    bool isClear() const { return !pattern && color.alpha <= 0; }

    /// Takes over a pattern that has just been created.
    static Source of(cairo_pattern_t* created, const Matrix& deviceToPattern, cairo_extend_t extend, double work)
    {
        const cairo_matrix_t matrix = toCairo(deviceToPattern);
        cairo_pattern_set_matrix(created, &matrix);
        cairo_pattern_set_extend(created, extend);
        return {{}, ZolvyDrawing::PatternRef(created), work};
    }
};

/// pixman samples patterns at coordinates of 16 bits, and draws nothing or fails where they do not fit.
inline constexpr double kPatternReach = 32700;

} // namespace ZolvyAccess
