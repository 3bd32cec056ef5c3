#pragma once

#include "common/Geometry.h"

#include <cairo.h>

#include <string>
#include <vector>

namespace ZolvyAccess {

class FontFace;

/// A Glyphs element, laid out. Lengths are in the element's own units.
struct GlyphRun {
    FontFace* font = nullptr; ///< owned by its font part
    double emSize = 0;
    double originX = 0;
    double originY = 0;
    bool hasEmSize = false; ///< a run without one can be searched but not drawn
    bool bold = false;
    bool italic = false;
    bool sideways = false;

    /// In the order of the text, also when it runs right to left.
    std::vector<cairo_glyph_t> glyphs;

    /// The UnicodeString, decoded and without its "{}" escape; empty when it is absent or not UTF-8.
    std::string text;
    std::u32string characters;
    /// Which bytes of the text each stretch of glyphs shows, front to back. They cover all of the text and all of the
    /// glyphs; a run without text has none.
    std::vector<cairo_text_cluster_t> clusters;

    /// As high as the font's bounding box, from about the origin to where the pen ends: right lies before left when
    /// the text runs right to left. Bottom is never less than zero, and a run without glyphs has top at infinity.
    ZCommon::Box box;
};

} // namespace ZolvyAccess
