#pragma once

#include "render/geometry/Outline.h"

#include <cairo.h>

namespace ZolvyAccess {

/// cairo holds coordinates in 24 bits, and they wrap around. Paths stay this close to the device's origin, which lies
/// far outside any output and leaves room for the widest pen.
inline constexpr double kDeviceReach = 1 << 18;
inline constexpr Box kDeviceRange{-kDeviceReach, -kDeviceReach, kDeviceReach, kDeviceReach};

/// How much there is to a path, in device units. All are upper bounds, for estimating work.
struct PathMeasures {
    double segments = 0;
    double length = 0;
    double rows = 0; ///< the heights of the edges, each up to the height of the view
    double area = 0;
    bool isUpright = true; ///< each edge is horizontal or vertical, as far as cairo can tell
};

/// Makes the mapped outline the path of a context whose matrix is the identity. What lies far outside the view is
/// pressed onto a border around it, which changes nothing within `margin` of the view. The outline's coordinates must
/// be finite.
PathMeasures setDevicePath(cairo_t* context, const Outline& outline, const Matrix& toDevice, Outline::Figures figures,
                           const Box& view, double margin = 0);

} // namespace ZolvyAccess
