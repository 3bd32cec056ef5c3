#include "pdf/writer/patterns/Gradients.h"

#include "common/Limits.h"

namespace ZolvyPdf {
namespace {

constexpr double kEpsilon = 1e-6;
/// Up to here it is not worth finding the fewest periods that cover a page.
constexpr int kFewPeriods = 256;

/// Maps a device point to one whose x is the linear gradient's parameter there.
Matrix toParameter(const Source& source)
{
    const Gradient& gradient = std::get<Gradient>(source.paint);
    const Point start = gradient.start.center, along = gradient.end.center - start;
    const Point unit = along * (1 / (along.x * along.x + along.y * along.y));
    return source.matrix.then(Matrix::translation(-start.x, -start.y)).then({unit.x, 0, unit.y, 0});
}

void closePeriod(std::vector<DrawingColorStop>& stops, bool reflect)
{
    if (const DrawingColorStop first = stops.front(), last = stops.back(); first.offset > kEpsilon) {
        const double t = first.offset / (first.offset + 1 - last.offset);
        stops.insert(stops.begin(), {0, reflect ? first.color : mixed(first.color, last.color, t)});
    }
    stops.front().offset = 0;
    if (stops.back().offset < 1 - kEpsilon)
        stops.push_back({1, (reflect ? stops.back() : stops.front()).color});
    stops.back().offset = 1;
}

} // namespace

std::optional<DrawingColor> solidColorOf(const Source& source, const Box& frame)
{
    if (const auto* color = std::get_if<DrawingColor>(&source.paint))
        return *color;
    const auto* gradient = std::get_if<Gradient>(&source.paint);
    if (!gradient || gradient->stops.empty())
        return std::nullopt;
    if (gradient->stops.size() == 1)
        return gradient->stops.front().color;
    if (gradient->radial)
        return std::nullopt;

    const Matrix parameter = toParameter(source);
    if (!parameter.isFinite() && !source.repeats())
        return mixed(gradient->stops.front().color, gradient->stops.back().color, 0.5);
    const bool visible = std::hypot(parameter.xx, parameter.xy) * kShortestVisiblePeriod < 1;
    if (source.repeats() && !visible && !periodsOf(source, frame))
        return averageColor(gradient->stops);
    return std::nullopt;
}

bool isOpaque(const Gradient& gradient)
{
    return std::ranges::all_of(gradient.stops, &DrawingColor::isOpaque, &DrawingColorStop::color);
}

std::optional<Periods> periodsOf(const Source& source, const Box& frame)
{
    const Gradient& gradient = std::get<Gradient>(source.paint);
    const Matrix parameter = toParameter(source);
    const auto toDevice = source.matrix.inverted();
    if (!parameter.isFinite() || !toDevice)
        return std::nullopt;
    const Box shown = parameter.mapBox(frame);
    const auto neededAround = [&](double middle) {
        return std::max(std::ceil(std::max(middle - shown.left, shown.right - middle) - kEpsilon), 1.0);
    };

    // As many periods as fit along either side of the frame will do, unless the gradient starts far outside it or runs
    // almost parallel to a side.
    const Point period = toDevice->mapDistance(gradient.end.center - gradient.start.center);
    const auto fitting = [](double side, double step) { return step > kEpsilon ? std::ceil(side / step) : 0; };
    const double usual =
        std::max(fitting(frame.width(), std::abs(period.x)), fitting(frame.height(), std::abs(period.y)));
    if (const double needed = neededAround(0); needed <= kFewPeriods)
        return Periods{0, static_cast<int>(usual <= kFewPeriods ? std::max(usual, needed) : needed)};

    // An even middle keeps the direction of reflected periods.
    const double middle = 2 * std::round((shown.left + shown.right) / 4);
    if (const double needed = neededAround(middle); needed <= ZCommon::Limits::kMaxShadingPeriods)
        return Periods{middle, static_cast<int>(needed)};
    return std::nullopt;
}

std::vector<DrawingColorStop> shadingStopsOf(const Source& source, bool allowCmyk)
{
    std::vector<DrawingColorStop> stops = std::get<Gradient>(source.paint).stops;
    if (!allowCmyk || std::ranges::any_of(stops, [](const auto& stop) { return !stop.color.cmyk; }))
        for (DrawingColorStop& stop : stops)
            stop.color.cmyk.reset();

    if (source.repeats()) {
        closePeriod(stops, source.extend == CAIRO_EXTEND_REFLECT);
    } else if (stops.back().offset - stops.front().offset < kEpsilon) {
        // A step from one colour to another needs a function that is wider than the step.
        closePeriod(stops, true);
    }
    return stops;
}

} // namespace ZolvyPdf
