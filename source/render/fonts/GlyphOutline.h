#pragma once

#include "render/fonts/FontFace.h"
#include "render/geometry/Outline.h"

namespace ZolvyAccess {

/// Appends the glyph's closed contours, mapped from font units (y upward). A glyph that cannot be read has none.
void appendGlyphOutline(FontFace& font, uint32_t glyph, const Matrix& fontToUser, Outline& outline);

} // namespace ZolvyAccess
