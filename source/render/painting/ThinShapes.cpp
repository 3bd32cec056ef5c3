#include "render/painting/ThinShapes.h"

#include <array>
#include <limits>
#include <vector>

namespace ZolvyAccess {
namespace {

/// Below this width, in device pixels, a figure encloses no area but that of rounding errors. It stays as it is.
constexpr double kNoWidth = 1e-6;

/// How far a figure reaches along a direction of the device.
struct Span {
    Point normal; ///< of unit length
    double low = 0;
    double high = 0;

    double width() const { return high - low; }
    bool isUpright() const { return normal.x == 0 || normal.y == 0; }
};

/// Hands the narrowest span of each figure, in their order, to `onFigure`. Each edge gives a direction to measure
/// across, as do the device's axes; for a convex figure the narrowest of them all is among these. Figures with many
/// corners are measured across the axes only, and so are those that cannot be narrower than `matters`.
template <class OnFigure>
class NarrowestSpans {
public:
    NarrowestSpans(double matters, OnFigure onFigure) : matters_(matters), onFigure_(onFigure) {}

    void move(Point to)
    {
        end();
        add(to);
    }
    void line(Point, Point to) { add(to); }
    void curve(Point, Point first, Point second, Point to)
    {
        add(first);
        add(second);
        add(to);
    }
    void close(Point, Point) {}

    void end()
    {
        if (count_ == 0)
            return;
        Span narrowest{{0, 1}, box_.top, box_.bottom};
        if (box_.width() < narrowest.width())
            narrowest = {{1, 0}, box_.left, box_.right};
        if (count_ <= corners_.size() && canBeNarrowerThan(matters_)) {
            for (size_t corner = 0; corner < count_; ++corner) {
                const Point along = corners_[(corner + 1) % count_] - corners_[corner];
                const double length = std::hypot(along.x, along.y);
                if (!(length > 0))
                    continue;
                const Span span = across({-along.y / length, along.x / length});
                if (span.width() < narrowest.width())
                    narrowest = span;
            }
        }
        onFigure_(narrowest);
        count_ = 0;
    }

private:
    void add(Point point)
    {
        const Box here = Box::spanning(point, point);
        box_ = count_ == 0 ? here : box_.unitedWith(here);
        if (count_ < corners_.size())
            corners_[count_] = point;
        ++count_;
    }

    /// A closed line within a strip of width w encloses at most w times half its length.
    bool canBeNarrowerThan(double width) const
    {
        double doubleArea = 0;
        double length = 0;
        for (size_t corner = 0; corner < count_; ++corner) {
            const Point from = corners_[corner];
            const Point to = corners_[(corner + 1) % count_];
            doubleArea += from.x * to.y - to.x * from.y;
            length += std::hypot(to.x - from.x, to.y - from.y);
        }
        return std::abs(doubleArea) < width * length;
    }

    Span across(Point normal) const
    {
        constexpr double kInfinity = std::numeric_limits<double>::infinity();
        Span span{normal, kInfinity, -kInfinity};
        for (size_t corner = 0; corner < count_; ++corner) {
            const double distance = normal.x * corners_[corner].x + normal.y * corners_[corner].y;
            span.low = std::min(span.low, distance);
            span.high = std::max(span.high, distance);
        }
        return span;
    }

    double matters_;
    OnFigure onFigure_;
    std::array<Point, 12> corners_;
    size_t count_ = 0;
    Box box_;
};

template <class OnFigure>
void traceFigures(const Outline& outline, const Matrix& toDevice, double matters, OnFigure onFigure)
{
    NarrowestSpans<OnFigure> sink(matters, onFigure);
    outline.trace(toDevice, Outline::Figures::Filled, sink);
    sink.end();
}

/// The map of the device that stretches the span across to one pixel. An upright one is moved onto the row or column
/// in which its middle lies.
Matrix stretchToOnePixel(const Span& span)
{
    const double middle = (span.low + span.high) / 2;
    const double low = span.isUpright() ? std::floor(middle) : middle - 0.5;
    const double growth = 1 / span.width() - 1;
    const double shift = low - span.low / span.width();
    const Point n = span.normal;
    return {1 + growth * n.x * n.x, growth * n.x * n.y, growth * n.x * n.y,
            1 + growth * n.y * n.y, shift * n.x,        shift * n.y};
}

/// Copies the filled figures, each through its own map.
struct MappedCopy {
    Outline& copy;
    const std::vector<std::pair<size_t, Matrix>>& maps; ///< by figure, for those not copied as they are
    size_t figure = 0;
    size_t nextMap = 0;
    Matrix map;

    void move(Point to)
    {
        const bool isMapped = nextMap < maps.size() && maps[nextMap].first == figure++;
        map = isMapped ? maps[nextMap++].second : Matrix{};
        copy.moveTo(map.map(to));
    }
    void line(Point, Point to) { copy.lineTo(map.map(to)); }
    void curve(Point, Point first, Point second, Point to)
    {
        copy.curveTo(map.map(first), map.map(second), map.map(to));
    }
    void close(Point, Point) { copy.close(); }
};

} // namespace

bool hasFigureThinnerThan(const Outline& outline, const Matrix& toDevice, double width)
{
    bool isThin = false;
    traceFigures(outline, toDevice, width, [&](const Span& span) { isThin = isThin || span.width() < width; });
    return isThin;
}

bool widenThinFigures(const Outline& outline, const Matrix& toDevice, Outline& widened)
{
    const std::optional<Matrix> fromDevice = toDevice.inverted();
    if (!fromDevice)
        return false;
    std::vector<std::pair<size_t, Matrix>> maps;
    size_t figure = 0;
    traceFigures(outline, toDevice, 1, [&](const Span& span) {
        if (span.width() > kNoWidth && span.width() < 1)
            maps.emplace_back(figure, toDevice.then(stretchToOnePixel(span)).then(*fromDevice));
        ++figure;
    });
    if (maps.empty())
        return false;

    widened.clear();
    widened.isNonZero = outline.isNonZero;
    outline.trace({}, Outline::Figures::Filled, MappedCopy{widened, maps});
    return true;
}

std::optional<WidenedPen> widenedPen(const Pen& pen, const Matrix& toDevice)
{
    const Matrix m = linearPart(toDevice);
    const double widest = pen.width * largestScale(m);
    const double narrowest = pen.width * smallestScale(m);
    if (!(narrowest > 0 && narrowest < 1))
        return std::nullopt;

    // The pen grows in its own space, along the axis that the device stretches most and across it, so that the device
    // turns it into an ellipse whose axes are at least a pixel long.
    const double angle =
        std::atan2(2 * (m.xx * m.xy + m.yx * m.yy), m.xx * m.xx + m.yx * m.yx - m.xy * m.xy - m.yy * m.yy) / 2;
    const Point axis{std::cos(angle), std::sin(angle)};
    const double alongGrowth = std::max(1.0, 1 / widest);
    const double acrossGrowth = 1 / narrowest;
    const double extra = alongGrowth - acrossGrowth;
    const Matrix growth{acrossGrowth + extra * axis.x * axis.x, extra * axis.x * axis.y, extra * axis.x * axis.y,
                        acrossGrowth + extra * axis.y * axis.y};

    // Dashes are measured in the pen's space. Where the pen grows alike in all directions they keep their length on
    // the device; where it does not, they keep it on average.
    WidenedPen widened{pen, growth.then(m)};
    const double dashScale = 1 / std::sqrt(alongGrowth * acrossGrowth);
    for (double& length : widened.pen.dashes)
        length *= dashScale;
    widened.pen.dashOffset *= dashScale;
    return widened;
}

} // namespace ZolvyAccess
