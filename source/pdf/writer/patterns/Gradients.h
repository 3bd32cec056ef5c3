#pragma once

#include "pdf/writer/Frame.h"

// What a gradient comes to on a page, apart from its syntax.

namespace ZolvyPdf {

/// In device units. A period this short is less than a dot of any printer.
inline constexpr double kShortestVisiblePeriod = 0.05;

/// The one colour that a source shows all over the frame: that of a solid source, of a gradient with a single stop, or
/// the average of a linear gradient that has no length or repeats too finely to be seen.
std::optional<DrawingColor> solidColorOf(const Source& source, const Box& frame);

bool isOpaque(const Gradient& gradient);

/// A repeating linear gradient is spelled out for `count` periods on either side of period number `middle`.
struct Periods {
    double middle = 0;
    int count = 1;
};

/// The periods that cover the frame; nothing when there are too many.
std::optional<Periods> periodsOf(const Source& source, const Box& frame);

/// The stops of a gradient that has at least two, in one colour space and, if it repeats, reaching from 0 to 1.
std::vector<DrawingColorStop> shadingStopsOf(const Source& source, bool allowCmyk);

} // namespace ZolvyPdf
