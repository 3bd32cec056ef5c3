#pragma once

#include "drawing/CairoRef.h"

#include <vector>

namespace ZolvyAccess {

/// cairo 1.16's SVG surface takes a reference to each group or tile that it writes, and never returns it. This holds
/// on to them until that surface is gone, and then returns what is still out.
class RecordingKeeper {
public:
    RecordingKeeper() = default;
    RecordingKeeper(const RecordingKeeper&) = delete;
    RecordingKeeper& operator=(const RecordingKeeper&) = delete;
    ~RecordingKeeper();

    /// Does nothing unless the pattern shows a recording.
    void keep(cairo_pattern_t* pattern);

private:
    std::vector<ZolvyDrawing::SurfaceRef> recordings_;
};

} // namespace ZolvyAccess
