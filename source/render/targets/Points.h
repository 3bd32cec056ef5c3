#pragma once

// The space of the outputs that measure in points.

#include "package/FixedPagePart.h"
#include "render/geometry/DevicePath.h"

#include <algorithm>

namespace ZolvyAccess {

inline constexpr double kPointsPerPageUnit = 72.0 / 96;
inline constexpr Matrix kPageToPoints{kPointsPerPageUnit, 0, 0, kPointsPerPageUnit};

/// As much of the page as cairo's coordinates can hold.
inline Box boundsInPoints(const PageSize& size)
{
    const auto toPoints = [](double length) { return std::clamp(length * kPointsPerPageUnit, 0.0, kDeviceReach / 2); };
    return {0, 0, toPoints(size.height), toPoints(size.width)};
}

} // namespace ZolvyAccess
