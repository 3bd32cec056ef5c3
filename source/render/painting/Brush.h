#pragma once

#include "render/images/ImageSurfaceCache.h"
#include "render/painting/Painter.h"

#include <functional>
#include <span>
#include <variant>

namespace ZolvyAccess {

struct GradientBrush {
    Point start; ///< of a radial gradient, its origin
    Point end;   ///< of a radial gradient, its centre
    std::optional<Point> radii;
    cairo_extend_t spread = CAIRO_EXTEND_PAD;
    /// Sorted by offset and within [0, 1]; there is at least one.
    std::span<const ZolvyDrawing::DrawingColorStop> stops;
};

/// The Viewbox of some content is laid onto the Viewport, and may be repeated from there.
struct Tiling {
    Box viewbox;
    Box viewport;
    bool repeats = false;
    bool flipsX = false;
    bool flipsY = false;
};

struct ImageBrush {
    Tiling tiling;
    /// Called only when the image is going to show.
    std::function<ImageSurface()> loadImage;
};

struct VisualBrush {
    Tiling tiling;
    /// Draws the visual in the painter's user space.
    std::function<void(Painter&)> drawVisual;
};

struct Brush {
    std::variant<RenderColor, GradientBrush, ImageBrush, VisualBrush> paint;
    double opacity = 1;
    Matrix transform; ///< from the brush's space to the user space of what it paints
};

/// What a brush is applied to: a fill, a stroke, text, or a group that it masks.
class Shape {
public:
    /// The visible part of the device that the shape may touch.
    Box area;
    /// The shape's outline, when it is a plain fill.
    const Outline* filled = nullptr;

    /// Draws in the user space that the shape was made in.
    virtual void draw(Painter& painter, const Source& source) const = 0;

protected:
    ~Shape() = default;
};

/// Paints the shape, with `opacity` on top of the brush's own.
void paintShape(Painter& painter, const Shape& shape, const Brush& brush, double opacity);

/// Runs `draw`, which stays within `area` of the device, so that all it draws fades as one.
void withOpacity(Painter& painter, const Box& area, double opacity, auto&& draw)
{
    if (opacity >= 1)
        return draw();
    painter.saved([&] {
        painter.pushGroup(area);
        draw();
        painter.paint(painter.popGroup(), opacity);
    });
}

} // namespace ZolvyAccess
