/*
 * Turns the areas of a page that PDF cannot express into image fills, by replaying the recording
 * into pixels at up to 300 dots per inch. rasterize() picks a resolution from the allowance and
 * lets a fresh Rasterizer try it. Costs are charged through spend() ahead of the drawing; once the
 * attempt's budget is exceeded it throws, which leads to another try at half the resolution.
 * replay() draws the operations in order, and patternFor() may call it again for recordings used
 * as sources, each in a layer of its own but on the same budget.
 */
#include "pdf/writer/fallback/Rasterizer.h"

#include "common/Exception.h"
#include "common/Limits.h"
#include "drawing/Matrices.h"
#include "pdf/writer/fallback/Layer.h"
#include "pdf/writer/patterns/Gradients.h"
#include "pdf/writer/patterns/ImageObjects.h"
#include "pdf/writer/patterns/Tiling.h"

namespace ZolvyPdf {
namespace {

namespace Limits = ZCommon::Limits;

constexpr double kPixelsPerPoint = 300.0 / 72;
constexpr double kMaxTilePixels = 4'000'000;
/// An image coarser than this is refused, unless it is coarse because the page is huge.
constexpr double kMinPixelsPerPoint = 24.0 / 72;
constexpr double kAmplePixels = 1'000'000;
/// Each at half the resolution of the one before.
constexpr int kAttempts = 4;

// What things cost, in the units of FallbackAllowance.
constexpr double kOperationWork = 2000;
constexpr double kPixelWork = 2;
constexpr double kGradientPixelWork = 15;
constexpr double kDecodedPixelWork = 5;
constexpr double kWrittenPixelWork = 40;
constexpr double kSkippedOperationWork = 150;

/// Thrown to start again at a lower resolution.
struct TooMuchWork {};

PatternRef solidPattern(const DrawingColor& color)
{
    return PatternRef(cairo_pattern_create_rgba(color.red, color.green, color.blue, color.alpha));
}

// cairo's pattern matrix leads from the place drawn to the pattern, hence fromPixels and not its
// inverse.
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

/// One attempt at the fallback images of a page, within a budget of work.
class Rasterizer {
public:
    Rasterizer(Extents& extents, double budget, FallbackAllowance& allowance)
        : extents_(extents), budget_(budget), allowance_(allowance)
    {
    }

    Operation rasterize(const Recording& page, const Box& area, double scale)
    {
        const Layer layer = Layer::showing(area, sideOf(area.width() * scale), sideOf(area.height() * scale));
        replay(page, page.bounds.roundedOut(), layer);
        // White goes under the finished drawing rather than being laid first, so that operators
        // which depend on the destination's alpha still find an empty page.
        putOnPaper(layer);
        // Charged to the allowance alone: rasterize() has already set this part aside, outside the
        // attempt's budget.
        allowance_.spend(kWrittenPixelWork * layer.width * layer.height);
        // After putOnPaper() the pixels are opaque, so the same memory can be read as RGB24, which
        // ignores the alpha byte.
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

    void spend(double work)
    {
        // Written as a negation so that a cost that is not a number is refused too. What an
        // abandoned attempt has spent is not given back to the allowance.
        if (!(work <= budget_))
            throw TooMuchWork{};
        budget_ -= work;
        allowance_.spend(work);
    }

    void replay(const Recording& recording, const Box& bounds, const Layer& layer)
    {
        ContextRef cr;
        const Clip* clip = nullptr;
        spend(static_cast<double>(recording.operations.size()) * kSkippedOperationWork);
        for (const Operation& operation : recording.operations) {
            const Box extents = extents_.of(operation, recording.bounds);
            const Box touched = layer.bounds().intersectedWith(layer.toPixels.mapBox(extents).roundedOut());
            if (extents.isEmpty() || touched.isEmpty())
                continue;
            spend(kOperationWork + workOf(operation.shape, layer));
            spend(crossingWorkOf(operation, layer, touched, budget_));
            // A context serves a run of operations under the same clip, which saves clipping anew.
            // One in error would ignore all further drawing, so it is replaced.
            if (!cr || clip != operation.clip.get() || cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) {
                clip = operation.clip.get();
                for (const Clip* each = clip; each; each = each->outer.get())
                    spend(workOf(each->path, layer));
                cr = clippedContext(layer, bounds, clip);
            }
            // Restoring drops the operator, source, matrix and dashes, but keeps the clip for the
            // next operation.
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
        else
            drawShape(cr, operation.shape, place.layer);
    }

    PatternRef patternFor(const Source& source, const Place& place)
    {
        const auto* gradient = std::get_if<Gradient>(&source.paint);
        spend(place.touched.width() * place.touched.height() * (gradient ? kGradientPixelWork : kPixelWork));
        if (const auto color = solidColorOf(source, place.frame))
            return solidPattern(*color);

        const Matrix fromPixels = place.layer.toPixels.inverted().value_or(Matrix{}).then(source.matrix);
        const std::optional<Matrix> toPixels = fromPixels.inverted();
        // With no inverse or an empty tile there is nothing to show, so the source becomes
        // transparent. The functions called below may therefore take the inverse for granted.
        if (!toPixels || tileOf(source).value_or(place.touched).isEmpty())
            return solidPattern({.alpha = 0});
        if (gradient)
            return placed(patternOf(*gradient), fromPixels, source.extend, source.filter);
        if (const auto* foreign = std::get_if<PatternRef>(&source.paint))
            return foreignPattern(foreign->get(), fromPixels, place.touched);
        // A repeating recording needs a surface that cairo can repeat, and a tile of less than a
        // pixel has to be averaged first. Other images go to cairo directly.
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
        // Kept by image id for the whole attempt, so a JPEG that is used repeatedly is decoded and
        // charged once.
        SurfaceRef& pixels = images_[image.id];
        if (!pixels) {
            spend(image.jpeg ? kDecodedPixelWork * image.width * image.height : 0);
            pixels = pixelsOf(image);
        }
        // Attached JPEG data need not have the size of the surface that it stands for.
        const Matrix stretch = Matrix::scaling(1.0 * cairo_image_surface_get_width(pixels.get()) / image.width,
                                               1.0 * cairo_image_surface_get_height(pixels.get()) / image.height);
        return placed(patternOf(pixels), fromPixels.then(stretch), extend, filter);
    }

    Layer layerOver(const Box& touched, const Matrix& toPixels)
    {
        spend(touched.width() * touched.height() * kPixelWork);
        // The touched box is in whole pixels, so the layer matches it one to one; this is why
        // patternOver() can read the nearest pixel without loss.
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
        // cairo will apply the pattern's own matrix when it paints. Putting the same matrix first
        // here cancels it out, so that pattern coordinates land where fromPixels looks for them.
        const Layer layer = layerOver(touched, fromCairo(own).then(fromPixels.inverted().value()));
        const ContextRef cr(cairo_create(layer.surface().get()));
        const cairo_matrix_t matrix = toCairo(layer.toPixels);
        cairo_set_matrix(cr.get(), &matrix);
        // Must follow cairo_set_matrix, since cairo ties a source to the matrix in force when it
        // is set.
        cairo_set_source(cr.get(), pattern);
        cairo_paint(cr.get());
        return patternOver(touched, layer);
    }

    /// One tile at the layer's resolution, repeated. Along a side of less than a pixel it is its own average.
    PatternRef tilePattern(const Source& source, const Matrix& fromPixels, const Matrix& toPixels)
    {
        const Point wanted = pixelSizeOfTile(source, toPixels);
        const double pixels = 1.0 * sideOf(wanted.x) * sideOf(wanted.y);
        // A wanted 5000 by 5000 is 25 million pixels: the factor is the root of 4 / 25, which is
        // 0.4, and makes 2000 by 2000.
        const double reduction = std::min(std::sqrt(kMaxTilePixels / pixels), 1.0);
        const int width = sideOf(sideOf(wanted.x) * reduction), height = sideOf(sideOf(wanted.y) * reduction);
        spend(kPixelWork * width * height);
        const Layer layer = Layer::showing(tileOf(source).value(), width, height);

        if (const auto* recording = std::get_if<RecordingRef>(&source.paint)) {
            replayWithBackground(**recording, layer);
        } else {
            const ContextRef cr(cairo_create(layer.surface().get()));
            // Leads from the tile's pixels back to the image. The image repeats here as well, so
            // that the filter blends across the tile's edges and leaves no seam.
            const Matrix toImage = layer.toPixels.inverted().value_or(Matrix{});
            cairo_set_source(cr.get(), imagePattern(source, toImage, CAIRO_EXTEND_REPEAT, CAIRO_FILTER_GOOD).get());
            cairo_paint(cr.get());
        }
        // Such a side is stretched to one pixel, which changes nothing and keeps the matrix within pixman's range.
        const Matrix stretch = Matrix::scaling(std::min(wanted.x, 1.0), std::min(wanted.y, 1.0));
        // Leads from the target's pixels to the source and on to the tile's pixels. For a wanted
        // width of 0.25 the tile is 1 pixel wide, and one target pixel would span 4 of them; the
        // factor 0.25 makes that 1.
        return placed(patternOf(layer.surface()), fromPixels.then(layer.toPixels).then(stretch), source.extend,
                      CAIRO_FILTER_BILINEAR);
    }

    void replayWithBackground(const Recording& recording, const Layer& layer)
    {
        // A colour-only recording begins as opaque black, which is the source that a new context
        // has.
        if (recording.content == CAIRO_CONTENT_COLOR)
            cairo_paint(clippedContext(layer, recording.bounds, nullptr).get());
        replay(recording, recording.bounds, layer);
    }

    Extents& extents_;
    double budget_;
    FallbackAllowance& allowance_;
    std::unordered_map<std::uint64_t, SurfaceRef> images_;
};

} // namespace

std::vector<Operation> rasterize(const Recording& page, std::span<const Box> areas, Extents& extents,
                                 FallbackAllowance& allowance)
{
    double points = 0;
    for (const Box& area : areas)
        points += area.width() * area.height();
    // Half the work is for writing the pixels, and half for painting them, which only an attempt can measure.
    const double half = allowance.forPage() / 2;
    const double pixels = std::min(Limits::kMaxFallbackPixels, half / kWrittenPixelWork);
    // Pixels grow with the square of the scale: 480,000 square points at 300 / 72 take about 8.3
    // million pixels, and 333 million units to write.
    double scale = std::min(kPixelsPerPoint, std::sqrt(pixels / points));

    // A start at 300 dots per inch goes on to 150, 75 and 37.5, each with a quarter of the pixels
    // before.
    for (int attempt = 0; attempt < kAttempts; ++attempt, scale /= 2) {
        // A scale of 0.25 on 480,000 square points leaves 30,000 pixels and is refused; on 16
        // million it leaves a full million and is kept.
        if (scale < kMinPixelsPerPoint && scale * scale * points < kAmplePixels)
            break;
        try {
            // Each attempt may paint for a quarter of the page's allowance, and starts without any
            // image from the one before.
            Rasterizer rasterizer(extents, half / 2, allowance);
            std::vector<Operation> images;
            for (const Box& area : areas)
                images.push_back(rasterizer.rasterize(page, area, scale));
            return images;
        } catch (const TooMuchWork&) {
        }
    }
    // Reached when no attempt was both affordable and fine enough; the caller gets an error
    // instead of an unreadable page.
    throw ZolvyAccess::ZAException(ERR_OUT_OF_MEMORY);
}

} // namespace ZolvyPdf
