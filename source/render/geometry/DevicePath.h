#pragma once

#include "render/geometry/Outline.h"

#include <cairo.h>

namespace ZolvyAccess {

/// cairo holds coordinates in 24 bits, and they wrap around. Paths stay this close to the device's origin, which leaves
/// room for the widest pen and lies far outside any output.
inline constexpr double kDeviceReach = 1 << 20;
inline constexpr Box kDeviceRange{-kDeviceReach, -kDeviceReach, kDeviceReach, kDeviceReach};

/// How much there is to a path, in device units. All are upper bounds, for estimating work.
struct PathMeasures {
    double segments = 0;
    double length = 0;
    double rows = 0; ///< the heights of the edges, each up to the height of the view
    double area = 0;
};

/// Makes the mapped outline the path of a context whose matrix is the identity. What lies outside kDeviceRange is
/// pressed onto its border, which changes nothing inside it. The outline's coordinates must be finite.
PathMeasures setDevicePath(cairo_t* context, const Outline& outline, const Matrix& toDevice, Outline::Figures figures,
                           const Box& view);

} // namespace ZolvyAccess
