#pragma once

#include "platform/System.h"

#include <ctime>

// The writer's process-wide settings. The standard-14 table is beside the font faces, in drawing/FontFaceMark.h.

namespace ZolvyPdf {

struct StreamEncodingSwitch {
    bool compress = true; ///< copied by each document when it is created
    bool used = false;    ///< a host chose the encoding, so it wants files that it can compare

    /// The time that documents carry.
    std::time_t now() const { return used ? 0 : ZPlatform::secondsSinceEpoch(); }
};

inline StreamEncodingSwitch pdfStreamEncodingSwitch;

/// Set when a standard-14 font could not encode a character.
inline bool pdfBase14ErrorFlag = false;

/// Precedes the names of TrueType subsets; borrowed, or null.
inline const char* pdfSubsetPrefix = nullptr;

/// Trades exact glyph positions for longer strings.
inline bool pdfFavorLongStrings = false;

inline int pdfSetFavorLongStrings(int flag)
{
    return pdfFavorLongStrings = flag != 0;
}

} // namespace ZolvyPdf
