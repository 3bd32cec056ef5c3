/*
 * Builds the file around the pages: header, pages tree, fonts, information, catalog and trailer.
 * start() comes first, then writePage() for each page, which writes it at once and keeps its
 * object number, and finish() last. The number of the tree's root is reserved at construction,
 * because pages name their parent long before the tree is written.
 */
#include "pdf/writer/PdfDocument.h"

#include "common/Md5.h"
#include "pdf/writer/Catalog.h"
#include "pdf/writer/PdfALimits.h"
#include "pdf/writer/PdfSurface.h"
#include "pdf/writer/Switches.h"

namespace ZolvyPdf {
namespace {

/// In PDF/A. The rest of the root's array is left for branches.
constexpr std::size_t kPagesPerNode = PdfALimits::kMaxArrayLength - 191;

// Each reference ends in a blank, which the callers' closing bracket relies on: 3 and 7 give "3 0
// R 7 0 R ".
std::string referencesTo(std::span<const PdfResource> objects)
{
    std::string references;
    for (const PdfResource object : objects)
        appendFormat(references, "%d 0 R ", object);
    return references;
}

} // namespace

SurfaceRef createPdfSurface(WriteFunction write, double width, double height, const FallbackAllowance& allowance)
{
    const auto document = std::make_shared<PdfDocument>(std::move(write));
    document->setFallbackAllowance(allowance);
    return createWriterSurface(document, width, height);
}

// file_ is declared before the fonts, the shared objects and the root's number, which are all
// initialized from it.
PdfDocument::PdfDocument(WriteFunction write, std::function<void()> close)
    : file_(std::move(write), pdfStreamEncodingSwitch.compress), close_(std::move(close))
{
}

void PdfDocument::start()
{
    // The second line tells file transfers that this is no text.
    file_.write("%PDF-1.4\n%\xB5\xED\xAE\xFB\n");
}

void PdfDocument::writePage(const Recording& page)
{
    const PdfANumbers numbers(file_.isPdfA());
    if (!file_.isPdfA() || rootPages_.size() < kPagesPerNode)
        return rootPages_.push_back(PagePainter(shared_, page).write(pagesTree_));
    // Reached in PDF/A from page 8001 on. The branch's number is reserved first because its pages
    // name it as their parent; the branch itself is written in finish().
    if (branches_.empty() || branches_.back().pages.size() == kPagesPerNode)
        branches_.push_back({file_.reserve()});
    branches_.back().pages.push_back(PagePainter(shared_, page).write(branches_.back().object));
}

void PdfDocument::finish()
{
    const PdfANumbers numbers(file_.isPdfA());
    // Waits for the last page, since pages add the glyphs they use.
    fonts_.write();
    writePagesTree();
    const PdfResource information = file_.writeObject(file_.reserve(), informationDictionary(metadata, file_.isPdfA()));
    // Runs before the catalog is written, so outline is read only after the callback has returned.
    if (outlinesCallback)
        outlinesCallback(outlinesUserData);
    writeTrailer(writeCatalog(file_, pagesTree_, outline, metadata), information);
    if (close_)
        close_();
}

void PdfDocument::writePagesTree()
{
    // Branches follow the root's pages, which keeps the page order. The count is of pages, not
    // kids: 8003 pages in PDF/A give 8001 kids, the last a branch of 3.
    std::vector<PdfResource> kids = rootPages_;
    std::size_t count = rootPages_.size();
    for (const auto& [object, pages] : branches_) {
        kids.push_back(file_.writeObject(
            object, formatted("<< /Type /Pages\n   /Parent %d 0 R\n   /Kids [ %s]\n   /Count %d\n>>\n", pagesTree_,
                              referencesTo(pages), pages.size())));
        count += pages.size();
    }
    file_.writeObject(pagesTree_,
                      formatted("<< /Type /Pages\n   /Kids [ %s]\n   /Count %d\n>>\n", referencesTo(kids), count));
}

void PdfDocument::writeTrailer(PdfResource catalog, PdfResource information)
{
    // Taken before the table is written, as startxref must point to its first byte. No object may
    // follow, for the table would not list it.
    const std::uint64_t crossReferences = file_.position();
    file_.writeCrossReferences();
    std::string trailer = formatted("trailer\n<< /Size %d\n   /Root %d 0 R\n   /Info %d 0 R\n", file_.objectCount() + 1,
                                    catalog, information);
    if (file_.isPdfA()) {
        const std::string id = identifier();
        appendFormat(trailer, "   /ID [ <%s> <%s> ]\n", id, id);
    }
    appendFormat(trailer, ">>\nstartxref\n%d\n%%%%EOF\n", crossReferences);
    file_.write(trailer);
}

std::string PdfDocument::identifier() const
{
    if (file_.compresses())
        return ZCommon::md5Of("kalmofilesize0");
    return ZCommon::md5Of(
        formatted("%d%d", file_.position(), static_cast<std::int32_t>(pdfStreamEncodingSwitch.now())));
}

} // namespace ZolvyPdf
