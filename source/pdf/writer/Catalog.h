#pragma once

#include "pdf/writer/Metadata.h"
#include "pdf/writer/PdfFile.h"

#include <zolvy/pdf_writer.h>

#include <span>

namespace ZolvyPdf {

/// Writes the catalog with all that only it refers to: the outline, if there are entries, and for PDF/A the output
/// intent and the XMP metadata.
PdfResource writeCatalog(PdfFile& file, PdfResource pagesTree, std::span<const PdfOutlineEntry> outline,
                         const Metadata& metadata);

} // namespace ZolvyPdf
