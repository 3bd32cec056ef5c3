#pragma once

#include "drawing/WriterSurface.h"
#include "pdf/writer/Metadata.h"
#include "pdf/writer/PagePainter.h"

namespace ZolvyPdf {

/// The writer behind one PDF surface. Of a finished page it keeps only object numbers and the glyphs used.
class PdfDocument final : public PageWriter {
public:
    /// `close` runs after the last byte has been written.
    explicit PdfDocument(WriteFunction write, std::function<void()> close = {});

    void start() override;
    void writePage(const Recording& page) override;
    void finish() override;

    void setPdfA(bool pdfA) { file_.setPdfA(pdfA); }
    void setFallbackAllowance(const FallbackAllowance& allowance) { shared_.fallbackAllowance = allowance; }

    Metadata metadata;
    std::span<const PdfOutlineEntry> outline; ///< borrowed
    PdfOutlinesCallback outlinesCallback = nullptr;
    void* outlinesUserData = nullptr;

private:
    /// Holds pages for which the root of the pages tree has no room.
    struct Branch {
        PdfResource object;
        std::vector<PdfResource> pages;
    };

    void writePagesTree();
    void writeTrailer(PdfResource catalog, PdfResource information);
    std::string identifier() const;

    PdfFile file_;
    std::function<void()> close_;
    FontSubsets fonts_{file_};
    SharedObjects shared_{file_, fonts_};
    PdfResource pagesTree_ = file_.reserve();
    std::vector<PdfResource> rootPages_;
    std::vector<Branch> branches_;
};

} // namespace ZolvyPdf
