/*
 * Computes a box for what each operation can change, by cutting the frame with the clip, the
 * source and the shape in turn. Results are kept per operation, recording and glyph, keyed by
 * address, so these must stay in place unchanged while the cache is in use. Measuring a recording
 * used as a source measures its own operations first, so the calls recurse through nested groups.
 */
#include "pdf/writer/fallback/Extents.h"

#include "drawing/FontFaceMark.h"
#include "drawing/Snapshots.h"
#include "pdf/writer/patterns/Tiling.h"

#include <numbers>

namespace ZolvyPdf {
namespace {

/// Operators that also clear what lies outside the shape.
bool isUnbounded(cairo_operator_t op)
{
    return op == CAIRO_OPERATOR_IN || op == CAIRO_OPERATOR_OUT || op == CAIRO_OPERATOR_DEST_IN ||
           op == CAIRO_OPERATOR_DEST_ATOP;
}

Box extentsOf(const Stroke& stroke)
{
    // The rows of the matrix bound how far a round pen reaches across and down. A square cap's
    // corner lies at the root of 2 times half the width, a mitre's tip at up to the limit times
    // that: width 2, limit 10 and scale 1 grow the box by 10.
    const Matrix& m = stroke.ctm;
    const double scale = std::max(std::hypot(m.xx, m.xy), std::hypot(m.yx, m.yy));
    const double reach = std::max(std::numbers::sqrt2, stroke.join == CAIRO_LINE_JOIN_MITER ? stroke.miterLimit : 0);
    return stroke.path.extents().grownBy(stroke.width / 2 * reach * scale);
}

} // namespace

Box Extents::of(const Operation& operation, const Box& frame)
{
    if (const auto known = operations_.find(&operation); known != operations_.end())
        return known->second;
    const Box box = measure(operation, frame);
    return operations_[&operation] = box;
}

Box Extents::measure(const Operation& operation, const Box& frame)
{
    // The frame comes first in each intersection, where it wins against a coordinate that is not a number.
    Box box = operation.clip ? frame.intersectedWith(operation.clip->extents) : frame;
    if (isUnbounded(operation.op))
        return box;
    // SOURCE and CLEAR also change pixels where the source is transparent, so its extent must not
    // narrow their box.
    if (operation.op != CAIRO_OPERATOR_SOURCE && operation.op != CAIRO_OPERATOR_CLEAR)
        box = box.intersectedWith(ofSource(operation.source, frame));

    if (const auto* mask = std::get_if<Mask>(&operation.shape))
        return box.intersectedWith(ofSource(mask->mask, frame));
    if (const auto* fill = std::get_if<Fill>(&operation.shape))
        return box.intersectedWith(fill->path.extents());
    if (const auto* stroke = std::get_if<Stroke>(&operation.shape))
        return box.intersectedWith(extentsOf(*stroke));
    if (const auto* text = std::get_if<Text>(&operation.shape))
        return box.intersectedWith(ofText(*text));
    return box;
}

Box Extents::ofText(const Text& text)
{
    Box box;
    for (const cairo_glyph_t& glyph : text.glyphs) {
        // Measured once, one em large and at the origin, then scaled and moved for each use.
        const auto [entry, isNew] = glyphs_.try_emplace({text.face.get(), glyph.index});
        if (isNew)
            entry->second = outlinesOf({.face = text.face, .glyphs = {{glyph.index, 0, 0}}}).extents();
        box = around(box, text.scale.mapBox(entry->second).movedBy({glyph.x, glyph.y}));
    }
    return box;
}

Box Extents::ofSource(const Source& source, const Box& frame)
{
    const std::optional<Box> tile = tileOf(source);
    const std::optional<Matrix> toDevice = source.matrix.inverted();
    if (!tile || !toDevice || source.extend != CAIRO_EXTEND_NONE)
        return frame;
    const auto* recorded = std::get_if<RecordingRef>(&source.paint);
    // A recording with colour only has an opaque background, so its whole tile counts and not just
    // its ink.
    if (!recorded || (*recorded)->content == CAIRO_CONTENT_COLOR)
        return toDevice->mapBox(*tile);

    const Recording* recording = recorded->get();
    if (!recordings_.contains(recording)) {
        Box ink;
        for (const Operation& operation : recording->operations)
            ink = around(ink, of(operation, recording->bounds));
        recordings_[recording] = ink;
    }
    const Box ink = recordings_[recording];
    return ink.isEmpty() ? ink : toDevice->mapBox(ink);
}

Box around(const Box& a, const Box& b)
{
    return b.isEmpty() ? a : a.isEmpty() ? b : a.unitedWith(b);
}

Path outlinesOf(const Text& text)
{
    constexpr double kEm = 1024;
    // Unbounded, since cairo drops the glyphs that lie outside a surface.
    const SurfaceRef scratch(cairo_recording_surface_create(CAIRO_CONTENT_ALPHA, nullptr));
    const ContextRef cr(cairo_create(scratch.get()));
    cairo_set_font_face(cr.get(), text.face.get());
    cairo_set_font_size(cr.get(), kEm);
    cairo_set_font_options(cr.get(), createUnhintedFontOptions().get());

    Path outlines;
    for (const cairo_glyph_t& glyph : text.glyphs) {
        const cairo_glyph_t atOrigin{glyph.index, 0, 0};
        cairo_new_path(cr.get());
        cairo_glyph_path(cr.get(), &atOrigin, 1);
        const Path outline = snapshotPath(cr.get());
        outlines.verbs.insert(outlines.verbs.end(), outline.verbs.begin(), outline.verbs.end());
        // With a text scale of 12, a point at 512 is half an em and becomes 6; a glyph at 100 puts
        // it at 106. The position is added here so that cairo handles only coordinates near the
        // origin.
        for (const Point point : outline.points)
            outlines.points.push_back(text.scale.mapDistance(point * (1 / kEm)) + Point{glyph.x, glyph.y});
    }
    return outlines;
}

} // namespace ZolvyPdf
