/*
 * Draws outlines, strokes, glyphs and groups through a cairo context whose matrix stays at
 * identity except while a pen is shaped, since outlines are mapped to the device beforehand. A
 * drawing call charges its estimated work to the budget, sets the source, draws, and throws if
 * cairo has failed. The painter keeps its own stack of matrix, visible box and clip costs beside
 * cairo's, and skips what falls outside the visible box. Pushing and popping a group must be
 * paired; what was drawn in between comes back as a source.
 */
#include "render/painting/Painter.h"

#include "common/Exception.h"
#include "drawing/Drawing.h"
#include "drawing/FontFaceMark.h"
#include "render/fonts/FontFace.h"
#include "render/fonts/GlyphRun.h"
#include "render/painting/RecordingKeeper.h"
#include "render/painting/ThinShapes.h"

namespace ZolvyAccess {
namespace {

using Figures = Outline::Figures;

// What things cost, in the units of WorkBudget.
constexpr double kRasterOperationWork = 1000;
constexpr double kRecordedOperationWork = 8000; // its record takes memory, and it is replayed more than once
constexpr double kRecordedGroupWork = 40000;
constexpr double kSegmentWork = 150;
constexpr double kRecordedSegmentWork = 500;
constexpr double kRowWork = 15;
constexpr double kListedEdgeWork = 400; // mostly for its memory
constexpr double kOverlappingDashWork = 200;
constexpr double kOverlappingClippedDashWork = 1000;
constexpr double kOpaquePixelWork = 0.2;
constexpr double kBlendedPixelWork = 0.8;
constexpr double kGroupPixelWork = 1.5;

/// Less than shows on paper, in points. Producers clip to the page, give or take a rounding error.
constexpr double kClipTolerance = 0.01;

/// Sets the matrix that shapes the pen, for the length of a scope.
class PenSpace {
public:
    // cairo holds the path in device coordinates once it is laid down, so a matrix set afterwards
    // changes the pen and not the line. The destructor brings identity back even when an error is
    // thrown.
    PenSpace(cairo_t* context, const Matrix& matrix) : context_(context)
    {
        const cairo_matrix_t linear = toCairo(linearPart(matrix));
        cairo_set_matrix(context, &linear);
    }
    PenSpace(const PenSpace&) = delete;
    PenSpace& operator=(const PenSpace&) = delete;
    ~PenSpace() { cairo_identity_matrix(context_); }

private:
    cairo_t* context_;
};

void setFillRule(cairo_t* context, const Outline& outline)
{
    cairo_set_fill_rule(context, outline.isNonZero ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
}

void setSmooth(cairo_t* context, bool smooth)
{
    cairo_set_antialias(context, smooth ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
}

/// A colour without transparency, a picture without an alpha channel, or a linear gradient of opaque colours, the two
/// last padded or repeated beyond their ends.
bool isOpaqueEverywhere(const Source& source, const TargetTraits& traits)
{
    if (!source.pattern)
        return source.color.alpha >= 1 && !(source.color.cmyk && traits.keepsCmyk);
    cairo_pattern_t* pattern = source.pattern.get();
    // Beyond its edges such a pattern is transparent, whatever its colours are.
    if (cairo_pattern_get_extend(pattern) == CAIRO_EXTEND_NONE)
        return false;
    if (cairo_pattern_get_type(pattern) == CAIRO_PATTERN_TYPE_LINEAR) {
        int stops = 0;
        cairo_pattern_get_color_stop_count(pattern, &stops);
        for (int stop = 0; stop < stops; ++stop) {
            double offset = 0, red = 0, green = 0, blue = 0, alpha = 0;
            cairo_pattern_get_color_stop_rgba(pattern, stop, &offset, &red, &green, &blue, &alpha);
            if (alpha < 1)
                return false;
        }
        return stops > 0 && !traits.keepsCmyk;
    }
    // A radial gradient has no surface to give, so the call fails and the gradient counts as not
    // opaque.
    cairo_surface_t* picture = nullptr;
    return cairo_pattern_get_surface(pattern, &picture) == CAIRO_STATUS_SUCCESS &&
           cairo_surface_get_content(picture) == CAIRO_CONTENT_COLOR;
}

double pathWork(const PathMeasures& path, const TargetTraits& traits)
{
    return traits.raster ? path.segments * kSegmentWork + path.rows * kRowWork : path.segments * kRecordedSegmentWork;
}

} // namespace

Painter::Painter(const Device& device, const TargetTraits& traits, WorkBudget& budget)
    : device_(device), context_(ZolvyDrawing::createContext(device.surface)), traits_(traits), budget_(budget)
{
    state_.matrix = device.base;
    state_.visible = intersection(device.bounds, grown(kDeviceRange, -kDeviceReach / 2));
    cairo_set_font_options(context(), ZolvyDrawing::createUnhintedFontOptions().get());
    checkStatus();
}

void Painter::checkStatus() const
{
    throwOnFailure(ZolvyDrawing::contextStatus(context()));
}

void Painter::stopOnError() const
{
    // After its first error cairo ignores every call on the context, and drawing on there leaves some of what cairo
    // allocated before it unreleased.
    throwOnFailure(cairo_status(context()));
}

void Painter::save()
{
    // Only the painter's own state is copied here. cairo's is saved by the first clip in the
    // scope, so scopes that do not clip cost it nothing.
    savedStates_.push_back(state_);
    state_.savedInCairo = false;
}

void Painter::restore()
{
    // The flag belongs to the scope that is ending and has to be read before the outer state
    // replaces it. The edge count, in contrast, is the outer state's, and drops the edges that
    // inner clips added.
    if (state_.savedInCairo)
        ZolvyDrawing::restore(context());
    state_ = savedStates_.back();
    savedStates_.pop_back();
    clipEdges_.resize(state_.clipEdgeCount);
}

bool Painter::transform(const Matrix& inner)
{
    // On failure the state is left as it was, and the caller learns that nothing can be drawn in
    // the inner space.
    const Matrix product = inner.then(state_.matrix);
    if (!isDrawable(product))
        return false;
    state_.matrix = product;
    state_.pageMatrix = inner.then(state_.pageMatrix);
    return true;
}

Box Painter::visiblePart(const Box& box) const
{
    return intersection(traits_.raster ? roundedOut(box) : box, visible());
}

void Painter::clip(const Outline& outline, const Box& matters)
{
    // An outline without bounds encloses nothing, so the empty box hides all that follows in this
    // scope.
    const std::optional<Box> bounds = outline.bounds(matrix(), Figures::Filled);
    if (!bounds)
        return clipToDeviceBox({});
    if (outline.asRectangle(matrix())) {
        // A rectangle around everything that `matters` is left out, which spares cairo the clip.
        // One that does cut stays a box, and adds neither clip work nor clip edges.
        if (!covers(grown(*bounds, kClipTolerance), matters))
            clipToDeviceBox(traits_.pixelSnapping ? snapped(*bounds) : *bounds);
        return;
    }

    // Narrowed before the path is laid down, because the path is built for the visible box.
    state_.visible = visiblePart(*bounds);
    if (isEmpty(visible()))
        return;
    const PathMeasures path = setDevicePath(context(), outline, matrix(), Figures::Filled, visible());
    // Nested clips add up. The sum is charged here and again in `prepare` for each thing drawn
    // under them.
    state_.clipWork += pathWork(path, traits_) + kRasterOperationWork;
    budget_.spend(state_.clipWork);
    // Kept for `payForCrossings`, as what is drawn later may cross the clip's edges. The count
    // saved below tells `restore` how many to keep.
    if (traits_.raster)
        addEdges(outline, matrix(), 0, visible(), clipEdges_);
    state_.clipEdgeCount = clipEdges_.size();
    setFillRule(context(), outline);
    applyClip();
}

void Painter::clipToDeviceBox(const Box& box)
{
    // With a visible right edge at 100, a box that ends at 99.995 still covers it within the
    // tolerance of 0.01 and causes no clip.
    if (covers(grown(box, kClipTolerance), visible()))
        return;
    // What nothing shows through is never drawn, so cairo need not know of it.
    const Box& narrowed = state_.visible = intersection(box, visible());
    if (isEmpty(narrowed))
        return;
    cairo_rectangle(context(), narrowed.left, narrowed.top, narrowed.width(), narrowed.height());
    applyClip();
}

void Painter::applyClip()
{
    // One save serves all clips of a scope, and `restore` undoes them together.
    if (!state_.savedInCairo)
        ZolvyDrawing::save(context());
    state_.savedInCairo = true;
    setSmooth(context(), false);
    ZolvyDrawing::clip(context());
    stopOnError();
}

void Painter::pushGroup(const Box& area)
{
    // Clipping first keeps the group's surface no larger than needed. The clip belongs to the
    // surrounding state and outlasts the group, which is why `withOpacity` wraps both calls in a
    // saved scope.
    clipToDeviceBox(area);
    groups_.push_back({traits_.raster ? areaOf(visible()) : 0});
    budget_.holdPixels(groups_.back().pixels);
    budget_.spend(traits_.raster ? kRasterOperationWork : kRecordedGroupWork);
    // cairo gets no group when nothing is visible. `popGroup` must come to the same answer, and
    // does, because its `restore` brings back the visible box saved at the end of this method.
    if (!isEmpty(visible()))
        ZolvyDrawing::pushGroup(context());
    if (!isEmpty(visible()) && traits_.trimsGroups) {
        // A filled diagonal has the right box and no area.
        cairo_move_to(context(), visible().left, visible().top);
        cairo_line_to(context(), visible().right, visible().bottom);
        ZolvyDrawing::setSourceRgba(context(), 1, 1, 1, 1);
        ZolvyDrawing::fill(context());
    }
    // Comes after cairo's group has begun, so that clips made inside it are undone before it is
    // popped.
    save();
    stopOnError();
}

Source Painter::popGroup()
{
    // Has to come first: clips made inside the group must be gone before cairo ends it, and the
    // visible box tested below must be the one it began with.
    restore();
    const Group group = groups_.back();
    groups_.pop_back();
    budget_.releasePixels(group.pixels);
    if (isEmpty(visible()))
        return {};

    Source source{{}, ZolvyDrawing::popGroup(context()), kGroupPixelWork};
    stopOnError();
    // Painting the group back is thereby limited to where something was drawn: a 10 by 10 drawing
    // in a group of 1000 by 1000 costs 100 pixels, not a million. An untouched group leaves
    // nothing visible.
    if (traits_.raster || !group.ink)
        clipToDeviceBox(group.ink.value_or(Box{}));
    return source;
}

void Painter::payForCrossings(const Outline& outline, double penWidth, const Box& area, bool smooth)
{
    // Without smoothing or a clip that is no rectangle, cairo has no crossings to follow here;
    // fills and strokes then pay for sorting at most.
    if (!traits_.raster || (!smooth && clipEdges_.empty()))
        return;
    edges_.clear();
    std::ranges::copy_if(clipEdges_, std::back_inserter(edges_),
                         [&](const Edge& edge) { return grown(edge.box, 1).overlaps(area); });
    addEdges(outline, matrix(), penWidth, area, edges_);
    // Passing on what remains lets the count stop once it exceeds that, instead of comparing every
    // pair of a huge outline.
    budget_.spend(crossingWork(edges_, penWidth > 0, budget_.remaining()));
}

void Painter::payForSorting(const Outline& outline, const PathMeasures& path, double penWidth, const Box& area)
{
    if (!traits_.raster || path.segments <= kFewEdges)
        return;
    // Paid before the list is built, so that its memory is accounted for first. The list is then
    // filled afresh, without the clip's edges.
    budget_.spend(path.segments * kListedEdgeWork);
    edges_.clear();
    addEdges(outline, matrix(), penWidth, area, edges_);
    budget_.spend(sortingWork(edges_, penWidth));
}

void Painter::prepare(const Source& source, const Box& area, double pixels, double work, const Box& covered)
{
    const double colorWork = source.color.isOpaque() ? kOpaquePixelWork : kBlendedPixelWork;
    // With a pattern or a path clip, the whole area is paid for. A plain colour pays for the
    // smaller of its pixels and the area, so a thin diagonal is not charged for its full box.
    if (!traits_.raster)
        work += kRecordedOperationWork;
    else if (source.pattern || state_.clipWork > 0)
        work += kRasterOperationWork + areaOf(area) * std::max(source.workPerPixel, kBlendedPixelWork);
    else
        work += kRasterOperationWork + std::min(pixels, areaOf(area)) * colorWork;
    budget_.spend(work + state_.clipWork);

    // Inside a group, the touched area is noted for `popGroup` and the device is not told yet.
    // When the group is painted back, its area passes through here again, to the group around it
    // or to the device.
    if (!groups_.empty())
        groups_.back().ink = area.unitedWith(groups_.back().ink.value_or(area));
    else if (device_.beforePainting)
        device_.beforePainting(area, covered);

    if (source.pattern && traits_.recordings)
        traits_.recordings->keep(source.pattern.get());

    const auto& [red, green, blue, alpha, cmyk] = source.color;
    if (source.pattern)
        ZolvyDrawing::setSource(context(), source.pattern.get());
    else if (cmyk && traits_.keepsCmyk)
        ZolvyDrawing::setSourceCmyka(context(), cmyk->cyan, cmyk->magenta, cmyk->yellow, cmyk->black, alpha);
    else
        ZolvyDrawing::setSourceRgba(context(), red, green, blue, alpha);
}

void Painter::fill(const Outline& outline, const Source& source, const Box& area, bool smooth)
{
    if (isEmpty(visible()) || source.isClear())
        return;
    payForCrossings(outline, 0, area, smooth);
    const PathMeasures path = setDevicePath(context(), outline, matrix(), Figures::Filled, visible());
    payForSorting(outline, path, 0, area);
    const Box covered = coveredBy(outline, source);
    prepare(source, area, path.area, pathWork(path, traits_) * (smooth ? 4 : 1), covered);
    setFillRule(context(), outline);
    setSmooth(context(), smooth);
    ZolvyDrawing::fill(context());
    stopOnError();
    // A box that is not empty implies that the device has this callback, since `coveredBy` checks
    // for it first.
    if (!isEmpty(covered))
        device_.afterCovering();
}

Box Painter::coveredBy(const Outline& outline, const Source& source) const
{
    // Opaque paint over an upright rectangle gives each pixel within its edges all of its colour, antialiased or
    // not, and so does a clip that is a rectangle; other clips have edges of their own.
    if (!device_.afterCovering || !groups_.empty() || state_.clipWork > 0 || !isOpaqueEverywhere(source, traits_))
        return {};
    const std::optional<Box> rectangle = outline.asRectangle(matrix());
    // Counts whole pixels only: an edge from 0.4 to 10.6 covers 1 to 10. Rectangular clips add no
    // clip work, so they reach this point and merely narrow the box.
    return rectangle ? roundedIn(intersection(*rectangle, visible())) : Box{};
}

double Painter::penWork(const Pen& pen, const PathMeasures& path, const Matrix& toDevice) const
{
    const double width = pen.width * largestScale(toDevice);
    // Dividing by the smallest scale assumes the shortest dashes and so the most of them: a length
    // of 1000 with a period of 10 and two entries counts as 200. At a width of 20, each of those
    // is taken to overlap 4 neighbours.
    const double dashes = pen.dashes.empty() ? 0
                                             : path.length / (pen.dashPeriod() * smallestScale(toDevice)) *
                                                   static_cast<double>(pen.dashes.size());
    // Each join and each cap is a polygon of its own, with more corners the wider it is.
    const double pieceWork = (2 + std::sqrt(width)) * kSegmentWork + std::min(width, visible().height()) * 4 * kRowWork;
    // The caps of dashes that stand closer than the pen is wide cross each other.
    const double neighbours = dashes == 0 ? 0 : std::min(dashes, dashes * width / path.length);
    return 2 * pathWork(path, traits_) + (path.segments + dashes) * pieceWork +
           dashes * neighbours * (clipEdges_.empty() ? kOverlappingDashWork : kOverlappingClippedDashWork);
}

void Painter::stroke(const Outline& outline, const Pen& pen, const Source& source, const Box& area, bool smooth,
                     const WidenedPen* widened)
{
    if (isEmpty(visible()) || source.isClear())
        return;
    const Pen& drawn = widened ? widened->pen : pen;
    const Matrix& penToDevice = widened ? widened->space : matrix();
    // Costs follow the pen that was asked for, while a widened pen, if given, is what gets drawn.
    const double width = pen.width * largestScale(matrix());
    payForCrossings(outline, width, area, smooth);
    // Shortening a dashed line would shift its dashes.
    const double margin = drawn.dashes.empty() ? drawn.reach(penToDevice) : kDeviceReach;
    // The margin keeps lines that run outside the visible box but whose stroke reaches into it.
    const PathMeasures path = setDevicePath(context(), outline, matrix(), Figures::All, visible(), margin);
    payForSorting(outline, path, width, area);
    prepare(source, area, (path.length + width) * (width + 1), penWork(pen, path, matrix()));
    drawn.applyTo(context());
    setSmooth(context(), smooth);
    const PenSpace space(context(), penToDevice);
    ZolvyDrawing::stroke(context());
    stopOnError();
}

std::optional<Box> Painter::measureStroke(const Outline& outline, const Pen& pen)
{
    const Matrix& toPage = pageMatrix();
    const std::optional<Box> bounds = outline.bounds(toPage, Figures::All);
    if (!bounds || !isDrawable(toPage))
        return std::nullopt;

    // cairo boxes the stroke once more in the pen's space, which would inflate it if that were turned.
    const double meanScale = std::sqrt(std::abs(toPage.determinant()));
    // A turned or skewed matrix is replaced by an even scaling of the same area, so scales of 2
    // and 8 become 4 both ways. The box is then near the true one but not exact.
    const Matrix penToPage = isUpright(toPage) ? linearPart(toPage) : Matrix::scaling(meanScale, meanScale);
    // Leaves out the dashes, so the box is that of the unbroken line.
    Pen solid{pen.width, pen.cap, pen.join, pen.miterLimit};
    solid.fitTo(penToPage, 0);
    const PathMeasures path = setDevicePath(context(), outline, toPage, Figures::All, {}, kDeviceReach);
    budget_.spend(penWork(solid, path, penToPage));
    // With mitres, cairo would cut an upright grid into all its boxes. Right angles have the same box without them.
    if (path.isUpright && solid.join == CAIRO_LINE_JOIN_MITER && path.segments > kFewEdges)
        solid.join = CAIRO_LINE_JOIN_BEVEL;
    solid.applyTo(context());
    setSmooth(context(), true); // or the box would be rounded to whole units

    Box box;
    const PenSpace space(context(), penToPage);
    // The extents come back in the pen's space, hence the mapping at the end. Measuring leaves the
    // path in place, and it has to be cleared or the next drawing would include it.
    cairo_stroke_extents(context(), &box.left, &box.top, &box.right, &box.bottom);
    cairo_new_path(context());
    return isEmpty(box) ? *bounds : penToPage.mapBox(box);
}

void Painter::showGlyphs(const GlyphRun& run, std::span<const cairo_glyph_t> glyphs, const Matrix& emToDevice,
                         const Source& source, const Box& area)
{
    if (isEmpty(visible()))
        return;
    // The empty outline means that only the clip's own edges are counted, not those of the glyphs.
    payForCrossings({}, 0, area, false);
    prepare(source, area, areaOf(area), 0);
    // The matrix leads straight to the device, which works because the context itself stays at
    // identity.
    const cairo_matrix_t fontMatrix = toCairo(emToDevice);
    cairo_set_font_face(context(), run.font->drawingFace());
    cairo_set_font_matrix(context(), &fontMatrix);
    // A recorded target gets the text and its clusters along with the glyphs, so that the
    // characters behind them are not lost.
    if (!traits_.raster && ZolvyDrawing::isRecorded(context()))
        ZolvyDrawing::showTextGlyphs(context(), run.text, glyphs, run.clusters);
    else
        ZolvyDrawing::showGlyphs(context(), glyphs);
    stopOnError();
}

void Painter::paint(const Source& source, double alpha)
{
    if (isEmpty(visible()))
        return;
    payForCrossings({}, 0, visible(), false);
    prepare(source, visible(), areaOf(visible()), 0);
    if (alpha < 1)
        ZolvyDrawing::paintWithAlpha(context(), alpha);
    else
        ZolvyDrawing::paint(context());
    stopOnError();
}

void Painter::mask(const Source& source, const Source& mask)
{
    // A plain colour masks evenly, so its alpha alone does the job.
    if (!mask.pattern)
        return paint(source, mask.color.alpha);
    if (isEmpty(visible()))
        return;
    payForCrossings({}, 0, visible(), false);
    // On a raster target the mask's pixels are computed as well as the source's, and are charged
    // on top.
    prepare(source, visible(), areaOf(visible()), traits_.raster ? areaOf(visible()) * mask.workPerPixel : 0);
    // `prepare` has kept the source's recording only, so the mask's needs its own call.
    if (traits_.recordings)
        traits_.recordings->keep(mask.pattern.get());
    ZolvyDrawing::mask(context(), mask.pattern.get());
    stopOnError();
}

void throwOnFailure(cairo_status_t status)
{
    // A size that cairo refuses is reported as a lack of memory, and statuses not listed become
    // the generic error.
    switch (status) {
    case CAIRO_STATUS_SUCCESS:
        return;
    case CAIRO_STATUS_NO_MEMORY:
    case CAIRO_STATUS_INVALID_SIZE:
        throw ZAException(ERR_OUT_OF_MEMORY);
    case CAIRO_STATUS_WRITE_ERROR:
        throw ZAException(ERR_FILE_CANNOT_WRITE);
    case CAIRO_STATUS_FREETYPE_ERROR:
        throw ZAException(ERR_ACCESS_FONT_CANNOT_READ);
    default:
        throw ZAException(ERR_GENERIC_ERROR);
    }
}

} // namespace ZolvyAccess
