/*
 * Turns a gradient brush into a cairo pattern for one area of the device. An axis is derived from
 * the brush, then shifted and scaled into coordinates that cairo can hold, and the stops are added
 * last. Where the gradient cannot be shown as such, the result is a plain colour or nothing. The
 * stops must already be sorted, within [0, 1] and not empty; normalizing gives them that form,
 * except that an empty list stays empty.
 */
#include "render/painting/Gradient.h"

namespace ZolvyAccess {
namespace {

using ZolvyDrawing::DrawingColorStop;

constexpr double kLinearPixelWork = 6;
constexpr double kRadialPixelWork = 20;

/// Shorter gradients are lost in the rounding of pattern coordinates.
constexpr double kShortestGradient = 1.0 / 64;

RenderColor colorAt(const GradientStops& stops, double offset)
{
    // Of several stops at the same offset, the last one counts. The next stop lies strictly after
    // `offset`, so the division below is not by zero.
    const auto after = std::ranges::upper_bound(stops, offset, {}, &DrawingColorStop::offset);
    if (after == stops.begin() || after == stops.end())
        return (after == stops.end() ? stops.back() : stops.front()).color;
    const DrawingColorStop& before = after[-1];
    return mixed(before.color, after->color, (offset - before.offset) / (after->offset - before.offset));
}

/// A gradient in the space that cairo gets it in, where a radial one is a circle around `end`.
struct Axis {
    Point start;
    Point end;
    std::optional<double> radius;
    Matrix fromDevice;

    double length() const { return radius.value_or(std::hypot(end.x - start.x, end.y - start.y)); }

    /// The width of one repetition on the device, where it is narrowest.
    double devicePeriod() const
    {
        if (radius)
            return *radius / largestScale(fromDevice);
        // The divisor is how fast the position along the axis changes per device unit: an axis 10
        // long whose inverse matrix doubles lengths repeats every 5 units.
        const Point direction = (end - start) * (1 / length());
        return length() / std::hypot(direction.x * fromDevice.xx + direction.y * fromDevice.yx,
                                     direction.x * fromDevice.xy + direction.y * fromDevice.yy);
    }

    double reach(const Box& area) const
    {
        return reachOf(
            fromDevice.mapBox(grown(area, 1)).unitedWith(grown(Box::spanning(start, end), radius.value_or(0))));
    }

    // Takes only translations and even scalings, because the radius grows by `xx` alone.
    void transform(const Matrix& similarity)
    {
        start = similarity.map(start);
        end = similarity.map(end);
        fromDevice = fromDevice.then(similarity);
        if (radius)
            *radius *= similarity.xx;
    }

    /// Moves to coordinates that fixed-point numbers hold well over the area, unless the markup's own are such.
    void condition(const Box& area)
    {
        constexpr double kReach = kPatternReach / 4;
        // cairo may apply the matrix to its own offsets, and fails when they then overflow.
        const double step = largestScale(fromDevice);
        if (reach(area) > kReach || step < 1.0 / 16 || step * std::hypot(fromDevice.x0, fromDevice.y0) > kReach) {
            // Brings the device's origin to zero first, so that the reach measured next is free of
            // a large offset, then scales that reach to exactly `kReach`.
            transform(Matrix::translation(-fromDevice.x0, -fromDevice.y0));
            const double scale = kReach / reach(area);
            transform(Matrix::scaling(scale, scale));
        }
        // The end stays in place while the start moves away: an axis 1/256 long is stretched
        // fourfold to 1/64.
        if (const double stretch = kShortestGradient / length(); stretch > 1) {
            start = end + (start - end) * stretch;
            if (radius)
                radius = kShortestGradient;
        }
    }
};

std::optional<Axis> axisOf(const GradientBrush& brush, const Matrix& toDevice)
{
    if (!brush.radii)
        return Axis{brush.start, brush.end, std::nullopt, toDevice.inverted().value_or(Matrix{})};

    // Squeezes the ellipse into a circle around zero: with radii 20 and 10 the aspect is 0.5, and
    // an origin 5 below the centre moves to 10 below it. The negated test also refuses radii that
    // are not numbers.
    const double aspect = brush.radii->y / brush.radii->x;
    const Matrix circleToDevice = Matrix{1, 0, 0, aspect, brush.end.x, brush.end.y}.then(toDevice);
    if (!(brush.radii->x > 0 && aspect > 0) || !isDrawable(circleToDevice))
        return std::nullopt;
    const Point origin = brush.start - brush.end;
    return Axis{{origin.x, origin.y / aspect}, {}, brush.radii->x, circleToDevice.inverted().value_or(Matrix{})};
}

void addStops(cairo_pattern_t* pattern, std::span<const DrawingColorStop> stops, double opacity,
              const TargetTraits& traits)
{
    const auto add = [&](double offset, const RenderColor& color) {
        const double alpha = color.alpha * opacity;
        if (const auto& inks = color.cmyk; inks && traits.keepsCmyk)
            ZolvyDrawing::addColorStopCmyka(pattern, offset, inks->cyan, inks->magenta, inks->yellow, inks->black,
                                            alpha);
        else
            cairo_pattern_add_color_stop_rgba(pattern, offset, color.red, color.green, color.blue, alpha);
    };
    // Without stops at both ends, cairo would blend each repetition into the next.
    if (stops.front().offset > 0)
        add(0, stops.front().color);
    for (const DrawingColorStop& stop : stops)
        add(stop.offset, stop.color);
    if (stops.back().offset < 1 || traits.closesGradients)
        add(1, stops.back().color);
}

} // namespace

void normalizeStops(GradientStops& stops)
{
    constexpr double kFar = 1e9;
    // An offset that is not a number fails the comparison and becomes the lowest one; left in, it
    // would break the ordering that the sort needs.
    for (DrawingColorStop& stop : stops)
        stop.offset = stop.offset > -kFar ? std::min(stop.offset, kFar) : -kFar;
    std::ranges::stable_sort(stops, {}, &DrawingColorStop::offset);
    if (stops.empty())
        return;

    // Both colours are taken before stops are erased, since they blend with stops outside the
    // range. Stops at -1 and 1 give the even mixture of their colours at 0.
    const DrawingColorStop first{0, colorAt(stops, 0)};
    const DrawingColorStop last{1, colorAt(stops, 1)};
    if (std::erase_if(stops, [](const DrawingColorStop& stop) { return stop.offset > 1; }) > 0)
        stops.push_back(last);
    if (std::erase_if(stops, [](const DrawingColorStop& stop) { return stop.offset < 0; }) > 0)
        stops.insert(stops.begin(), first);
}

std::optional<Source> gradientSource(const Painter& painter, const GradientBrush& brush, const Matrix& toDevice,
                                     double opacity, const Box& area)
{
    // cairo sorts each stop in as it comes.
    const auto stopCount = static_cast<double>(brush.stops.size());
    painter.budget().spend(stopCount * (stopCount + (painter.traits().raster ? 100 : 4000)));

    std::optional<Axis> axis = axisOf(brush, toDevice);
    if (!axis || !std::isfinite(axis->length() + axis->reach(area)))
        return std::nullopt;
    const bool repeats = brush.spread != CAIRO_EXTEND_PAD;
    // Repetitions narrower than a pixel would blur into one colour anyway. The comparison is
    // negated so that a period that is not a number ends here too.
    if (repeats && !(axis->devicePeriod() * painter.traits().pixelsPerUnit() >= 1))
        return Source{faded(averageColor(brush.stops), opacity)};

    axis->condition(area);
    // Conditioning may still leave an axis without a usable length or matrix; the last stop's
    // colour then stands for the whole gradient.
    if (!std::isnormal(axis->length()) || !(axis->reach(area) < kPatternReach) || !isDrawable(axis->fromDevice))
        return Source{faded(brush.stops.back().color, opacity)};

    const auto& [start, end, radius, fromDevice] = *axis;
    // Stops cost more per pixel the denser they lie: 10 stops over 100 units add 1, while 100
    // stops over 50 units add the full 100.
    const Source source = Source::of(radius ? cairo_pattern_create_radial(start.x, start.y, 0, end.x, end.y, *radius)
                                            : cairo_pattern_create_linear(start.x, start.y, end.x, end.y),
                                     fromDevice, brush.spread,
                                     (radius ? kRadialPixelWork : kLinearPixelWork) +
                                         stopCount * std::min(1.0, stopCount / axis->devicePeriod()));
    addStops(source.pattern.get(), brush.stops, opacity, painter.traits());
    return source;
}

} // namespace ZolvyAccess
