#pragma once

#include "drawing/Recording.h"
#include "pdf/writer/Format.h"

namespace ZolvyPdf {

using namespace ZolvyDrawing;

/// From the device space of a page or form with these bounds to its PDF space, whose y grows upward.
inline Matrix toPdfSpace(const Box& frame)
{
    return {1, 0, 0, -1, -frame.left, frame.bottom};
}

/// The six numbers of a matrix.
inline std::string numbersOf(const Matrix& m)
{
    return formatted("%f %f %f %f %f %f", m.xx, m.yx, m.xy, m.yy, m.x0, m.y0);
}

} // namespace ZolvyPdf
