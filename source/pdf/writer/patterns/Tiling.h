#pragma once

#include "pdf/writer/Frame.h"
#include "pdf/writer/PdfFile.h"

namespace ZolvyPdf {

/// Where an image or a recording lies in pattern space; nothing for other sources.
std::optional<Box> tileOf(const Source& source);

/// Whether a source leaves the frame as it is: it is empty, degenerate, or lies outside.
bool paintsNothing(const Source& source, const Box& frame);

/// Writes the tiling pattern that shows `xObject`, the source's image or form.
void writeTilingPattern(PdfFile& file, PdfResource pattern, const Source& source, const Box& frame,
                        PdfResource xObject);

} // namespace ZolvyPdf
