#pragma once

#include "common/Geometry.h"

#include <cairo.h>

#include <vector>

namespace ZolvyAccess {

/// How an outline is stroked. Lengths are in the outline's own units.
struct Pen {
    double width = 1;
    cairo_line_cap_t cap = CAIRO_LINE_CAP_BUTT;
    cairo_line_join_t join = CAIRO_LINE_JOIN_MITER;
    double miterLimit = 10;
    std::vector<double> dashes;
    double dashOffset = 0;

    /// The length after which the dashes repeat; 0 for a solid line.
    double dashPeriod() const;

    /// Whether every dash has no length and ends in a cap that makes a dot of it.
    bool drawsOnlyDots() const;

    /// How far from the outline the paint can get, in device units.
    double reach(const ZCommon::Matrix& toDevice) const;

    /// Brings the pen within what cairo can draw, in ways that do not show. Dashes finer than `finest` device units
    /// become a solid line; the result is the share of it that they covered, and otherwise 1.
    double fitTo(const ZCommon::Matrix& toDevice, double finest);

    void applyTo(cairo_t* context) const;
};

} // namespace ZolvyAccess
