#include "render/painting/Shapes.h"

namespace ZolvyAccess {

FillShape::FillShape(const Painter& painter, const Outline& outline)
{
    filled = &outline;
    if (const std::optional<Box> bounds = outline.bounds(painter.matrix(), Outline::Figures::Filled))
        area = painter.visiblePart(*bounds);
}

StrokeShape::StrokeShape(const Painter& painter, const Outline& outline, const Pen& pen) : outline_(outline), pen_(pen)
{
    const std::optional<Box> bounds = outline.bounds(painter.matrix(), Outline::Figures::All);
    if (bounds && pen.width > 0)
        area = painter.visiblePart(grown(*bounds, pen.reach(painter.matrix())));
}

void MaskedShape::draw(Painter& painter, const Source& source) const
{
    if (!source.pattern || !painter.traits().displacesMasks)
        return painter.mask(group_, source);
    painter.saved([&] {
        painter.pushGroup(painter.visible());
        painter.paint(source);
        painter.mask(group_, painter.popGroup());
    });
}

} // namespace ZolvyAccess
