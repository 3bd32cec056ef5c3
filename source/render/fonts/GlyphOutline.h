#pragma once

#include "render/fonts/FontFace.h"
#include "render/geometry/Outline.h"

#include <array>
#include <span>
#include <vector>

namespace ZolvyAccess {

/// One step along a glyph's outline. A contour ends where the next begins, and closes by itself.
struct OutlineStep {
    enum Kind { Move, Line, Curve };

    Kind kind = Move;
    std::array<Point, 3> points;

    /// The control points of a curve, then where the step ends.
    std::span<const Point> usedPoints() const { return {points.data(), kind == Curve ? 3u : 1u}; }
};

/// The glyph's unhinted contours, mapped from font units (y upward). A glyph that cannot be read has none.
std::vector<OutlineStep> readGlyphOutline(FT_Face face, uint32_t glyph, const Matrix& fromFontUnits);

/// Appends those contours, closed.
void appendGlyphOutline(FontFace& font, uint32_t glyph, const Matrix& fontToUser, Outline& outline);

} // namespace ZolvyAccess
