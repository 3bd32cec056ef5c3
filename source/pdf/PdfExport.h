#pragma once

#include "common/ProgressReporter.h"
#include "pdf/ExportOptions.h"

#include <cstdint>
#include <span>
#include <string>

namespace ZolvyAccess {

class ZAFixedDocumentPart;
class ZAPackage;

// An export leaves the package as it was. Progress is reported before each page, in percent, and as 100 at the end.
// The export of a package gives its pages the boxes of their objects, as drawing them into pixels does; that of a
// document leaves them. A file is replaced only by a whole PDF. The exports to memory return the size of the whole PDF,
// which is complete in the buffer if that is no smaller.

void exportPackageToPDF(ZAPackage& package, const std::string& path, ZCommon::ZProgressReporter& progress,
                        const PdfExportOptions& options);
size_t exportPackageToPDF(ZAPackage& package, std::span<uint8_t> buffer, ZCommon::ZProgressReporter& progress,
                          const PdfExportOptions& options);

void exportDocumentToPDF(ZAFixedDocumentPart& document, const std::string& path, ZCommon::ZProgressReporter& progress);
size_t exportDocumentToPDFInMemory(ZAFixedDocumentPart& document, std::span<uint8_t> buffer,
                                   ZCommon::ZProgressReporter& progress);

} // namespace ZolvyAccess
