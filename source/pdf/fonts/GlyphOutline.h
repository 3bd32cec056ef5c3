#pragma once

#include "common/Geometry.h"
#include "pdf/fonts/FontProgram.h"

#include <array>
#include <span>
#include <vector>

namespace ZolvyPdf {

/// One step along a glyph's outline. A contour ends where the next begins, and closes by itself.
struct OutlineStep {
    enum Kind { Move, Line, Curve };

    Kind kind = Move;
    std::array<ZCommon::Point, 3> points;

    /// The control points of a curve, then where the step ends.
    std::span<const ZCommon::Point> usedPoints() const { return {points.data(), kind == Curve ? 3u : 1u}; }
};

/// Reads a face's unhinted glyphs for the fonts that we build from outlines: in thousandths of the em, y upward, and
/// kept within the range in which a charstring can hold the distance between any two points.
class OutlineReader {
public:
    OutlineReader(FT_Face face, OutlineBudget& budget);

    /// A program with the face's metrics and the glyphs' widths, still without data.
    FontProgram describe(GlyphList glyphs, std::string name) const;

    /// Valid until the next call. A glyph that cannot be read is blank, as it is on the screen.
    std::span<const OutlineStep> read(uint32_t glyph);

private:
    double scaled(FT_Pos units) const;
    ZCommon::Point scaled(const FT_Vector* point) const { return {scaled(point->x), scaled(point->y)}; }
    int add(const OutlineStep& step) noexcept;

    FT_Face face_;
    OutlineBudget& budget_;
    double scale_;
    std::vector<OutlineStep> steps_;
};

/// The advance of a glyph in ems; zero for a glyph that cannot be read.
double advanceInEms(FT_Face face, uint32_t glyph);

} // namespace ZolvyPdf
