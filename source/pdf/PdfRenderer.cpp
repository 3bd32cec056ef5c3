#include "pdf/PdfRenderer.h"

#include "drawing/WriterSurface.h"
#include "package/FixedDocumentPart.h"
#include "package/FixedDocumentSequencePart.h"
#include "package/Package.h"
#include "package/Relationships.h"
#include "package/TemporaryLoad.h"
#include "pdf/PdfString.h"
#include "pdf/writer/PdfSurface.h"
#include "pdf/writer/Switches.h"
#include "render/targets/Points.h"

namespace ZolvyAccess {
namespace {

/// What a page costs before anything is drawn, in the units of WorkBudget. A document may list one any number of times.
double pageWork(const ZolvyXML::XmlDocument& markup, bool isFlattened)
{
    constexpr double kPageWork = 60'000, kByteWork = 10, kTokenWork = 100, kFlattenedTokenWork = 400;
    return kPageWork + static_cast<double>(markup.getSource().size()) * kByteWork +
           markup.getTable().getCount() * (isFlattened ? kFlattenedTokenWork : kTokenWork);
}

TargetTraits traitsFor(const PdfExportOptions& options)
{
    TargetTraits traits = TargetTraits::scalable();
    traits.keepsCmyk = true;
    traits.closesGradients = true;
    traits.jpegPassThrough = true;
    traits.marksStandardFonts = true;
    traits.cropsImages = options.cropImages;
    traits.neverUseStandardFonts = !options.useStandardFonts;
    traits.boldSimulationKeepsText = options.boldSimulationKeepsText;
    return traits;
}

void requireFirstPage(ZAPackage& package)
{
    const ZAFixedDocumentSequencePart& sequence = package.getFixedDocumentSequencePart();
    if (sequence.getDocumentCount() == 0)
        throw ZAException(ERR_OBJECT_DOCUMENT_NOT_FOUND);
    if (sequence.getDocumentPart(0).getNumPages() == 0)
        throw ZAException(ERR_OBJECT_PAGE_NOT_FOUND);
}

} // namespace

ZAXVisitorPDFRenderer::WriterSwitches::WriterSwitches(const PdfExportOptions& options, StandardFontTable& standardFonts)
{
    cairo_pdf_base14_error_state_clear();
    cairo_pdf_surface_set_embed_pdf14fonts(nullptr, 0, standardFonts.data());
    ZolvyPdf::pdfSetFavorLongStrings(options.favorLongStrings);
    if (options.subsetPrefix)
        cairo_font_set_subset_prefix(options.subsetPrefix->c_str());
}

ZAXVisitorPDFRenderer::WriterSwitches::~WriterSwitches()
{
    cairo_pdf_surface_set_embed_pdf14fonts(nullptr, 1, nullptr);
    ZolvyPdf::pdfSetFavorLongStrings(false);
    cairo_font_set_subset_prefix(nullptr);
}

ZAXVisitorPDFRenderer::ZAXVisitorPDFRenderer(ZAPackage& package, ZCommon::ZOutputStream& output,
                                             const PdfExportOptions& options, StandardFontTable& standardFonts,
                                             size_t pageCount)
    : ZAXVisitorRenderer(package, traitsFor(options), &images_), switches_(options, standardFonts),
      images_(options.resampling), isPdfA_(options.pdfA)
{
    requireFirstPage(package);
    if (options.outline)
        outline_.emplace(package);
    // Each page sets its own size.
    surface_ = ZolvyPdf::createPdfSurface([&output](std::string_view bytes) { output.writeString(bytes); }, 0, 0,
                                          {package.getSourceSize(), pageCount});
    throwOnFailure(cairo_pdf_surface_set_pdfa(surface_.get(), options.pdfA));
    setMetadata(options);
}

void ZAXVisitorPDFRenderer::setMetadata(const PdfExportOptions& options)
{
    const struct {
        const std::optional<std::string>& text;
        cairo_status_t (*set)(cairo_surface_t*, const char*);
    } fields[] = {
        {options.creator, cairo_pdf_surface_set_creator_string},
        {options.producer, cairo_pdf_surface_set_producer_string},
        {options.title, cairo_pdf_surface_set_title_string},
        {options.author, cairo_pdf_surface_set_author_string},
        {options.subject, cairo_pdf_surface_set_subject_string},
        {options.keywords, cairo_pdf_surface_set_keywords_string},
    };
    auto escaped = metadata_.begin();
    for (const auto& [text, set] : fields)
        if (text)
            throwOnFailure(set(surface_.get(), (*escaped++ = escapePdfString(*text)).c_str()));
}

void ZAXVisitorPDFRenderer::renderPage(ZAFixedPagePart& page)
{
    const TemporaryLoad markup(&page), relationships(page.findRelationshipPart());
    budget_.spend(pageWork(page.getDocument(), isPdfA_));
    std::optional<ZolvyXML::XmlDocument::ScratchVersion> flattened;
    if (isPdfA_) {
        flattened.emplace(page.getDocument());
        page.flattenTransparency();
    }
    drawPage(page);
    ZolvyDrawing::showPage(surface_.get());
    throwOnFailure(ZolvyDrawing::surfaceStatus(surface_.get()));
    images_.endPage();
    ++pagesDone_;
}

void ZAXVisitorPDFRenderer::drawPage(ZAFixedPagePart& page)
{
    const Device device{surface_.get(), boundsInPoints(page.getPageSize()), kPageToPoints};
    throwOnFailure(zolvy_cairo_pdf_surface_set_size(surface_.get(), device.bounds.right, device.bounds.bottom));
    if (!outline_ || !outline_->leadsTo(page))
        return renderFixedPage(page, device);

    // Not the page's own boxes, which tell a host what it last saw.
    ZASelectionBase boxes;
    renderFixedPage(page, device, &boxes);
    outline_->locateTargets(page, pagesDone_, boxes);
}

bool ZAXVisitorPDFRenderer::hasBase14Error() const
{
    return cairo_pdf_base14_error_state_get() != 0;
}

void ZAXVisitorPDFRenderer::finish()
{
    if (outline_ && !outline_->getEntries().empty())
        cairo_pdf_surface_set_outlines(surface_.get(), outline_->getEntries().data(),
                                       static_cast<int>(outline_->getEntries().size()));
    throwOnFailure(ZolvyDrawing::finishSurface(surface_.get()));
}

} // namespace ZolvyAccess
