#include "render/painting/Shapes.h"

#include "render/geometry/Measures.h"

#include <algorithm>

namespace ZolvyAccess {
namespace {

/// Lines and figures narrower than this many pixels fall between the pixels' centres in places, and would break up
/// or vanish there unless they are smoothed. The outlines of a wireframe are meant to be one pixel wide.
constexpr double kThinnestSharpLine = 2;

bool smoothsThinShapes(const Painter& painter)
{
    return painter.traits().raster && !painter.traits().wireframe;
}

/// Whether a filled figure is thin on the device along either axis, as rules and underlines are.
bool hasThinFigure(const Outline& outline, const Matrix& toDevice)
{
    struct Sink {
        std::optional<Box> figure;
        bool isThin = false;

        void end()
        {
            isThin = isThin || (figure && std::min(figure->width(), figure->height()) < kThinnestSharpLine);
            figure.reset();
        }
        void add(Point point)
        {
            const Box here = Box::spanning(point, point);
            figure = here.unitedWith(figure.value_or(here));
        }
        void move(Point to)
        {
            end();
            add(to);
        }
        void line(Point, Point to) { add(to); }
        void curve(Point, Point first, Point second, Point to)
        {
            add(first);
            add(second);
            add(to);
        }
        void close(Point, Point) {}
    } sink;
    outline.trace(toDevice, Outline::Figures::Filled, sink);
    sink.end();
    return sink.isThin;
}

} // namespace

FillShape::FillShape(const Painter& painter, const Outline& outline)
{
    filled = &outline;
    if (const std::optional<Box> bounds = outline.bounds(painter.matrix(), Outline::Figures::Filled)) {
        area = painter.visiblePart(*bounds);
        hasThinFigure_ = smoothsThinShapes(painter) && !isEmpty(area) && hasThinFigure(outline, painter.matrix());
    }
}

StrokeShape::StrokeShape(const Painter& painter, const Outline& outline, const Pen& pen) : outline_(outline), pen_(pen)
{
    const std::optional<Box> bounds = outline.bounds(painter.matrix(), Outline::Figures::All);
    if (bounds && pen.width > 0)
        area = painter.visiblePart(grown(*bounds, pen.reach(painter.matrix())));

    isThin_ = smoothsThinShapes(painter) && pen.width * smallestScale(painter.matrix()) < kThinnestSharpLine;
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
