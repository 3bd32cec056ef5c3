/*
 * Exports a package or a single document to PDF, into a file or into a host's buffer. Each call
 * wraps the host's callback and user data in a ZAProgressReporter that lives as long as the
 * export. The file exports return 0 on every path, so that result says nothing about the outcome,
 * while the in-memory ones return what reportSize makes of the size.
 */
#include "api/Guard.h"
#include "api/Records.h"
#include "package/FixedDocumentPart.h"
#include "pdf/PdfExport.h"

using namespace ZCommon;
using namespace ZolvyAccess;
using namespace ZolvyObjects;

namespace {

/// Tells the host the size that the PDF needs; true when its buffer was too small.
bool reportSize(size_t needed, std::span<uint8_t> buffer, int* size)
{
    // Tested before the cast, since a size such as 3000000000 does not fit in a 32-bit int.
    if (!std::in_range<int>(needed))
        throw ZAException(ERR_INTERNAL_OVERFLOW);
    store(size, static_cast<int>(needed));
    // With 5000 bytes needed, a buffer of 4096 gives true and one of 5000 gives false.
    // ZOPackage_writePackageToBuffer answers the other way round, with 1 when the data fits.
    return buffer.size() < needed;
}

} // namespace

int ZOPackage_exportToPDF(ZOHandle* package, const char* path, ZOProgressCallback progress, void* userData)
{
    // Empty options have no payload, so optionsOf yields an empty map.
    return ZOPackage_exportToPDFWithOptions(package, path, progress, userData, {});
}

int ZOPackage_exportToPDFWithOptions(ZOHandle* package, const char* path, ZOProgressCallback progress, void* userData,
                                     ZOOptions options)
{
    guarded<ZAPackage>(package, [&](auto& whole) {
        ZAProgressReporter reporter(progress, userData);
        // optionsOf looks only at the payload, so options that carry an error still count.
        exportPackageToPDF(whole, std::string(viewOf(path)), reporter, PdfExportOptions::fromMap(optionsOf(options)));
    });
    return 0;
}

int ZOPackage_exportToPDFWithOptionsInMemory(ZOHandle* package, void* buffer, int capacity, int* size,
                                             ZOProgressCallback progress, void* userData, ZOOptions options)
{
    return guarded<ZAPackage>(package, [&](auto& whole) {
        ZAProgressReporter reporter(progress, userData);
        const auto target = bufferOf(buffer, capacity);
        return reportSize(exportPackageToPDF(whole, target, reporter, PdfExportOptions::fromMap(optionsOf(options))),
                          target, size);
    });
}

int ZODocument_exportToPDF(ZOHandle* document, const char* path, ZOProgressCallback progress, void* userData)
{
    guarded<ZAFixedDocumentPart>(document, [&](auto& part) {
        ZAProgressReporter reporter(progress, userData);
        exportDocumentToPDF(part, std::string(viewOf(path)), reporter);
    });
    return 0;
}

int ZODocument_exportToPDFInMemory(ZOHandle* document, void* buffer, int capacity, int* size,
                                   ZOProgressCallback progress, void* userData)
{
    return guarded<ZAFixedDocumentPart>(document, [&](auto& part) {
        ZAProgressReporter reporter(progress, userData);
        // The exporter and reportSize must get the same span, in which a null buffer counts as 0
        // bytes.
        const auto target = bufferOf(buffer, capacity);
        return reportSize(exportDocumentToPDFInMemory(part, target, reporter), target, size);
    });
}
