/*
 * Paints a shape with whichever paint its brush holds: a colour or gradient becomes a source that
 * the shape draws itself with, while images and visuals go to tile painting, faded as a group.
 */
#include "render/painting/Brush.h"

#include "render/painting/Gradient.h"
#include "render/painting/Tiles.h"

namespace ZolvyAccess {

void paintShape(Painter& painter, const Shape& shape, const Brush& brush, double opacity)
{
    if (isEmpty(shape.area))
        return;
    opacity *= brush.opacity;
    // A colour needs no brush space, so it is drawn before the transform is checked and even when
    // that is unusable.
    if (const auto* color = std::get_if<RenderColor>(&brush.paint))
        return shape.draw(painter, {faded(*color, opacity)});

    const Matrix toDevice = brush.transform.then(painter.matrix());
    if (opacity <= 0 || !isDrawable(toDevice))
        return;
    if (const auto* gradient = std::get_if<GradientBrush>(&brush.paint)) {
        if (const std::optional<Source> source = gradientSource(painter, *gradient, toDevice, opacity, shape.area))
            shape.draw(painter, *source);
        return;
    }
    withOpacity(painter, shape.area, opacity, [&] {
        if (const auto* image = std::get_if<ImageBrush>(&brush.paint))
            paintImage(painter, shape, *image, brush.transform);
        else
            paintVisual(painter, shape, std::get<VisualBrush>(brush.paint), brush.transform);
    });
}

} // namespace ZolvyAccess
