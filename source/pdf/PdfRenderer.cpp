/*
 * Draws the pages of a package into one PDF surface that passes its bytes to an output stream. The
 * constructor applies the writer's process-wide switches, checks that there is a first page, then
 * creates the surface and gives it the metadata. Each page is charged to a work budget, flattened
 * in a scratch version for PDF/A, drawn and shown, and its object boxes also tell the outline
 * where its entries lead. The page count doubles as the number of the page being drawn. The
 * outline reaches the surface only in the finishing step, after the pages that its entries lead
 * to.
 */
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
    // A page of 10,000 bytes and 500 tokens costs 60,000 + 100,000 + 50,000 = 210,000, or 360,000
    // when it is flattened.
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
    // The option says what is allowed and the trait what is forbidden, hence the negation.
    traits.neverUseStandardFonts = !options.useStandardFonts;
    traits.boldSimulationKeepsText = options.boldSimulationKeepsText;
    return traits;
}

/// The elements of the markup. Flattening drops invisible paths and opacity masks, and adds none.
size_t countElements(const ZolvyXML::XmlDocument& markup)
{
    const ZolvyXML::XmlTokenTable& tokens = markup.getTable();
    size_t count = 0;
    for (uint32_t i = 0; i < tokens.getCount(); ++i)
        count += tokens[i].type == ZolvyXML::XmlTokenType::StartTag;
    return count;
}

// Only the first document counts: if it has no pages, the package is refused even when a later
// document has some.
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
    // The error state is process-wide too. Clearing it here keeps an earlier export's error out of
    // this one's answer.
    cairo_pdf_base14_error_state_clear();
    cairo_pdf_surface_set_embed_pdf14fonts(nullptr, 0, standardFonts.data());
    ZolvyPdf::pdfSetFavorLongStrings(options.favorLongStrings);
    if (options.subsetPrefix)
        cairo_font_set_subset_prefix(options.subsetPrefix->c_str());
}

ZAXVisitorPDFRenderer::WriterSwitches::~WriterSwitches()
{
    // Nothing restores earlier values: the settings go back to fixed defaults, so the lifetimes of
    // two renderers must not overlap.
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
    // Comes before the outline, which reads the first document, and before the surface, so that a
    // refused package never gets as far as a PDF.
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
    // Only the options that are set take a slot: with just a title and an author, they land in
    // slots 0 and 1. The array needs as many slots as there are fields.
    auto escaped = metadata_.begin();
    for (const auto& [text, set] : fields)
        if (text)
            throwOnFailure(set(surface_.get(), (*escaped++ = escapePdfString(*text)).c_str()));
}

void ZAXVisitorPDFRenderer::renderPage(ZAFixedPagePart& page, bool recordsBoxes)
{
    // Both loads last until the method returns. The scratch version is declared after them, so it
    // is destroyed first, while the markup is still loaded.
    const TemporaryLoad markup(&page), relationships(page.findRelationshipPart());
    // Charged before flattening and drawing, so that a page beyond the budget costs neither.
    budget_.spend(pageWork(page.getDocument(), isPdfA_));
    std::optional<ZolvyXML::XmlDocument::ScratchVersion> flattened;
    bool dropsElements = false;
    if (isPdfA_) {
        const size_t elements = countElements(page.getDocument());
        flattened.emplace(page.getDocument());
        page.flattenTransparency();
        dropsElements = countElements(page.getDocument()) < elements;
    }
    // Flattening edits a copy of the markup and gives no element a new slot, so the boxes of the copy name the same
    // elements once the page is restored. An element that it drops has no box there: such a page is measured again.
    const bool measuresAfterwards = recordsBoxes && dropsElements;
    drawPage(page, recordsBoxes && !measuresAfterwards);
    ZolvyDrawing::showPage(surface_.get());
    throwOnFailure(ZolvyDrawing::surfaceStatus(surface_.get()));
    if (measuresAfterwards) {
        // Brings back the full markup, so that the elements that flattening dropped get their
        // boxes too.
        flattened.reset();
        measureBoxes(page);
    }
    images_.endPage();
    // Counted last, because drawing passes this as the page's own number, from 0.
    ++pagesDone_;
}

void ZAXVisitorPDFRenderer::drawPage(ZAFixedPagePart& page, bool recordsBoxes)
{
    const Device device{surface_.get(), boundsInPoints(page.getPageSize()), kPageToPoints};
    throwOnFailure(zolvy_cairo_pdf_surface_set_size(surface_.get(), device.bounds.right, device.bounds.bottom));
    const bool locatesTargets = outline_ && outline_->leadsTo(page);
    if (!recordsBoxes && !locatesTargets)
        return renderFixedPage(page, device);

    // Takes the boxes when only the outline needs them, so that the page's own selection stays as
    // it was.
    ZASelectionBase scratch;
    ZASelectionBase& boxes = recordsBoxes ? page.getSelection() : scratch;
    boxes.clearObjectBoxes();
    renderFixedPage(page, device, &boxes);
    if (locatesTargets)
        outline_->locateTargets(page, pagesDone_, boxes);
}

void ZAXVisitorPDFRenderer::measureBoxes(ZAFixedPagePart& page)
{
    // Boxes do not depend on the surface, and nothing is painted where nothing is visible.
    const ZolvyDrawing::SurfaceRef nowhere(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 0, 0));
    // The boxes of an earlier render would otherwise remain among the new ones.
    page.getSelection().clearObjectBoxes();
    renderFixedPage(page, {nowhere.get(), {}, kPageToPoints}, &page.getSelection());
}

bool ZAXVisitorPDFRenderer::hasBase14Error() const
{
    // Covers everything since the switches were set, not just the last page.
    return cairo_pdf_base14_error_state_get() != 0;
}

void ZAXVisitorPDFRenderer::finish()
{
    // Entries learn their targets while pages are drawn, so they are handed over here, just before
    // the surface is finished.
    if (outline_ && !outline_->getEntries().empty())
        cairo_pdf_surface_set_outlines(surface_.get(), outline_->getEntries().data(),
                                       static_cast<int>(outline_->getEntries().size()));
    throwOnFailure(ZolvyDrawing::finishSurface(surface_.get()));
}

} // namespace ZolvyAccess
