/*
 * Works out, for fills and strokes, which outline or pen to draw and which visible part of the
 * device it can touch, and for finished groups how the brush masks them. The fill and stroke
 * constructors decide by the painter's matrix of that moment, so drawing needs the same one. The
 * outline and pen given to them are not copied and must outlive the shape.
 */
#include "render/painting/Shapes.h"

namespace ZolvyAccess {

FillShape::FillShape(const Painter& painter, const Outline& outline)
{
    filled = &outline;
    const Matrix& toDevice = painter.matrix();
    std::optional<Box> bounds = outline.bounds(toDevice, Outline::Figures::Filled);
    if (!bounds)
        return;
    if (widensThinShapes(painter.traits()) && widenThinFigures(outline, toDevice, widened_)) {
        filled = &widened_;
        bounds = widened_.bounds(toDevice, Outline::Figures::Filled);
    }
    area = bounds ? painter.visiblePart(*bounds) : Box{};
    isSmooth_ = smoothsThinShapes(painter.traits()) && !isEmpty(area) &&
                hasFigureThinnerThan(outline, toDevice, kThinnestSharpLine);
}

StrokeShape::StrokeShape(const Painter& painter, const Outline& outline, const Pen& pen) : outline_(outline), pen_(pen)
{
    const Matrix& toDevice = painter.matrix();
    if (widensThinShapes(painter.traits()))
        widened_ = widenedPen(pen, toDevice, outline.isDot || pen.drawsOnlyDots() ? kThinnestSharpDot : 1);
    // Widening lengthens the reach: a width of 0.2 at scale 1 with miter limit 10 reaches 1 device
    // unit, but 5 once widened to 1.
    const double reach = widened_ ? widened_->pen.reach(widened_->space) : pen.reach(toDevice);
    const std::optional<Box> bounds = outline.bounds(toDevice, Outline::Figures::All);
    if (bounds && pen.width > 0)
        area = painter.visiblePart(grown(*bounds, reach));

    isSmooth_ = smoothsThinShapes(painter.traits()) && pen.width * smallestScale(toDevice) < kThinnestSharpLine;
}

void StrokeShape::draw(Painter& painter, const Source& source) const
{
    if (widened_)
        return painter.stroke(outline_, pen_, source, area, false, &*widened_);
    painter.stroke(outline_, pen_, source, area, isSmooth_);
}

void MaskedShape::draw(Painter& painter, const Source& source) const
{
    // The group is what gets painted, and the alpha of the source masks it.
    if (!source.pattern || !painter.traits().displacesMasks)
        return painter.mask(group_, source);
    painter.saved([&] {
        painter.pushGroup(painter.visible());
        painter.paint(source);
        painter.mask(group_, painter.popGroup());
    });
}

} // namespace ZolvyAccess
