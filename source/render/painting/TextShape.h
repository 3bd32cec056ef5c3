#pragma once

#include "render/fonts/GlyphRun.h"
#include "render/painting/Brush.h"

#include <array>

namespace ZolvyAccess {

/// A glyph run placed on the device. One object serves run after run, and keeps its memory.
class TextShape final : public Shape {
public:
    /// The run must live until it has been drawn, in the same user space.
    void place(const Painter& painter, const GlyphRun& run);

    void draw(Painter& painter, const Source& source) const override;

    /// Whether drawing paints some places twice.
    bool overlapsItself() const { return isBold_; }

private:
    void traceOutlines(const Painter& painter, const Matrix& fontToUser, const Matrix& originToUser);
    void payForGlyphs(const Painter& painter, double pixelsPerGlyph);

    const GlyphRun* run_ = nullptr;
    bool isBold_ = false;
    bool usesOutlines_ = false;
    Outline outlines_;
    Pen boldPen_;
    std::vector<cairo_glyph_t> glyphs_;
    Matrix emToDevice_;
    /// A model of cairo's glyph cache, by which to tell what a glyph costs.
    std::array<uint32_t, 2048> rendered_{};
};

/// The shear that simulates italics and leaves the baseline in place; the identity for an upright run.
Matrix slantOf(const GlyphRun& run);

} // namespace ZolvyAccess
