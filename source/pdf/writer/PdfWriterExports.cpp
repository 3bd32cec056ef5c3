/*
 * C entry points for making PDF surfaces and setting them up. A creation function wraps a byte
 * sink in a PdfDocument and hands the surface to the caller; a sink that fails throws StatusError.
 * The setters reach the document through configure, which checks the surface first and reports
 * through its status. The functions at the end change process-wide switches instead of a surface.
 */
#include "drawing/CairoGuard.h"
#include "drawing/FontFaceMark.h"
#include "pdf/writer/PdfDocument.h"
#include "pdf/writer/Switches.h"
#include "platform/File.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>

using namespace ZolvyPdf;

namespace {

void check(cairo_status_t status)
{
    if (status != CAIRO_STATUS_SUCCESS)
        throw StatusError{status};
}

void checkWritten(bool written)
{
    check(written ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR);
}

// Calls makeDocument inside the try, so that no exception crosses the C boundary; whatever was
// thrown, the caller gets outOfMemorySurface. release() passes the reference on to the caller.
cairo_surface_t* createGuarded(double width, double height, auto&& makeDocument) noexcept
{
    try {
        return createWriterSurface(makeDocument(), width, height).release();
    } catch (...) {
        return outOfMemorySurface();
    }
}

/// cairo has no call that puts a surface in error, but its own setters do so to a surface of another type.
void setTypeMismatch(cairo_surface_t* surface)
{
    // The setter must belong to the other type, or it would change the surface: an SVG surface
    // gets the PDF call, any other the SVG call.
    if (cairo_surface_get_type(surface) == CAIRO_SURFACE_TYPE_SVG)
        cairo_pdf_surface_restrict_to_version(surface, CAIRO_PDF_VERSION_1_4);
    else
        cairo_svg_surface_restrict_to_version(surface, CAIRO_SVG_VERSION_1_1);
}

// Lets `change` work on the document behind a surface and returns the surface's status. A null
// surface gives CAIRO_STATUS_NULL_POINTER, one without a document is put in error, and one already
// in error keeps its status without a call to `change`.
cairo_status_t configure(cairo_surface_t* surface, auto&& change) noexcept
{
    if (!surface)
        return CAIRO_STATUS_NULL_POINTER;
    const SurfaceRecord* record = recordOf(surface);
    if (!record || !record->isDocument)
        setTypeMismatch(surface);
    else if (surfaceStatus(surface) == CAIRO_STATUS_SUCCESS)
        guarded(surface, [&] { change(static_cast<PdfDocument&>(*record->writer)); });
    return surfaceStatus(surface);
}

// Stores the pointer, not a copy, so the text must stay valid for as long as the document may read
// it.
cairo_status_t setText(cairo_surface_t* surface, const char* Metadata::*field, const char* text)
{
    return configure(surface, [&](PdfDocument& document) { document.metadata.*field = text; });
}

} // namespace

cairo_surface_t* zolvy_cairo_pdf_surface_create(const char* fileName, double width, double height)
{
    // Without a name the bytes go to a stream without a write function, which drops them.
    if (!fileName)
        return zolvy_cairo_pdf_surface_create_for_stream(nullptr, nullptr, width, height);
    return createGuarded(width, height, [&] {
        // Both callbacks share the file, which thus lives until the last of them is gone. If it
        // tests false, the first write throws CAIRO_STATUS_WRITE_ERROR.
        const auto file = std::make_shared<ZPlatform::File>(ZPlatform::File::openForWrite(fileName));
        return std::make_shared<PdfDocument>(
            [file](std::string_view bytes) { checkWritten(*file && file->write(bytes.data(), bytes.size())); },
            [file] { checkWritten(file->close()); });
    });
}

cairo_surface_t* zolvy_cairo_pdf_surface_create_for_stream(cairo_write_func_t write, void* closure, double width,
                                                           double height)
{
    return createGuarded(width, height, [&] {
        return std::make_shared<PdfDocument>([=](std::string_view bytes) {
            if (write)
                check(write(closure, reinterpret_cast<const unsigned char*>(bytes.data()), unsigned(bytes.size())));
        });
    });
}

cairo_status_t zolvy_cairo_pdf_surface_set_size(cairo_surface_t* surface, double width, double height)
{
    return configure(surface, [&](PdfDocument&) { recordOf(surface)->setSize(width, height); });
}

cairo_status_t cairo_pdf_surface_set_pdfa(cairo_surface_t* surface, int flag)
{
    return configure(surface, [&](PdfDocument& document) { document.setPdfA(flag != 0); });
}

cairo_status_t cairo_pdf_surface_set_producer_string(cairo_surface_t* surface, const char* text)
{
    return setText(surface, &Metadata::producer, text);
}

cairo_status_t cairo_pdf_surface_set_creator_string(cairo_surface_t* surface, const char* text)
{
    return setText(surface, &Metadata::creator, text);
}

cairo_status_t cairo_pdf_surface_set_title_string(cairo_surface_t* surface, const char* text)
{
    return setText(surface, &Metadata::title, text);
}

cairo_status_t cairo_pdf_surface_set_author_string(cairo_surface_t* surface, const char* text)
{
    return setText(surface, &Metadata::author, text);
}

cairo_status_t cairo_pdf_surface_set_keywords_string(cairo_surface_t* surface, const char* text)
{
    return setText(surface, &Metadata::keywords, text);
}

cairo_status_t cairo_pdf_surface_set_subject_string(cairo_surface_t* surface, const char* text)
{
    return setText(surface, &Metadata::subject, text);
}

void cairo_pdf_surface_set_outlines_callback(cairo_surface_t* surface, PdfOutlinesCallback callback, void* userData)
{
    configure(surface, [&](PdfDocument& document) {
        document.outlinesCallback = callback;
        document.outlinesUserData = userData;
    });
}

void cairo_pdf_surface_set_outlines(cairo_surface_t* surface, const PdfOutlineEntry* entries, int count)
{
    configure(surface, [&](PdfDocument& document) {
        document.outline = {entries, static_cast<std::size_t>(entries ? std::max(count, 0) : 0)};
    });
}

int cairo_set_create_encoded_pdf()
{
    // Setting `used` makes now() return 0, so documents carry a fixed time. A document copies
    // `compress` when it is created, so a later call leaves its encoding alone.
    pdfStreamEncodingSwitch = {.compress = true, .used = true};
    return 1;
}

int cairo_set_create_unencoded_pdf()
{
    pdfStreamEncodingSwitch = {.compress = false, .used = true};
    return 1;
}

int cairo_pdf_surface_set_embed_pdf14fonts(cairo_surface_t*, int embed, Base14FontEntry* table)
{
    // The table is kept by pointer, and reportUnencodable may clear `enabled` in its rows, so it
    // must stay alive and writable. `embed` only shapes the result: 257 returns 1.
    pdfBase14Table = table;
    return embed & 0xFF;
}

int cairo_pdf_base14_error_state_get()
{
    return pdfBase14ErrorFlag;
}

void cairo_pdf_base14_error_state_clear()
{
    pdfBase14ErrorFlag = false;
}

const char* cairo_font_set_subset_prefix(const char* prefix)
{
    return pdfSubsetPrefix = prefix;
}
