#pragma once

#include "package/PartType.h"

#include <map>
#include <optional>
#include <string_view>

namespace ZolvyAccess {

/// What to replace, and the tally over all the runs that it is applied to. The texts must outlive it.
struct TextReplacement {
    std::string_view search;                     ///< ASCII letters match in either case; empty is a run's whole text
    std::optional<std::string_view> replacement; ///< without one, the text is only looked for
    bool countOnly = false;                      ///< tests the fonts and changes nothing
    bool ignoreMissingGlyphs = false;

    int replaceCount = 0;
    /// For each font that cannot show the replacement, the number of runs left unchanged.
    std::map<PartId, int> skippedFonts;
};

} // namespace ZolvyAccess
