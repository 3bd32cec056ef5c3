#pragma once

#include "common/Geometry.h"

#include <cairo.h>

namespace ZolvyDrawing {

inline ZCommon::Matrix fromCairo(const cairo_matrix_t& m)
{
    return {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0};
}

inline cairo_matrix_t toCairo(const ZCommon::Matrix& m)
{
    return {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0};
}

/// From the context's user space to device space.
inline ZCommon::Matrix matrixOf(cairo_t* cr)
{
    cairo_matrix_t ctm;
    cairo_get_matrix(cr, &ctm);
    return fromCairo(ctm);
}

} // namespace ZolvyDrawing
