/*
 * Turns the live state of a cairo context or pattern into values that later drawing cannot alter.
 * Paths and glyphs come out in device space, while a stroke also keeps the matrix for its lengths.
 * Sources get a matrix from device space to pattern space, and their paint is copied or shared,
 * depending on its kind.
 */
#include "drawing/Snapshots.h"

#include "drawing/Matrices.h"
#include "drawing/WriterSurface.h"

namespace ZolvyDrawing {
namespace {

Gradient snapshotGradient(cairo_pattern_t* pattern, bool radial)
{
    Gradient gradient{.radial = radial, .stops = stopsOf(pattern)};
    // The bindings are references, so cairo's getters write straight into the gradient. A linear
    // one leaves both radii at 0.
    auto& [start, startRadius] = gradient.start;
    auto& [end, endRadius] = gradient.end;
    if (radial)
        cairo_pattern_get_radial_circles(pattern, &start.x, &start.y, &startRadius, &end.x, &end.y, &endRadius);
    else
        cairo_pattern_get_linear_points(pattern, &start.x, &start.y, &end.x, &end.y);
    return gradient;
}

decltype(Source::paint) snapshotPaint(cairo_pattern_t* pattern, cairo_pattern_type_t type)
{
    if (type == CAIRO_PATTERN_TYPE_LINEAR || type == CAIRO_PATTERN_TYPE_RADIAL)
        return snapshotGradient(pattern, type == CAIRO_PATTERN_TYPE_RADIAL);
    if (cairo_surface_t * surface; cairo_pattern_get_surface(pattern, &surface) == CAIRO_STATUS_SUCCESS) {
        // Sharing the recording is enough, because SurfaceRecord::edit copies it before a change
        // while others hold it.
        if (const SurfaceRecord* record = recordOf(surface))
            return RecordingRef(record->recording);
        if (ImageRef image = snapshotImage(surface))
            return image;
    }
    return PatternRef::share(pattern);
}

} // namespace

Path snapshotPath(cairo_t* cr)
{
    // cairo holds the path in device space and hands it out in user space.
    const cairo_matrix_t ctm = toCairo(matrixOf(cr));
    // Under the identity matrix, user space is device space. The old matrix is put back before the
    // status check, so that a throw leaves the context as it was.
    cairo_identity_matrix(cr);
    const PathPtr copy(cairo_copy_path(cr));
    cairo_set_matrix(cr, &ctm);
    if (copy->status == CAIRO_STATUS_NO_MEMORY)
        throw std::bad_alloc();

    Path path;
    // These are estimates. A move or line takes two entries and a curve four, three of them
    // points: a move and a curve make 6 entries, which reserves 3 verbs and 4 points.
    path.verbs.reserve(copy->num_data / 2);
    path.points.reserve(copy->num_data * 3 / 4);
    // The length counts the header itself, so the points sit at 1 up to length - 1.
    for (int i = 0; i < copy->num_data; i += copy->data[i].header.length) {
        path.verbs.push_back(copy->data[i].header.type);
        for (int j = 1; j < copy->data[i].header.length; ++j)
            path.points.push_back({copy->data[i + j].point.x, copy->data[i + j].point.y});
    }
    return path;
}

Stroke snapshotStroke(cairo_t* cr)
{
    Stroke stroke{.path = snapshotPath(cr),
                  .ctm = matrixOf(cr),
                  .width = cairo_get_line_width(cr),
                  .cap = cairo_get_line_cap(cr),
                  .join = cairo_get_line_join(cr),
                  .miterLimit = cairo_get_miter_limit(cr),
                  .dashes = std::vector<double>(cairo_get_dash_count(cr))};
    if (!stroke.dashes.empty())
        cairo_get_dash(cr, stroke.dashes.data(), &stroke.dashOffset);
    return stroke;
}

Text snapshotText(cairo_t* cr, std::span<const cairo_glyph_t> glyphs)
{
    const Matrix ctm = matrixOf(cr);
    cairo_matrix_t font;
    cairo_get_font_matrix(cr, &font);
    Text text{FontFaceRef::share(cairo_get_font_face(cr)), fromCairo(font).then(ctm), {glyphs.begin(), glyphs.end()}};
    // The scale's translation already includes the context's and the font matrix's. With a context
    // that scales by 2 and shifts by 10, and no font offset, a glyph at x = 5 lands at 20.
    for (cairo_glyph_t& glyph : text.glyphs)
        glyph = {glyph.index, ctm.xx * glyph.x + ctm.xy * glyph.y + text.scale.x0,
                 ctm.yx * glyph.x + ctm.yy * glyph.y + text.scale.y0};
    // The glyph positions now contain the translation, so it must not be cleared any earlier.
    text.scale.x0 = text.scale.y0 = 0;
    return text;
}

Source snapshotSource(cairo_pattern_t* pattern, const Matrix& ctm)
{
    const cairo_pattern_type_t type = cairo_pattern_get_type(pattern);
    if (type == CAIRO_PATTERN_TYPE_SOLID)
        return {colorOf(pattern)};
    cairo_matrix_t fromUser;
    cairo_pattern_get_matrix(pattern, &fromUser);
    // Device space goes back to user space first, then on to the pattern. Under a scale of 2 and
    // an identity pattern matrix, device x = 20 becomes 10. A matrix without an inverse is
    // replaced by the identity.
    return {snapshotPaint(pattern, type), ctm.inverted().value_or(Matrix{}).then(fromCairo(fromUser)),
            cairo_pattern_get_extend(pattern), cairo_pattern_get_filter(pattern)};
}

} // namespace ZolvyDrawing
