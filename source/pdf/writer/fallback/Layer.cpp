/*
 * Replays single shapes into a grid of pixels through cairo, and estimates beforehand what that
 * will cost. Paths are mapped to pixels and clamped before cairo sees them, so that large
 * coordinates stay within its fixed-point range. Strokes set a matrix afterwards for the pen
 * alone, and text switches to filled outlines when its size does not suit bitmaps. The estimates
 * follow the same choices, sharing dashCountOf() and suitsBitmaps() with the drawing, so a change
 * to how something is drawn has to be matched in its cost.
 */
#include "pdf/writer/fallback/Layer.h"

#include "drawing/FontFaceMark.h"
#include "drawing/Matrices.h"
#include "pdf/writer/fallback/Extents.h"
#include "render/painting/Crossings.h"

#include <numeric>

namespace ZolvyPdf {
namespace {

/// cairo's images end at 32,767 pixels a side, and its coordinates at twice this.
constexpr double kMaxSide = 30'000;
// cairo keeps coordinates as 24.8 fixed point, which ends near 8.39 million.
constexpr double kMaxCoordinate = 4'000'000;
/// Glyphs of other sizes are filled as outlines: a size that FreeType refuses would put the font face in error.
constexpr double kMinBitmapEm = 0.25;
constexpr double kMaxBitmapEm = 256;
constexpr double kMaxDashesPerStroke = 100'000;

constexpr double kGlyphBitmapWork = 300;
constexpr double kGlyphOutlineWork = 30000;
constexpr double kPointWork = 150;
constexpr double kEdgeRowWork = 12;
constexpr double kStrokePieceWork = 2000;

/// The longer of the lengths that a matrix gives to the two unit vectors.
double scaleOf(const Matrix& m)
{
    return std::max(std::hypot(m.xx, m.yx), std::hypot(m.xy, m.yy));
}

// Adds to the context's current path without starting a new one; this works because cairo_fill,
// cairo_stroke and cairo_clip each leave the path empty. The context must still have its identity
// matrix, as the points are already in pixels.
void setPath(cairo_t* cr, const Path& path, const Matrix& toPixels)
{
    const auto held = [](double v) { return std::isnan(v) ? 0 : std::clamp(v, -kMaxCoordinate, kMaxCoordinate); };
    path.forEach([&](cairo_path_data_type_t verb, std::span<const Point> points) {
        Point p[3];
        std::ranges::transform(points, p, [&](Point point) {
            point = toPixels.map(point);
            return Point{held(point.x), held(point.y)};
        });
        if (verb == CAIRO_PATH_MOVE_TO)
            cairo_move_to(cr, p[0].x, p[0].y);
        else if (verb == CAIRO_PATH_LINE_TO)
            cairo_line_to(cr, p[0].x, p[0].y);
        else if (verb == CAIRO_PATH_CURVE_TO)
            cairo_curve_to(cr, p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y);
        else
            cairo_close_path(cr);
    });
    // cairo would cut a grid of upright lines into all its boxes. One slanted line, far away, prevents that.
    if (static_cast<double>(path.points.size()) > ZolvyAccess::kFewEdges) {
        cairo_move_to(cr, -kMaxCoordinate, -kMaxCoordinate);
        cairo_rel_line_to(cr, 1, 1);
    }
}

void drawFill(cairo_t* cr, const Fill& fill, const Matrix& toPixels)
{
    setPath(cr, fill.path, toPixels);
    cairo_set_fill_rule(cr, fill.rule);
    cairo_fill(cr);
}

/// 0 for a solid stroke, and for one whose dashes are too fine to be drawn one by one.
double dashCountOf(const Stroke& stroke)
{
    double length = 0;
    for (std::size_t i = 1; i < stroke.path.points.size(); ++i) {
        const Point step = stroke.path.points[i] - stroke.path.points[i - 1];
        length += std::hypot(step.x, step.y);
    }
    const double period = std::accumulate(stroke.dashes.begin(), stroke.dashes.end(), 0.0) * scaleOf(stroke.ctm);
    // A length of 600 with dashes of 3 and 3 at scale 1 gives 600 / 6 * 2 = 200. Without dashes it
    // is 600 / 0 * 0, which is not a number, fails the comparison below and so returns 0.
    const double count = length / period * static_cast<double>(stroke.dashes.size());
    return count < kMaxDashesPerStroke ? count : 0;
}

void drawStroke(cairo_t* cr, const Stroke& stroke, const Matrix& toPixels)
{
    const Matrix pen = stroke.ctm.then(toPixels);
    const cairo_matrix_t matrix = toCairo({pen.xx, pen.yx, pen.xy, pen.yy});
    // The path goes in first, since cairo converts it to pixels at once; the matrix set after it
    // then shapes only the pen and its dashes.
    setPath(cr, stroke.path, toPixels);
    cairo_set_matrix(cr, &matrix);
    // At a scale of 100 the width is cut at 300, so that the pen is at most 30,000 pixels wide.
    cairo_set_line_width(cr, std::min(stroke.width, kMaxSide / scaleOf(pen)));
    cairo_set_line_cap(cr, stroke.cap);
    cairo_set_line_join(cr, stroke.join);
    cairo_set_miter_limit(cr, stroke.miterLimit);
    if (dashCountOf(stroke) > 0)
        cairo_set_dash(cr, stroke.dashes.data(), static_cast<int>(stroke.dashes.size()), stroke.dashOffset);
    cairo_stroke(cr);
}

bool suitsBitmaps(const Matrix& em)
{
    // The determinant also refuses flattened glyphs: 100 by 0.0005 pixels per em is an area of
    // 0.05, below the 0.0625 required.
    return scaleOf(em) <= kMaxBitmapEm && std::abs(em.determinant()) >= kMinBitmapEm * kMinBitmapEm;
}

void drawText(cairo_t* cr, const Text& text, const Layer& layer)
{
    const Matrix em = text.scale.then(layer.toPixels);
    if (!suitsBitmaps(em))
        return drawFill(cr, {outlinesOf(text)}, layer.toPixels);

    // Far glyphs are left out: sideOf() keeps a layer within 30,000 pixels a side, so the
    // positions that remain stay within 60,000, below cairo's limit.
    std::vector<cairo_glyph_t> glyphs;
    for (const cairo_glyph_t& glyph : text.glyphs)
        if (const Point at = layer.toPixels.map({glyph.x, glyph.y}); layer.bounds().grownBy(kMaxSide).encloses(at))
            glyphs.push_back({glyph.index, at.x, at.y});
    const cairo_matrix_t fontMatrix = toCairo({em.xx, em.yx, em.xy, em.yy});
    cairo_set_font_face(cr, text.face.get());
    cairo_set_font_matrix(cr, &fontMatrix);
    cairo_set_font_options(cr, createUnhintedFontOptions().get());
    cairo_show_glyphs(cr, glyphs.data(), static_cast<int>(glyphs.size()));
}

bool isSlanted(const ZolvyAccess::Edge& edge)
{
    return edge.from.x != edge.to.x && edge.from.y != edge.to.y;
}

/// Appends the edges, in pixels, that come near the touched ones.
void addEdges(const Path& path, const Layer& layer, double penWidth, const Box& touched,
              std::vector<ZolvyAccess::Edge>& edges)
{
    Point start, from;
    const auto lineTo = [&](Point to) {
        if (const Box box = Box::spanning(from, to).grownBy(penWidth / 2); box.grownBy(1).overlaps(touched))
            edges.push_back({from, to, box});
        from = to;
    };
    // Curves are taken as lines through their control points, which is enough for an estimate.
    path.forEach([&](cairo_path_data_type_t verb, std::span<const Point> points) {
        if (verb == CAIRO_PATH_MOVE_TO)
            start = from = layer.toPixels.map(points[0]);
        else if (verb == CAIRO_PATH_CLOSE_PATH)
            lineTo(start);
        else
            for (const Point point : points)
                lineTo(layer.toPixels.map(point));
    });
}

} // namespace

int sideOf(double length)
{
    // 10.2 gives 11, while the 1e-6 lets a 10.0000001 that comes from rounding stay 10. The length
    // is limited before the cast, as an int cannot hold every double.
    return length > 1 ? static_cast<int>(std::ceil(std::min(length, kMaxSide) - 1e-6)) : 1;
}

ContextRef clippedContext(const Layer& layer, const Box& bounds, const Clip* clip)
{
    ContextRef cr(cairo_create(layer.surface().get()));
    setPath(cr.get(), Path::rectangle(bounds), layer.toPixels);
    cairo_clip(cr.get());
    for (; clip; clip = clip->outer.get()) {
        setPath(cr.get(), clip->path, layer.toPixels);
        cairo_set_fill_rule(cr.get(), clip->rule);
        cairo_clip(cr.get());
    }
    return cr;
}

void drawShape(cairo_t* cr, const Shape& shape, const Layer& layer)
{
    // Whatever is no fill, stroke or text paints all of the clip, so a mask has to be handled by
    // the caller, as Rasterizer::draw does.
    if (const auto* fill = std::get_if<Fill>(&shape))
        drawFill(cr, *fill, layer.toPixels);
    else if (const auto* stroke = std::get_if<Stroke>(&shape))
        drawStroke(cr, *stroke, layer.toPixels);
    else if (const auto* text = std::get_if<Text>(&shape))
        drawText(cr, *text, layer);
    else
        cairo_paint(cr);
}

double workOf(const Path& path, const Layer& layer)
{
    double rows = 0;
    // An edge costs the rows it crosses, at most the layer's height; fmin also picks the height
    // when the step is not a number. 50 rows cost 600, and each point adds 150.
    for (std::size_t i = 1; i < path.points.size(); ++i)
        rows += std::fmin(std::abs(layer.toPixels.mapDistance(path.points[i] - path.points[i - 1]).y), layer.height);
    return static_cast<double>(path.points.size()) * kPointWork + rows * kEdgeRowWork;
}

double workOf(const Shape& shape, const Layer& layer)
{
    if (const auto* fill = std::get_if<Fill>(&shape))
        return workOf(fill->path, layer);
    if (const auto* stroke = std::get_if<Stroke>(&shape)) {
        const double rows = std::fmin(stroke->width * scaleOf(stroke->ctm.then(layer.toPixels)), layer.height);
        const double pieces = static_cast<double>(stroke->path.points.size()) + dashCountOf(*stroke);
        // The path counts twice, as a stroke has an outline on either side of it.
        return 2 * workOf(stroke->path, layer) + pieces * (kStrokePieceWork + 4 * rows * kEdgeRowWork);
    }
    if (const auto* text = std::get_if<Text>(&shape)) {
        const Matrix em = text->scale.then(layer.toPixels);
        const double rows = std::fmin(scaleOf(em), layer.height);
        // A glyph 12 pixels high that is drawn as a bitmap costs 300 + 8 * 12 * 12 = 1452.
        const double each = (suitsBitmaps(em) ? kGlyphBitmapWork : kGlyphOutlineWork) + 8 * rows * kEdgeRowWork;
        return static_cast<double>(text->glyphs.size()) * each;
    }
    return 0;
}

double crossingWorkOf(const Operation& operation, const Layer& layer, const Box& touched, double affordable)
{
    std::vector<ZolvyAccess::Edge> edges;
    double work = 0;
    for (const Clip* clip = operation.clip.get(); clip; clip = clip->outer.get()) {
        work += static_cast<double>(clip->path.points.size()) * kPointWork;
        addEdges(clip->path, layer, 0, touched, edges);
    }
    const bool isCut =
        std::ranges::any_of(edges, isSlanted) || static_cast<double>(edges.size()) > ZolvyAccess::kFewEdges;

    const auto* stroke = std::get_if<Stroke>(&operation.shape);
    const auto* fill = std::get_if<Fill>(&operation.shape);
    const Path* path = stroke ? &stroke->path : fill ? &fill->path : nullptr;
    const double penWidth = stroke ? stroke->width * scaleOf(stroke->ctm.then(layer.toPixels)) : 0;
    // With a plain clip and a short path there is nothing more to count. Otherwise a complex clip
    // is charged for crossings with the shape's edges, and a plain one only for sorting them.
    if (!isCut && (!path || static_cast<double>(path->points.size()) <= ZolvyAccess::kFewEdges))
        return work;
    if (path)
        addEdges(*path, layer, penWidth, touched, edges);
    return work + (isCut ? ZolvyAccess::crossingWork(edges, stroke != nullptr, affordable)
                         : ZolvyAccess::sortingWork(edges, penWidth));
}

} // namespace ZolvyPdf
