#pragma once

#include <zolvy/types.h>

#include <cstdint>

namespace ZolvyAccess {

/// A part's index in its package's table. Ids count up from 0 and are never reused.
using PartId = std::uint16_t;

using PartType = ZOPartType;

/// Where a part's bytes are.
enum class DataSourceState {
    None,
    InSource, ///< still in the container that the package was opened from
    Owned,    ///< the part has a copy of its own: it came from a file or from another package
    Loaded,   ///< markup in memory
};

} // namespace ZolvyAccess
