/*
 * Offers cairo's drawing calls in a form that can also record. recordFor decides: with a record, a
 * drawing call becomes an operation made of shape, source, operator and clip, which addOperation
 * appends to the recording; without one, the call goes to cairo. Changes of state, such as clips,
 * sources, saves and groups, go to cairo in both cases and are tracked here as well. A caller must
 * therefore use these functions in place of cairo's own for such changes, or the tracked state and
 * cairo's drift apart.
 */
#include "drawing/Drawing.h"

#include "drawing/FontFaceMark.h"
#include "drawing/Matrices.h"
#include "drawing/Snapshots.h"
#include "drawing/UserData.h"
#include "drawing/WriterSurface.h"

namespace ZolvyDrawing {
namespace {

/// The part of a context's graphics state that no getter of cairo gives exactly.
struct TrackedState {
    std::shared_ptr<const Clip> clip;
    Matrix sourceCtm; ///< the matrix in force when the source was set
};

// `saved` runs parallel to cairo's own stack of states. Both save and pushGroup push onto it, so
// restore and the group's end both pop.
struct TrackedStates {
    TrackedState current;
    std::vector<TrackedState> saved;
};

/// Null when the operation is cairo's: on an ordinary surface, and on a context in error, where it does nothing.
SurfaceRecord* recordFor(cairo_t* cr)
{
    // The group target is the innermost open group, or the context's target when there is none.
    // pushGroup gives a group a record of its own, which is how drawing inside the group lands in
    // the group's recording.
    SurfaceRecord* record = recordOf(cairo_get_group_target(cr));
    return record && cairo_status(cr) == CAIRO_STATUS_SUCCESS ? record : nullptr;
}

TrackedStates& statesOf(cairo_t* cr)
{
    return UserData<TrackedStates>::ensure(cr);
}

void pushState(cairo_t* cr)
{
    TrackedStates& states = statesOf(cr);
    states.saved.push_back(states.current);
}

void popState(cairo_t* cr) noexcept
{
    TrackedStates* states = UserData<TrackedStates>::of(cr);
    // There is nothing to pop when the matching save was made on an ordinary surface.
    if (states && !states->saved.empty()) {
        states->current = std::move(states->saved.back());
        states->saved.pop_back();
    }
}

void addOperation(cairo_t* cr, SurfaceRecord& record, Shape shape)
{
    if (record.finished)
        record.writer->fail(CAIRO_STATUS_SURFACE_FINISHED);
    // Once the writer has failed, nothing more is recorded.
    if (record.writer->status() != CAIRO_STATUS_SUCCESS)
        return;
    const TrackedState& state = statesOf(cr).current;
    // The source is read first: if it is this very surface, edit then leaves it the earlier drawing.
    Source source = snapshotSource(cairo_get_source(cr), state.sourceCtm);
    record.edit().operations.push_back({std::move(shape), std::move(source), cairo_get_operator(cr), state.clip});
}

PatternRef patternAt(cairo_surface_t* surface, double x, double y)
{
    PatternRef pattern(cairo_pattern_create_for_surface(surface));
    // A pattern matrix maps user space to pattern space, hence the minus signs: the point (x, y)
    // maps to (0, 0), the surface's origin.
    const cairo_matrix_t shift{1, 0, 0, 1, -x, -y};
    cairo_pattern_set_matrix(pattern.get(), &shift);
    return pattern;
}

bool coverExactly(std::span<const cairo_text_cluster_t> clusters, std::size_t bytes, std::size_t glyphs)
{
    for (const cairo_text_cluster_t& cluster : clusters) {
        // A negative count turns into a huge unsigned number and is refused here. Clusters of (1
        // byte, 1 glyph) and (2 bytes, 1 glyph) cover exactly 3 bytes and 2 glyphs.
        if (std::size_t(cluster.num_bytes) > bytes || std::size_t(cluster.num_glyphs) > glyphs)
            return false;
        bytes -= cluster.num_bytes;
        glyphs -= cluster.num_glyphs;
    }
    return bytes == 0 && glyphs == 0;
}

} // namespace

ContextRef createContext(cairo_surface_t* target)
{
    ContextRef cr(cairo_create(target));
    if (recordOf(target))
        cairo_set_font_options(cr.get(), createUnhintedFontOptions().get());
    return cr;
}

bool isRecorded(cairo_t* cr)
{
    return recordFor(cr) != nullptr;
}

cairo_status_t contextStatus(cairo_t* cr)
{
    const cairo_status_t status = cairo_status(cr);
    // The context's own error comes first; without one, the target surface may still have failed.
    return status != CAIRO_STATUS_SUCCESS ? status : surfaceStatus(cairo_get_target(cr));
}

void save(cairo_t* cr)
{
    // Pushing can run out of memory and throw. Doing it before cairo_save leaves both stacks at
    // the same depth in that case.
    if (recordFor(cr))
        pushState(cr);
    cairo_save(cr);
}

void restore(cairo_t* cr) noexcept
{
    popState(cr);
    cairo_restore(cr);
}

void pushGroup(cairo_t* cr, cairo_content_t content)
{
    const SurfaceRecord* parent = recordFor(cr);
    if (!parent)
        return cairo_push_group_with_content(cr, content);

    // The clip is shared with the group's recording, and its extents limit the group's bounds.
    const std::shared_ptr<const Clip> clip = statesOf(cr).current.clip;
    Box bounds = parent->recording->bounds;
    if (clip)
        bounds = bounds.intersectedWith(clip->extents);
    auto group = std::make_shared<Recording>(Recording{bounds.roundedOut(), content, true, clip});
    // cairo_push_group_with_content saves cairo's state too, so the tracked state has to be pushed
    // with it.
    pushState(cr);
    cairo_push_group_with_content(cr, content);
    // From here on the group target is the new surface. Attaching a record to it directs the
    // following operations into `group`, with the parent's writer.
    if (cairo_status(cr) == CAIRO_STATUS_SUCCESS)
        UserData<SurfaceRecord>::attach(cairo_get_group_target(cr), {parent->writer, std::move(group)});
}

PatternRef popGroup(cairo_t* cr) noexcept
{
    popState(cr);
    return PatternRef(cairo_pop_group(cr));
}

void popGroupToSource(cairo_t* cr)
{
    // The pattern lives until setSource returns, by when cairo holds its own reference.
    setSource(cr, popGroup(cr).get());
}

void setSource(cairo_t* cr, cairo_pattern_t* source)
{
    // cairo fixes a source to the matrix in force when it is set; a later scale or translation
    // does not move it. The matrix is kept for addOperation, which may run after such a change.
    // Solid colours set by setSourceRgba or setSourceCmyka do not pass here, but a solid colour
    // has no position.
    if (recordFor(cr))
        statesOf(cr).current.sourceCtm = matrixOf(cr);
    cairo_set_source(cr, source);
}

void setSourceSurface(cairo_t* cr, cairo_surface_t* surface, double x, double y)
{
    setSource(cr, patternAt(surface, x, y).get());
}

void clip(cairo_t* cr)
{
    clipPreserve(cr);
    cairo_new_path(cr);
}

void clipPreserve(cairo_t* cr)
{
    if (recordFor(cr)) {
        // Clips form a chain: the new one holds the former, its own path and fill rule, and the
        // intersection of the extents so far. Existing links are not altered, so operations
        // already recorded and saved states keep the clip they had.
        std::shared_ptr<const Clip>& current = statesOf(cr).current.clip;
        Path path = snapshotPath(cr);
        const Box extents = current ? current->extents.intersectedWith(path.extents()) : path.extents();
        current = std::make_shared<Clip>(Clip{current, std::move(path), cairo_get_fill_rule(cr), extents});
    }
    cairo_clip_preserve(cr);
}

void resetClip(cairo_t* cr)
{
    // This drops the current clip and leaves those in `saved`, so a restore brings the earlier one
    // back.
    if (recordFor(cr))
        statesOf(cr).current.clip.reset();
    cairo_reset_clip(cr);
}

Box clipExtents(cairo_t* cr) noexcept
{
    Box box;
    const SurfaceRecord* record = recordFor(cr);
    if (!record) {
        cairo_clip_extents(cr, &box.left, &box.top, &box.right, &box.bottom);
        return box;
    }

    box = record->recording->bounds.roundedOut();
    // Looks the states up without creating them, since this function must not throw.
    if (const TrackedStates* states = UserData<TrackedStates>::of(cr); states && states->current.clip)
        box = box.intersectedWith(states->current.clip->extents.roundedOut());
    // Bounds and clip extents are in device space, while cairo_clip_extents answers in user space,
    // so the box goes through the inverse matrix. A matrix without an inverse is replaced by the
    // identity, and an empty box becomes all zeros.
    return box.isEmpty() ? Box{} : matrixOf(cr).inverted().value_or(Matrix{}).mapBox(box);
}

void paint(cairo_t* cr)
{
    if (SurfaceRecord* record = recordFor(cr))
        addOperation(cr, *record, Paint{});
    else
        cairo_paint(cr);
}

void paintWithAlpha(cairo_t* cr, double alpha)
{
    SurfaceRecord* record = recordFor(cr);
    if (!record)
        return cairo_paint_with_alpha(cr, alpha);
    // From 65280 / 65535, about 0.9961, an alpha counts as opaque: 0.997 becomes a plain Paint,
    // 0.99 a Mask of that uniform alpha. Zero, negative values and not-a-number record nothing.
    if (const DrawingColor veil{.alpha = alpha}; veil.isOpaque())
        addOperation(cr, *record, Paint{});
    else if (alpha > 0)
        addOperation(cr, *record, Mask{{veil}});
}

void mask(cairo_t* cr, cairo_pattern_t* pattern)
{
    SurfaceRecord* record = recordFor(cr);
    // A null or failed pattern goes to cairo even on a recorded surface, so that cairo puts the
    // context in error.
    if (record && pattern && cairo_pattern_status(pattern) == CAIRO_STATUS_SUCCESS)
        addOperation(cr, *record, Mask{snapshotSource(pattern, matrixOf(cr))});
    else
        cairo_mask(cr, pattern);
}

void maskSurface(cairo_t* cr, cairo_surface_t* surface, double x, double y)
{
    mask(cr, patternAt(surface, x, y).get());
}

void fill(cairo_t* cr)
{
    fillPreserve(cr);
    cairo_new_path(cr);
}

void fillPreserve(cairo_t* cr)
{
    if (SurfaceRecord* record = recordFor(cr))
        addOperation(cr, *record, Fill{snapshotPath(cr), cairo_get_fill_rule(cr)});
    else
        cairo_fill_preserve(cr);
}

void stroke(cairo_t* cr)
{
    strokePreserve(cr);
    cairo_new_path(cr);
}

void strokePreserve(cairo_t* cr)
{
    SurfaceRecord* record = recordFor(cr);
    if (!record)
        return cairo_stroke_preserve(cr);
    // To cairo a width of 0 draws nothing; to PDF it is the thinnest line there is.
    if (cairo_get_line_width(cr) > 0)
        addOperation(cr, *record, snapshotStroke(cr));
}

void showGlyphs(cairo_t* cr, std::span<const cairo_glyph_t> glyphs)
{
    // With no clusters to cover the glyphs, they are recorded without text.
    showTextGlyphs(cr, {}, glyphs, {});
}

void showTextGlyphs(cairo_t* cr, std::string_view utf8, std::span<const cairo_glyph_t> glyphs,
                    std::span<const cairo_text_cluster_t> clusters, bool backward)
{
    SurfaceRecord* record = recordFor(cr);
    // An ordinary surface gets the glyphs alone; text and clusters are dropped.
    if (!record)
        return cairo_show_glyphs(cr, glyphs.data(), int(glyphs.size()));
    if (glyphs.empty())
        return;
    Text text = snapshotText(cr, glyphs);
    // Text is attached when the clusters account for all its bytes and all glyphs. Otherwise the
    // glyphs are still recorded, just without text.
    if (coverExactly(clusters, utf8.size(), glyphs.size())) {
        text.utf8 = utf8;
        text.clusters.assign(clusters.begin(), clusters.end());
        text.backward = backward;
    }
    addOperation(cr, *record, std::move(text));
}

void showText(cairo_t* cr, const char* utf8)
{
    if (!recordFor(cr) || !utf8)
        return cairo_show_text(cr, utf8);

    double x, y;
    cairo_get_current_point(cr, &x, &y);
    cairo_glyph_t* glyphs = nullptr;
    cairo_text_cluster_t* clusters = nullptr;
    int glyphCount = 0, clusterCount = 0;
    cairo_text_cluster_flags_t flags{};
    // A text that cairo cannot convert is left to cairo, which puts the context in error.
    if (cairo_scaled_font_text_to_glyphs(cairo_get_scaled_font(cr), x, y, utf8, -1, &glyphs, &glyphCount, &clusters,
                                         &clusterCount, &flags) != CAIRO_STATUS_SUCCESS)
        return cairo_show_text(cr, utf8);
    // Both arrays were allocated by cairo and must be freed by its own functions, on the early
    // return too.
    const std::unique_ptr<cairo_glyph_t, CairoDeleter<cairo_glyph_free>> glyphOwner(glyphs);
    const std::unique_ptr<cairo_text_cluster_t, CairoDeleter<cairo_text_cluster_free>> clusterOwner(clusters);
    if (glyphCount == 0)
        return;

    showTextGlyphs(cr, utf8, {glyphs, std::size_t(glyphCount)}, {clusters, std::size_t(clusterCount)},
                   flags & CAIRO_TEXT_CLUSTER_FLAG_BACKWARD);
    // Leaves the current point behind the text, as cairo_show_text does: a last glyph at x = 100
    // with an advance of 7 moves it to 107. This way consecutive calls continue the line.
    const cairo_glyph_t& last = glyphs[glyphCount - 1];
    cairo_text_extents_t extents;
    cairo_glyph_extents(cr, &last, 1, &extents);
    cairo_move_to(cr, last.x + extents.x_advance, last.y + extents.y_advance);
}

} // namespace ZolvyDrawing
