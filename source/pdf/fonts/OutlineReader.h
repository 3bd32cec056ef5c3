#pragma once

#include "pdf/fonts/FontProgram.h"
#include "render/fonts/GlyphOutline.h"

namespace ZolvyPdf {

using ZolvyAccess::OutlineStep;

/// Reads a face's unhinted glyphs for the fonts that we build from outlines: in thousandths of the em, y upward, and
/// kept within the range in which a charstring can hold the distance between any two points.
class OutlineReader {
public:
    OutlineReader(FT_Face face, FontBudget& budget);

    /// A program with the face's metrics and the glyphs' widths, still without data.
    FontProgram describe(GlyphList glyphs, std::string name) const;

    /// A glyph that cannot be read is blank, as it is on the screen.
    std::vector<OutlineStep> read(uint32_t glyph);

private:
    FT_Face face_;
    FontBudget& budget_;
    double scale_;
};

} // namespace ZolvyPdf
