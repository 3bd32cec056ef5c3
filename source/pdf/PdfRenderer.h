#pragma once

#include "common/OutputStream.h"
#include "pdf/ExportOptions.h"
#include "pdf/PdfOutline.h"
#include "pdf/StandardFontTable.h"
#include "render/VisitorRenderer.h"

#include <array>

namespace ZolvyAccess {

/// Draws pages into one PDF. The options, the table and the output must outlive it. One that is destroyed before
/// `finish` leaves the PDF incomplete.
class ZAXVisitorPDFRenderer : public ZAXVisitorRenderer {
public:
    /// ERR_OBJECT_DOCUMENT_NOT_FOUND or ERR_OBJECT_PAGE_NOT_FOUND when the package has no first page.
    ZAXVisitorPDFRenderer(ZAPackage& package, ZCommon::ZOutputStream& output, const PdfExportOptions& options,
                          StandardFontTable& standardFonts, size_t pageCount);

    /// Adds the page at its own size, and leaves its part as it was: unchanged, and unloaded if it was not loaded.
    /// With `recordsBoxes` the page's object boxes are replaced, as a pixel render replaces them.
    void renderPage(ZAFixedPagePart& page, bool recordsBoxes);

    /// Whether a standard font could not encode a character, which spoils this PDF.
    bool hasBase14Error() const;

    void finish();

private:
    /// Holds the writer's process-wide settings for as long as the export lasts, however it ends.
    struct WriterSwitches {
        WriterSwitches(const PdfExportOptions& options, StandardFontTable& standardFonts);
        WriterSwitches(const WriterSwitches&) = delete;
        WriterSwitches& operator=(const WriterSwitches&) = delete;
        ~WriterSwitches();
    };

    void setMetadata(const PdfExportOptions& options);
    void drawPage(ZAFixedPagePart& page, bool recordsBoxes);
    /// Records the boxes of the page's objects without drawing them.
    void measureBoxes(ZAFixedPagePart& page);

    WriterSwitches switches_;
    ImageSurfaceCache images_;
    /// The markup loses its transparency before each page is drawn. The writer puts a translucent image, with what
    /// lies beneath it, into a fallback image.
    bool isPdfA_;
    std::array<std::string, 6> metadata_; ///< escaped; the writer borrows them
    std::optional<PdfOutline> outline_;
    ZolvyDrawing::SurfaceRef surface_;
    int pagesDone_ = 0;
};

} // namespace ZolvyAccess
