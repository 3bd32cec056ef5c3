#pragma once

#include "render/geometry/Outline.h"
#include "render/painting/Pen.h"
#include "render/painting/TargetTraits.h"

// Lines and rules thinner than a pixel fall between the pixels' centres in places, and would break up or vanish there.
// Where the output averages blocks of device pixels, they are drawn smooth and keep their ink as grey. Where a device
// pixel is an output pixel, shapes keep sharp edges, so those thinner than one pixel are widened to one.

namespace ZolvyAccess {

/// Shapes thinner than this many device pixels are drawn smooth, when they are smoothed at all.
inline constexpr double kThinnestSharpLine = 2;

/// Whether thin shapes are drawn smooth. The outlines of a wireframe are meant to be one pixel wide.
constexpr bool smoothsThinShapes(const TargetTraits& traits)
{
    return traits.raster && traits.oversampled && !traits.wireframe;
}

/// Whether lines and rules thinner than a pixel are widened to one.
constexpr bool widensThinShapes(const TargetTraits& traits)
{
    return traits.raster && !traits.oversampled && !traits.wireframe;
}

/// Whether a filled figure is narrower than `width` device pixels, across any direction that one of its edges gives.
bool hasFigureThinnerThan(const Outline& outline, const Matrix& toDevice, double width);

/// Copies the outline into `widened` with each filled figure that is thinner than a pixel stretched across, about its
/// middle, to exactly one pixel; one that lies along a row or a column then covers exactly one. A speck, thinner than a
/// pixel both ways, becomes the pixel that holds its middle. Returns false, and leaves `widened` alone, when no figure
/// is that thin.
bool widenThinFigures(const Outline& outline, const Matrix& toDevice, Outline& widened);

/// A pen that is at least one pixel wide on the device, in every direction.
struct WidenedPen {
    Pen pen;
    /// Shapes the pen on the device in place of the painter's matrix.
    Matrix space;
};

/// The least width on the device of a pen that draws only dots. A disc of a pixel's diagonal would cover the pixel that
/// holds its middle, wherever that lies; the polygon that cairo draws for it reaches a little less far.
inline constexpr double kThinnestSharpDot = 1.5;

/// The pen grown to `least` device pixels across the directions in which it is thinner than a pixel, or nothing when
/// it is nowhere that thin. The pen must have been fitted to the matrix.
std::optional<WidenedPen> widenedPen(const Pen& pen, const Matrix& toDevice, double least = 1);

} // namespace ZolvyAccess
