#pragma once

#include "drawing/CairoRef.h"
#include "pdf/writer/PdfFile.h"
#include "pdf/writer/fallback/Allowance.h"

namespace ZolvyPdf {

/// A writer surface whose pages are this many points in size. The header is written before it returns.
///
/// Set it up with the functions of zolvy/pdf_writer.h, draw on it with drawing/Drawing.h, and end its pages and the
/// document with showPage and finishSurface. Those two pass on what `write` or the outlines callback throws, and the
/// surface is then in error. A surface that is released unfinished writes nothing more and calls nothing.
ZolvyDrawing::SurfaceRef createPdfSurface(WriteFunction write, double width, double height,
                                          const FallbackAllowance& allowance = {});

} // namespace ZolvyPdf
