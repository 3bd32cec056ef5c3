#pragma once

#include "common/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ZolvyAccess {

struct GlyphPlacement {
    std::uint32_t index = 0;
    ZCommon::Point origin;
};

/// A stretch of text selected in one Glyphs element, with the geometry that shows it. All but the transform is in
/// the run's own coordinates.
struct ZATextSelectionEntry {
    std::vector<GlyphPlacement> glyphs;
    std::u32string characters;
    std::size_t firstChar = 0;
    std::size_t endChar = 0;   ///< exclusive
    ZCommon::Matrix transform; ///< from the run to the page
    ZCommon::Box box;
};

} // namespace ZolvyAccess
