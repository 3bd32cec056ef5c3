#pragma once

#include "pdf/writer/Frame.h"

namespace ZolvyPdf {

/// Pixels that a recording is replayed into.
struct Layer {
    /// The pixels, with `shown` stretched over all of them.
    static Layer showing(const Box& shown, int width, int height)
    {
        const Matrix scaling = Matrix::scaling(width / shown.width(), height / shown.height());
        return {width, height, Matrix::translation(-shown.left, -shown.top).then(scaling)};
    }

    Box bounds() const { return {.bottom = static_cast<double>(height), .right = static_cast<double>(width)}; }

    /// A failed operation leaves a lasting error in a surface, so each user gets a new one over the same pixels.
    SurfaceRef surface(cairo_format_t format = CAIRO_FORMAT_ARGB32) const
    {
        return createImageSurface(pixels.get(), format, width, height, 4 * width, pixels);
    }

    int width, height;
    Matrix toPixels; ///< from the recording's device space
    std::shared_ptr<std::uint32_t[]> pixels = std::make_shared<std::uint32_t[]>(std::size_t(width) * height);
};

/// Rounds up to a size that cairo accepts; 1 for what is not a number.
int sideOf(double length);

/// A context on the layer that is clipped to `bounds` and to `clip`, if there is one.
ContextRef clippedContext(const Layer& layer, const Box& bounds, const Clip* clip);

/// Draws with the context's source, whatever the size of the numbers. It changes the context's state.
void drawShape(cairo_t* cr, const Shape& shape, const Layer& layer);

/// The work of scanning the edges, in the units of FallbackAllowance. Painting the pixels is not included.
double workOf(const Path& path, const Layer& layer);
double workOf(const Shape& shape, const Layer& layer);
/// The same for the crossings of an operation's edges with each other and with its clips. Counting ends beyond
/// `affordable`.
double crossingWorkOf(const Operation& operation, const Layer& layer, const Box& touched, double affordable);

} // namespace ZolvyPdf
