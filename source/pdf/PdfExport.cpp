#include "pdf/PdfExport.h"

#include "common/CountingBufferStream.h"
#include "common/FileOutputStream.h"
#include "package/FixedDocumentPart.h"
#include "package/FixedDocumentSequencePart.h"
#include "package/Package.h"
#include "pdf/PdfRenderer.h"

namespace ZolvyAccess {
namespace {

using ZCommon::ZProgressReporter;

/// The export of some documents of one package.
class PdfExport {
public:
    PdfExport(ZAPackage& package, ZProgressReporter& progress, const PdfExportOptions& options)
        : package_(package), progress_(progress), options_(options), recordsBoxes_(true),
          standardFonts_(makeStandardFontTable(options.useSimilarFonts))
    {
        const ZAFixedDocumentSequencePart& sequence = package.getFixedDocumentSequencePart();
        for (size_t i = 0; i < sequence.getDocumentCount(); ++i)
            documents_.push_back(&sequence.getDocumentPart(i));
    }

    PdfExport(ZAFixedDocumentPart& document, ZProgressReporter& progress)
        : package_(document.getPackage()), documents_{&document}, progress_(progress), recordsBoxes_(false),
          standardFonts_(makeStandardFontTable(false))
    {
        // The package's lookup would call the first page of an empty document an overflow.
        if (document.getNumPages() == 0)
            throw ZAException(ERR_INIT_PARSE_ERROR);
        document.getPagePart(0);
    }

    void writeTo(const std::string& path)
    {
        std::optional<ZCommon::ZFileOutputStream> file;
        while (!writePass(file.emplace(path))) {
        }
        file->commit();
        progress_.setProgress(100);
    }

    size_t writeTo(std::span<uint8_t> buffer)
    {
        std::optional<ZCommon::ZCountingBufferStream> memory;
        while (!writePass(memory.emplace(buffer))) {
        }
        progress_.setProgress(100);
        return memory->getTotal();
    }

private:
    /// False when a standard font lacked a character. The writer has disabled its row by then, so the next pass embeds
    /// that font, and there are no more passes than rows.
    bool writePass(ZCommon::ZOutputStream& output)
    {
        size_t total = 0;
        for (ZAFixedDocumentPart* document : documents_)
            total += document->getNumPages();
        ZAXVisitorPDFRenderer renderer(package_, output, options_, standardFonts_, total);

        size_t done = 0;
        for (ZAFixedDocumentPart* document : documents_) {
            for (size_t i = 0; i < document->getNumPages(); ++i) {
                progress_.setProgress(static_cast<int32_t>(done++ * 100 / total));
                renderer.renderPage(document->getPagePart(i), recordsBoxes_);
                if (renderer.hasBase14Error())
                    return false;
            }
        }
        renderer.finish();
        return true;
    }

    ZAPackage& package_;
    std::vector<ZAFixedDocumentPart*> documents_;
    ZProgressReporter& progress_;
    PdfExportOptions options_;
    /// Whether the pages' object boxes become those of this export. An export of one document leaves them.
    bool recordsBoxes_;
    StandardFontTable standardFonts_;
};

} // namespace

void exportPackageToPDF(ZAPackage& package, const std::string& path, ZProgressReporter& progress,
                        const PdfExportOptions& options)
{
    PdfExport(package, progress, options).writeTo(path);
}

size_t exportPackageToPDF(ZAPackage& package, std::span<uint8_t> buffer, ZProgressReporter& progress,
                          const PdfExportOptions& options)
{
    return PdfExport(package, progress, options).writeTo(buffer);
}

void exportDocumentToPDF(ZAFixedDocumentPart& document, const std::string& path, ZProgressReporter& progress)
{
    PdfExport(document, progress).writeTo(path);
}

size_t exportDocumentToPDFInMemory(ZAFixedDocumentPart& document, std::span<uint8_t> buffer,
                                   ZProgressReporter& progress)
{
    return PdfExport(document, progress).writeTo(buffer);
}

} // namespace ZolvyAccess
