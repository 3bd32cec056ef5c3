#pragma once

#include "pdf/writer/fallback/Allowance.h"
#include "pdf/writer/fallback/Extents.h"

namespace ZolvyPdf {

/// Draws areas of a page into opaque images, at 300 dots per inch where memory and time allow. Returns the operations
/// that put each image over its area. ERR_OUT_OF_MEMORY when no legible resolution is affordable.
std::vector<Operation> rasterize(const Recording& page, std::span<const Box> areas, Extents& extents,
                                 FallbackAllowance& allowance);

} // namespace ZolvyPdf
