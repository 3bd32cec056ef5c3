#pragma once

#include "render/painting/Brush.h"

namespace ZolvyAccess {

using GradientStops = std::vector<ZolvyDrawing::DrawingColorStop>;

/// Sorts stops as they were written, and replaces those outside [0, 1] by the colours that they give at its ends.
void normalizeStops(GradientStops& stops);

/// The source that shows the gradient within `area` of the device; nothing when the gradient has no extent.
std::optional<Source> gradientSource(const Painter& painter, const GradientBrush& brush, const Matrix& toDevice,
                                     double opacity, const Box& area);

} // namespace ZolvyAccess
