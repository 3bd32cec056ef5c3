#pragma once

#include "common/Limits.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ZolvyPdf {

/// A font file cut down to some glyphs, and what its dictionaries say of it. Lengths are thousandths of the em.
struct FontProgram {
    std::string name; ///< not yet escaped
    std::string data;
    size_t clearTextLength = 0; ///< of a Type 1 font: where its encrypted part begins
    std::vector<int> widths;    ///< one for each glyph asked for
    int xMin = 0;
    int yMin = 0;
    int xMax = 0;
    int yMax = 0;
    int ascent = 0;
    int descent = 0;
};

/// Glyph indexes of a face. Each one's place in the list is its index in the subset; the first is the missing glyph.
using GlyphList = std::span<const uint32_t>;

/// What is left for the fonts of one document. A few bytes of a package can stand for a great deal of either.
struct FontBudget {
    size_t copiedBytes = ZCommon::Limits::kMaxEmbeddedTableBytes;
    size_t points = ZCommon::Limits::kMaxEmbeddedOutlinePoints; ///< running out is ERR_INTERNAL_OVERFLOW
};

/// Copies the glyphs, with their components and hints, from the face's own tables. Nothing when it has no TrueType
/// outlines, or its tables are damaged or beyond the budget. `fallbackName` serves when the font names itself nowhere.
std::optional<FontProgram> subsetTrueType(FT_Face face, GlyphList glyphs, std::string_view fallbackName, bool pdfA,
                                          FontBudget& budget);

/// A CID-keyed CFF font of the glyphs' outlines, for any face that has outlines. CIDs equal glyph indexes.
FontProgram buildCff(FT_Face face, GlyphList glyphs, std::string name, FontBudget& budget);

/// A Type 1 font of at most 256 glyphs' outlines, without its trailer. Codes equal glyph indexes.
FontProgram buildType1(FT_Face face, GlyphList glyphs, std::string name, FontBudget& budget);

} // namespace ZolvyPdf
