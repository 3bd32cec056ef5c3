#include "pdf/writer/fallback/Rasterizer.h"

#include "common/Exception.h"
#include "common/Limits.h"
#include "drawing/FontFaceMark.h"
#include "drawing/Matrices.h"
#include "pdf/writer/patterns/Gradients.h"
#include "pdf/writer/patterns/ImageObjects.h"
#include "pdf/writer/patterns/Tiling.h"

#include <numeric>

namespace ZolvyPdf {
namespace {

namespace Limits = ZCommon::Limits;

constexpr double kPixelsPerPoint = 300.0 / 72;
/// cairo's images end at 32,767 pixels a side, and its coordinates at twice this.
constexpr double kMaxSide = 30'000;
constexpr double kMaxCoordinate = 4'000'000;
constexpr double kMaxTilePixels = 4'000'000;
/// Larger glyphs are filled as outlines, not made into bitmaps.
constexpr double kMaxBitmapEm = 256;
constexpr double kMaxDashesPerStroke = 100'000;
/// What a pixel of a gradient costs, against one of a colour or an image.
constexpr double kGradientCost = 6;

/// Thrown to start again at a lower resolution.
struct TooMuchWork {};

/// Rounds up to a size that cairo accepts; 1 for what is not a number.
int sideOf(double length)
{
    return length > 1 ? static_cast<int>(std::ceil(std::min(length, kMaxSide) - 1e-6)) : 1;
}

/// The longer of the lengths that a matrix gives to the two unit vectors.
double scaleOf(const Matrix& m)
{
    return std::max(std::hypot(m.xx, m.yx), std::hypot(m.xy, m.yy));
}

/// Pixels that a recording is replayed into.
struct Layer {
    /// The pixels, with `shown` stretched over all of them.
    static Layer showing(const Box& shown, int width, int height)
    {
        const Matrix scaling = Matrix::scaling(width / shown.width(), height / shown.height());
        return {width, height, Matrix::translation(-shown.left, -shown.top).then(scaling)};
    }

    Box bounds() const { return {.bottom = static_cast<double>(height), .right = static_cast<double>(width)}; }

    /// A failed operation leaves a lasting error in a surface, so each user gets a new one over the same pixels.
    SurfaceRef surface(cairo_format_t format = CAIRO_FORMAT_ARGB32) const
    {
        return createImageSurface(pixels.get(), format, width, height, 4 * width, pixels);
    }

    int width, height;
    Matrix toPixels; ///< from the recording's device space
    std::shared_ptr<std::uint32_t[]> pixels = std::make_shared<std::uint32_t[]>(std::size_t(width) * height);
};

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

void drawFill(cairo_t* cr, const Fill& fill, const Matrix& toPixels)
{
    setPath(cr, fill.path, toPixels);
    cairo_set_fill_rule(cr, fill.rule);
    cairo_fill(cr);
}

bool hasCountableDashes(const Stroke& stroke)
{
    double length = 0;
    for (std::size_t i = 1; i < stroke.path.points.size(); ++i) {
        const Point step = stroke.path.points[i] - stroke.path.points[i - 1];
        length += std::hypot(step.x, step.y);
    }
    const double period = std::accumulate(stroke.dashes.begin(), stroke.dashes.end(), 0.0) * scaleOf(stroke.ctm);
    return length / period * static_cast<double>(stroke.dashes.size()) < kMaxDashesPerStroke;
}

void drawStroke(cairo_t* cr, const Stroke& stroke, const Matrix& toPixels)
{
    const Matrix pen = stroke.ctm.then(toPixels);
    const cairo_matrix_t matrix = toCairo({pen.xx, pen.yx, pen.xy, pen.yy});
    setPath(cr, stroke.path, toPixels);
    cairo_set_matrix(cr, &matrix);
    cairo_set_line_width(cr, std::min(stroke.width, kMaxSide / scaleOf(pen)));
    cairo_set_line_cap(cr, stroke.cap);
    cairo_set_line_join(cr, stroke.join);
    cairo_set_miter_limit(cr, stroke.miterLimit);
    if (!stroke.dashes.empty() && hasCountableDashes(stroke))
        cairo_set_dash(cr, stroke.dashes.data(), static_cast<int>(stroke.dashes.size()), stroke.dashOffset);
    cairo_stroke(cr);
}

void drawText(cairo_t* cr, const Text& text, const Layer& layer)
{
    const Matrix em = text.scale.then(layer.toPixels);
    if (!(scaleOf(em) <= kMaxBitmapEm && std::abs(em.determinant()) >= 1))
        return drawFill(cr, {outlinesOf(text)}, layer.toPixels);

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

PatternRef solidPattern(const DrawingColor& color)
{
    return PatternRef(cairo_pattern_create_rgba(color.red, color.green, color.blue, color.alpha));
}

PatternRef placed(PatternRef pattern, const Matrix& fromPixels, cairo_extend_t extend, cairo_filter_t filter)
{
    const cairo_matrix_t matrix = toCairo(fromPixels);
    cairo_pattern_set_matrix(pattern.get(), &matrix);
    cairo_pattern_set_extend(pattern.get(), extend);
    cairo_pattern_set_filter(pattern.get(), filter);
    return pattern;
}

PatternRef patternOf(const SurfaceRef& surface)
{
    return PatternRef(cairo_pattern_create_for_surface(surface.get()));
}

PatternRef patternOf(const Gradient& gradient)
{
    const auto& [start, startRadius] = gradient.start;
    const auto& [end, endRadius] = gradient.end;
    PatternRef pattern(gradient.radial
                           ? cairo_pattern_create_radial(start.x, start.y, startRadius, end.x, end.y, endRadius)
                           : cairo_pattern_create_linear(start.x, start.y, end.x, end.y));
    for (const auto& [offset, color] : gradient.stops)
        cairo_pattern_add_color_stop_rgba(pattern.get(), offset, color.red, color.green, color.blue, color.alpha);
    return pattern;
}

/// One attempt at the fallback images of a page, within a budget of painted pixels.
class Rasterizer {
public:
    Rasterizer(Extents& extents, double budget, int& operationsLeft)
        : extents_(extents), budget_(budget), operationsLeft_(operationsLeft)
    {
    }

    Operation rasterize(const Recording& page, const Box& area, double scale)
    {
        const Layer layer = Layer::showing(area, sideOf(area.width() * scale), sideOf(area.height() * scale));
        replay(page, page.bounds.roundedOut(), layer);
        putOnPaper(layer);
        const Image image{.width = layer.width, .height = layer.height, .pixels = layer.surface(CAIRO_FORMAT_RGB24)};
        return {Fill{Path::rectangle(area)}, {std::make_shared<Image>(image), layer.toPixels}};
    }

private:
    static void putOnPaper(const Layer& layer)
    {
        const ContextRef cr(cairo_create(layer.surface().get()));
        cairo_set_operator(cr.get(), CAIRO_OPERATOR_DEST_OVER);
        cairo_set_source_rgb(cr.get(), 1, 1, 1);
        cairo_paint(cr.get());
    }

    void spend(double pixels)
    {
        if ((budget_ -= pixels) < 0)
            throw TooMuchWork{};
    }

    void replay(const Recording& recording, const Box& bounds, const Layer& layer)
    {
        ContextRef cr;
        const Clip* clip = nullptr;
        for (const Operation& operation : recording.operations) {
            const Box extents = extents_.of(operation, recording.bounds);
            const Box touched = layer.bounds().intersectedWith(layer.toPixels.mapBox(extents).roundedOut());
            if (extents.isEmpty() || touched.isEmpty())
                continue;
            if (--operationsLeft_ < 0)
                throw ZolvyAccess::ZAException(ERR_OUT_OF_MEMORY);
            if (!cr || clip != operation.clip.get() || cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) {
                clip = operation.clip.get();
                cr = clippedContext(layer, bounds, clip);
            }
            cairo_save(cr.get());
            draw(cr.get(), operation, {layer, recording.bounds, touched});
            cairo_restore(cr.get());
        }
    }

    /// Where an operation is drawn.
    struct Place {
        const Layer& layer;
        Box frame;   ///< of its recording
        Box touched; ///< in whole pixels of the layer
    };

    void draw(cairo_t* cr, const Operation& operation, const Place& place)
    {
        cairo_set_operator(cr, operation.op);
        cairo_set_source(cr, patternFor(operation.source, place).get());
        if (const auto* mask = std::get_if<Mask>(&operation.shape))
            cairo_mask(cr, patternFor(mask->mask, place).get());
        else if (const auto* fill = std::get_if<Fill>(&operation.shape))
            drawFill(cr, *fill, place.layer.toPixels);
        else if (const auto* stroke = std::get_if<Stroke>(&operation.shape))
            drawStroke(cr, *stroke, place.layer.toPixels);
        else if (const auto* text = std::get_if<Text>(&operation.shape))
            drawText(cr, *text, place.layer);
        else
            cairo_paint(cr);
    }

    PatternRef patternFor(const Source& source, const Place& place)
    {
        const auto* gradient = std::get_if<Gradient>(&source.paint);
        spend(place.touched.width() * place.touched.height() * (gradient ? kGradientCost : 1));
        if (const auto color = solidColorOf(source, place.frame))
            return solidPattern(*color);

        const Matrix fromPixels = place.layer.toPixels.inverted().value_or(Matrix{}).then(source.matrix);
        const std::optional<Matrix> toPixels = fromPixels.inverted();
        if (!toPixels || tileOf(source).value_or(place.touched).isEmpty())
            return solidPattern({.alpha = 0});
        if (gradient)
            return placed(patternOf(*gradient), fromPixels, source.extend, source.filter);
        if (const auto* foreign = std::get_if<PatternRef>(&source.paint))
            return foreignPattern(foreign->get(), fromPixels, place.touched);
        if (source.repeats() && (std::holds_alternative<RecordingRef>(source.paint) || isTiny(source, *toPixels)))
            return tilePattern(source, fromPixels, *toPixels);
        if (const auto* recording = std::get_if<RecordingRef>(&source.paint))
            return layerPattern(**recording, *toPixels, place.touched);
        return imagePattern(source, fromPixels, source.extend, source.filter);
    }

    static Point pixelSizeOfTile(const Source& source, const Matrix& toPixels)
    {
        const Box tile = tileOf(source).value();
        return {std::hypot(toPixels.xx, toPixels.yx) * tile.width(),
                std::hypot(toPixels.xy, toPixels.yy) * tile.height()};
    }

    static bool isTiny(const Source& source, const Matrix& toPixels)
    {
        const Point size = pixelSizeOfTile(source, toPixels);
        return std::min(size.x, size.y) < 1;
    }

    PatternRef imagePattern(const Source& source, const Matrix& fromPixels, cairo_extend_t extend,
                            cairo_filter_t filter)
    {
        const Image& image = *std::get<ImageRef>(source.paint);
        if (&image != lastImage_) {
            lastPixels_ = pixelsOf(image);
            lastImage_ = &image;
        }
        // Attached JPEG data need not have the size of the surface that it stands for.
        const Matrix stretch = Matrix::scaling(1.0 * cairo_image_surface_get_width(lastPixels_.get()) / image.width,
                                               1.0 * cairo_image_surface_get_height(lastPixels_.get()) / image.height);
        return placed(patternOf(lastPixels_), fromPixels.then(stretch), extend, filter);
    }

    Layer layerOver(const Box& touched, const Matrix& toPixels)
    {
        spend(touched.width() * touched.height());
        return {sideOf(touched.width()), sideOf(touched.height()),
                toPixels.then(Matrix::translation(-touched.left, -touched.top))};
    }

    static PatternRef patternOver(const Box& touched, const Layer& layer)
    {
        return placed(patternOf(layer.surface()), Matrix::translation(-touched.left, -touched.top), CAIRO_EXTEND_NONE,
                      CAIRO_FILTER_NEAREST);
    }

    /// A recording that is drawn once is replayed on the very pixels that it will cover.
    PatternRef layerPattern(const Recording& recording, const Matrix& toPixels, const Box& touched)
    {
        const Layer layer = layerOver(touched, toPixels);
        replayWithBackground(recording, layer);
        return patternOver(touched, layer);
    }

    /// The host's pattern is left as it is: the context's matrix places it.
    PatternRef foreignPattern(cairo_pattern_t* pattern, const Matrix& fromPixels, const Box& touched)
    {
        cairo_matrix_t own;
        cairo_pattern_get_matrix(pattern, &own);
        const Layer layer = layerOver(touched, fromCairo(own).then(fromPixels.inverted().value()));
        const ContextRef cr(cairo_create(layer.surface().get()));
        const cairo_matrix_t matrix = toCairo(layer.toPixels);
        cairo_set_matrix(cr.get(), &matrix);
        cairo_set_source(cr.get(), pattern);
        cairo_paint(cr.get());
        return patternOver(touched, layer);
    }

    /// One tile at the layer's resolution, repeated. Along a side of less than a pixel it is its own average.
    PatternRef tilePattern(const Source& source, const Matrix& fromPixels, const Matrix& toPixels)
    {
        const Point wanted = pixelSizeOfTile(source, toPixels);
        const double pixels = 1.0 * sideOf(wanted.x) * sideOf(wanted.y);
        const double reduction = std::min(std::sqrt(kMaxTilePixels / pixels), 1.0);
        const int width = sideOf(sideOf(wanted.x) * reduction), height = sideOf(sideOf(wanted.y) * reduction);
        spend(1.0 * width * height);
        const Layer layer = Layer::showing(tileOf(source).value(), width, height);

        if (const auto* recording = std::get_if<RecordingRef>(&source.paint)) {
            replayWithBackground(**recording, layer);
        } else {
            const ContextRef cr(cairo_create(layer.surface().get()));
            const Matrix toImage = layer.toPixels.inverted().value_or(Matrix{});
            cairo_set_source(cr.get(), imagePattern(source, toImage, CAIRO_EXTEND_REPEAT, CAIRO_FILTER_GOOD).get());
            cairo_paint(cr.get());
        }
        // Such a side is stretched to one pixel, which changes nothing and keeps the matrix within pixman's range.
        const Matrix stretch = Matrix::scaling(std::min(wanted.x, 1.0), std::min(wanted.y, 1.0));
        return placed(patternOf(layer.surface()), fromPixels.then(layer.toPixels).then(stretch), source.extend,
                      CAIRO_FILTER_BILINEAR);
    }

    void replayWithBackground(const Recording& recording, const Layer& layer)
    {
        if (recording.content == CAIRO_CONTENT_COLOR)
            cairo_paint(clippedContext(layer, recording.bounds, nullptr).get());
        replay(recording, recording.bounds, layer);
    }

    Extents& extents_;
    double budget_;
    int& operationsLeft_;
    const Image* lastImage_ = nullptr;
    SurfaceRef lastPixels_;
};

} // namespace

std::vector<Operation> rasterize(const Recording& page, std::span<const Box> areas, Extents& extents)
{
    double points = 0;
    for (const Box& area : areas)
        points += area.width() * area.height();
    double scale = std::min(kPixelsPerPoint, std::sqrt(Limits::kMaxFallbackPixels / points));

    // Each attempt has a quarter of the pixels and half the budget of the one before, which bounds them all together.
    int operationsLeft = Limits::kMaxFallbackOperations;
    for (double budget = Limits::kMaxFallbackPaintedPixels; budget >= 1; budget /= 2, scale /= 2) {
        try {
            Rasterizer rasterizer(extents, budget, operationsLeft);
            std::vector<Operation> images;
            for (const Box& area : areas)
                images.push_back(rasterizer.rasterize(page, area, scale));
            return images;
        } catch (const TooMuchWork&) {
        }
    }
    throw ZolvyAccess::ZAException(ERR_OUT_OF_MEMORY);
}

} // namespace ZolvyPdf
