#pragma once

#include "drawing/Recording.h"

// Reads a context's state, through cairo's getters, into the values of a recording.

namespace ZolvyDrawing {

Path snapshotPath(cairo_t* cr);
Stroke snapshotStroke(cairo_t* cr);

/// The glyphs in the context's current font, without their text.
Text snapshotText(cairo_t* cr, std::span<const cairo_glyph_t> glyphs);

/// `ctm` is the matrix that the pattern was locked to.
Source snapshotSource(cairo_pattern_t* pattern, const Matrix& ctm);

} // namespace ZolvyDrawing
