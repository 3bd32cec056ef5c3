#pragma once

#include "common/Geometry.h"

#include <cstddef>
#include <string>

namespace ZolvyAccess {

/// A stretch of text selected in one Glyphs element, and where that element lies.
struct ZATextSelectionEntry {
    std::string text;          ///< all of the run's, decoded
    std::size_t firstChar = 0; ///< in bytes of the text
    std::size_t endChar = 0;   ///< exclusive
    ZCommon::Matrix transform; ///< from the run to the page
    ZCommon::Box box;          ///< of the whole run, before the transform
};

} // namespace ZolvyAccess
