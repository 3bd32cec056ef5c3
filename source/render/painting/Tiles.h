#pragma once

#include "render/painting/Brush.h"

// The two brushes that lay a Viewbox onto a Viewport. `transform` maps the brush's space to the painter's user space.

namespace ZolvyAccess {

void paintImage(Painter& painter, const Shape& shape, const ImageBrush& brush, const Matrix& transform);
void paintVisual(Painter& painter, const Shape& shape, const VisualBrush& brush, const Matrix& transform);

} // namespace ZolvyAccess
