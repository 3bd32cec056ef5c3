/*
 * Wraps the drawing layer in plain functions that take cairo's kinds of arguments, so that one set
 * of calls serves writer surfaces and ordinary ones. Drawing calls that can throw run inside
 * guarded, together with the context or surface they act on. Page calls on a recorded context move
 * on to its target, because the record hangs on the surface. The destroy functions for contexts
 * and surfaces cooperate, so that a document is finished before its last reference goes.
 */
#include "drawing/CairoGuard.h"
#include "drawing/Drawing.h"
#include "drawing/FontFaceMark.h"

#include <cairo-ft.h>

#include <cstring>

using namespace ZolvyDrawing;

namespace {

// A null pointer or a negative count gives an empty span. Without the clamp, a count of -1 would
// turn into a huge std::size_t.
template <class T>
std::span<const T> spanOf(const T* items, int count)
{
    return {items, static_cast<std::size_t>(items ? std::max(count, 0) : 0)};
}

bool isDocument(cairo_surface_t* surface)
{
    const SurfaceRecord* record = recordOf(surface);
    return record && record->isDocument;
}

} // namespace

void cairo_set_source_cmyka(cairo_t* cr, double cyan, double magenta, double yellow, double black, double alpha)
{
    guarded(cr, [&] { setSourceCmyka(cr, cyan, magenta, yellow, black, alpha); });
}

void cairo_pattern_add_color_stop_cmyka(cairo_pattern_t* pattern, double offset, double cyan, double magenta,
                                        double yellow, double black, double alpha)
{
    try {
        addColorStopCmyka(pattern, offset, cyan, magenta, yellow, black, alpha);
    } catch (const std::bad_alloc&) {
        // The stop would lack its inks. A singular matrix is the one way to put a pattern in error.
        const cairo_matrix_t singular{};
        // The all-zero matrix has no inverse, so the pattern takes on cairo's invalid-matrix
        // status, which the caller can read with cairo_pattern_status.
        cairo_pattern_set_matrix(pattern, &singular);
    }
}

cairo_status_t cairo_image_surface_set_jpeg_data(cairo_surface_t* surface, const unsigned char* data, unsigned length,
                                                 int kind)
{
    if (!surface || !data)
        return CAIRO_STATUS_NULL_POINTER;
    try {
        // A kind outside the range from PDF_JPEG_RGB to PDF_JPEG_INVERTED_CMYK is treated as
        // PDF_JPEG_RGB, so the cast below only sees values within it.
        const bool known = kind >= PDF_JPEG_RGB && kind <= PDF_JPEG_INVERTED_CMYK;
        // Only the pointer and the length are kept and the owner stays null, so the bytes must
        // outlive their use by the writer.
        return setJpegData(surface, {{data, length}, known ? static_cast<PdfJpegKind>(kind) : PDF_JPEG_RGB});
    } catch (...) {
        return statusOfCurrentException();
    }
}

cairo_font_face_t* zolvy_cairo_ft_font_face_create_for_ft_face(FT_Face face, int loadFlags, int neverStandard14)
{
    try {
        // The caller receives the reference and has to destroy the face.
        return createFontFace(face, loadFlags, neverStandard14 != 0).release();
    } catch (const std::bad_alloc&) {
        // A context in error answers with cairo's static face for the out-of-memory status.
        return cairo_get_font_face(cairo_create(nullptr));
    }
}

cairo_t* zolvy_cairo_create(cairo_surface_t* target)
{
    // A null target gets cairo's own context in error and never reaches createContext.
    return target ? createContext(target).release() : cairo_create(nullptr);
}

void zolvy_cairo_destroy(cairo_t* cr)
{
    // The context may hold the last reference to a document, which must then be finished.
    cairo_surface_t* target = cr ? cairo_surface_reference(cairo_get_target(cr)) : nullptr;
    // The extra reference taken above keeps the target alive through this call. If the context was
    // its last other holder, the count is now 1, and the next call finishes the document.
    cairo_destroy(cr);
    zolvy_cairo_surface_destroy(target);
}

cairo_status_t zolvy_cairo_status(cairo_t* cr)
{
    return contextStatus(cr);
}

void zolvy_cairo_restore(cairo_t* cr)
{
    restore(cr);
}

cairo_pattern_t* zolvy_cairo_pop_group(cairo_t* cr)
{
    // Ownership of the pattern passes to the caller, as with cairo_pop_group.
    return popGroup(cr).release();
}

void zolvy_cairo_save(cairo_t* cr)
{
    guarded(cr, [&] { save(cr); });
}

void zolvy_cairo_push_group(cairo_t* cr)
{
    guarded(cr, [&] { pushGroup(cr); });
}

void zolvy_cairo_push_group_with_content(cairo_t* cr, cairo_content_t content)
{
    guarded(cr, [&] { pushGroup(cr, content); });
}

void zolvy_cairo_pop_group_to_source(cairo_t* cr)
{
    guarded(cr, [&] { popGroupToSource(cr); });
}

void zolvy_cairo_set_source(cairo_t* cr, cairo_pattern_t* source)
{
    guarded(cr, [&] { setSource(cr, source); });
}

void zolvy_cairo_set_source_rgb(cairo_t* cr, double red, double green, double blue)
{
    guarded(cr, [&] { setSourceRgba(cr, red, green, blue, 1); });
}

void zolvy_cairo_set_source_rgba(cairo_t* cr, double red, double green, double blue, double alpha)
{
    guarded(cr, [&] { setSourceRgba(cr, red, green, blue, alpha); });
}

void zolvy_cairo_set_source_surface(cairo_t* cr, cairo_surface_t* surface, double x, double y)
{
    guarded(cr, [&] { setSourceSurface(cr, surface, x, y); });
}

void zolvy_cairo_clip(cairo_t* cr)
{
    guarded(cr, [&] { clip(cr); });
}

void zolvy_cairo_clip_preserve(cairo_t* cr)
{
    guarded(cr, [&] { clipPreserve(cr); });
}

void zolvy_cairo_reset_clip(cairo_t* cr)
{
    guarded(cr, [&] { resetClip(cr); });
}

void zolvy_cairo_clip_extents(cairo_t* cr, double* x1, double* y1, double* x2, double* y2)
{
    const Box box = clipExtents(cr);
    // Each output pointer may be null on its own; that edge is then skipped.
    for (const auto& [out, edge] : {std::pair(x1, box.left), {y1, box.top}, {x2, box.right}, {y2, box.bottom}})
        if (out)
            *out = edge;
}

void zolvy_cairo_paint(cairo_t* cr)
{
    guarded(cr, [&] { paint(cr); });
}

void zolvy_cairo_paint_with_alpha(cairo_t* cr, double alpha)
{
    guarded(cr, [&] { paintWithAlpha(cr, alpha); });
}

void zolvy_cairo_mask(cairo_t* cr, cairo_pattern_t* pattern)
{
    guarded(cr, [&] { mask(cr, pattern); });
}

void zolvy_cairo_mask_surface(cairo_t* cr, cairo_surface_t* surface, double x, double y)
{
    guarded(cr, [&] { maskSurface(cr, surface, x, y); });
}

void zolvy_cairo_fill(cairo_t* cr)
{
    guarded(cr, [&] { fill(cr); });
}

void zolvy_cairo_fill_preserve(cairo_t* cr)
{
    guarded(cr, [&] { fillPreserve(cr); });
}

void zolvy_cairo_stroke(cairo_t* cr)
{
    guarded(cr, [&] { stroke(cr); });
}

void zolvy_cairo_stroke_preserve(cairo_t* cr)
{
    guarded(cr, [&] { strokePreserve(cr); });
}

void zolvy_cairo_show_text(cairo_t* cr, const char* utf8)
{
    guarded(cr, [&] { showText(cr, utf8); });
}

void zolvy_cairo_show_glyphs(cairo_t* cr, const cairo_glyph_t* glyphs, int glyphCount)
{
    // Null text with length 0 and no clusters means bare glyphs, so both functions share one path.
    zolvy_cairo_show_text_glyphs(cr, nullptr, 0, glyphs, glyphCount, nullptr, 0, {});
}

void zolvy_cairo_show_text_glyphs(cairo_t* cr, const char* utf8, int utf8Length, const cairo_glyph_t* glyphs,
                                  int glyphCount, const cairo_text_cluster_t* clusters, int clusterCount,
                                  cairo_text_cluster_flags_t flags)
{
    // An ordinary surface gets the arguments untouched, which leaves their checking to cairo.
    if (!isRecorded(cr))
        return cairo_show_text_glyphs(cr, utf8, utf8Length, glyphs, glyphCount, clusters, clusterCount, flags);
    // A negative length means that the text ends at its null character: "abc" with -1 gives 3.
    // Null is tested first because strlen must not see it.
    const std::string_view text(utf8, !utf8 ? 0 : utf8Length < 0 ? std::strlen(utf8) : utf8Length);
    guarded(cr, [&] {
        showTextGlyphs(cr, text, spanOf(glyphs, glyphCount), spanOf(clusters, clusterCount),
                       flags & CAIRO_TEXT_CLUSTER_FLAG_BACKWARD);
    });
}

void zolvy_cairo_show_page(cairo_t* cr)
{
    // cairo_get_target gives the context's original target even while a group is pushed, so the
    // page call reaches the surface that the context was created for.
    isRecorded(cr) ? zolvy_cairo_surface_show_page(cairo_get_target(cr)) : cairo_show_page(cr);
}

void zolvy_cairo_copy_page(cairo_t* cr)
{
    isRecorded(cr) ? zolvy_cairo_surface_copy_page(cairo_get_target(cr)) : cairo_copy_page(cr);
}

void zolvy_cairo_surface_show_page(cairo_surface_t* surface)
{
    guarded(surface, [&] { showPage(surface); });
}

void zolvy_cairo_surface_copy_page(cairo_surface_t* surface)
{
    guarded(surface, [&] { copyPage(surface); });
}

cairo_surface_t* zolvy_cairo_surface_create_similar(cairo_surface_t* other, cairo_content_t content, int width,
                                                    int height)
{
    // This stays null when createSimilar throws before the assignment, and the return below then
    // falls back to the out-of-memory surface.
    cairo_surface_t* similar = nullptr;
    guarded(other, [&] { similar = createSimilar(other, content, width, height).release(); });
    return similar ? similar : outOfMemorySurface();
}

void zolvy_cairo_surface_get_font_options(cairo_surface_t* surface, cairo_font_options_t* options)
{
    cairo_surface_get_font_options(surface, options);
    // Merging comes second because it overrides what cairo has just filled in. It applies to
    // similar surfaces too, since they also carry a record.
    if (recordOf(surface))
        cairo_font_options_merge(options, createUnhintedFontOptions().get());
}

cairo_surface_type_t zolvy_cairo_surface_get_type(cairo_surface_t* surface)
{
    // Underneath, a document is a cairo recording surface, and cairo would report it as one.
    // Similar surfaces keep the type that cairo gives them.
    return isDocument(surface) ? CAIRO_SURFACE_TYPE_PDF : cairo_surface_get_type(surface);
}

cairo_status_t zolvy_cairo_surface_status(cairo_surface_t* surface)
{
    return surfaceStatus(surface);
}

void zolvy_cairo_surface_finish(cairo_surface_t* surface)
{
    // The status that finishSurface returns is dropped here; callers get it from
    // zolvy_cairo_surface_status.
    if (surface)
        guarded(surface, [&] { finishSurface(surface); });
}

void zolvy_cairo_surface_destroy(cairo_surface_t* surface)
{
    // A count of 1 means that this call drops the last reference. Finishing has to come first,
    // because the record is user data of the surface and is freed with it. A document that was
    // finished earlier is not written again.
    if (surface && isDocument(surface) && cairo_surface_get_reference_count(surface) == 1)
        zolvy_cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
}
