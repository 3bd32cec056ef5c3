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
    double middle() const { return (low + high) / 2; }
};

/// What a filled figure spans on the device: across its narrowest direction, and across the direction at right angles.
struct Figure {
    Span narrowest;
    Span across;
    bool isCounterClockwise = false; ///< on the device, whose y axis points down

    bool isSpeck() const { return narrowest.width() < 1 && across.width() < 1; }
    /// The pixel that holds its middle.
    Box pixel() const
    {
        const Point middle = narrowest.normal * narrowest.middle() + across.normal * across.middle();
        const Point corner{std::floor(middle.x), std::floor(middle.y)};
        return {corner.y, corner.x, corner.y + 1, corner.x + 1};
    }
};

/// Hands the spans of each figure, in their order, to `onFigure`. Each edge gives a direction to measure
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
        Span across{{1, 0}, box_.left, box_.right};
        if (across.width() < narrowest.width())
            std::swap(narrowest, across);
        if (count_ <= corners_.size() && canBeNarrowerThan(matters_)) {
            for (size_t corner = 0; corner < count_; ++corner) {
                const Point along = corners_[(corner + 1) % count_] - corners_[corner];
                const double length = std::hypot(along.x, along.y);
                if (!(length > 0))
                    continue;
                const Span span = this->across({-along.y / length, along.x / length});
                if (span.width() < narrowest.width()) {
                    narrowest = span;
                    across = this->across({along.x / length, along.y / length});
                }
            }
        }
        onFigure_(Figure{narrowest, across, doubleArea_ + cross(last_, first_) < 0});
        count_ = 0;
    }

private:
    static double cross(Point a, Point b) { return a.x * b.y - b.x * a.y; }

    void add(Point point)
    {
        const Box here = Box::spanning(point, point);
        box_ = count_ == 0 ? here : box_.unitedWith(here);
        doubleArea_ = count_ == 0 ? 0 : doubleArea_ + cross(last_, point);
        first_ = count_ == 0 ? point : first_;
        last_ = point;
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
    Point first_;
    Point last_;
    double doubleArea_ = 0; ///< of the polygon through all points, control points too: its sign is the orientation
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
    const double middle = span.middle();
    const double low = span.isUpright() ? std::floor(middle) : middle - 0.5;
    const double growth = 1 / span.width() - 1;
    const double shift = low - span.low / span.width();
    const Point n = span.normal;
    return {1 + growth * n.x * n.x, growth * n.x * n.y, growth * n.x * n.y,
            1 + growth * n.y * n.y, shift * n.x,        shift * n.y};
}

/// How one filled figure is copied.
struct Widening {
    size_t figure;
    Matrix map;
    /// A speck is replaced by the image through `map` of the unit square, turned as the figure was.
    bool isSpeck = false;
    bool isCounterClockwise = false;
};

/// Copies the filled figures, each through its own map.
struct MappedCopy {
    Outline& copy;
    const std::vector<Widening>& widenings; ///< by figure, for those not copied as they are
    size_t figure = 0;
    size_t next = 0;
    Matrix map;
    bool skips = false;

    void move(Point to)
    {
        const bool isWidened = next < widenings.size() && widenings[next].figure == figure++;
        const Widening* widening = isWidened ? &widenings[next++] : nullptr;
        map = widening ? widening->map : Matrix{};
        skips = widening && widening->isSpeck;
        if (!skips)
            return copy.moveTo(map.map(to));

        const std::array<Point, 4> square{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
        copy.moveTo(map.map(square[0]));
        for (size_t corner = 1; corner < square.size(); ++corner)
            copy.lineTo(map.map(square[widening->isCounterClockwise ? square.size() - corner : corner]));
        copy.close();
    }
    void line(Point, Point to)
    {
        if (!skips)
            copy.lineTo(map.map(to));
    }
    void curve(Point, Point first, Point second, Point to)
    {
        if (!skips)
            copy.curveTo(map.map(first), map.map(second), map.map(to));
    }
    void close(Point, Point)
    {
        if (!skips)
            copy.close();
    }
};

} // namespace

bool hasFigureThinnerThan(const Outline& outline, const Matrix& toDevice, double width)
{
    bool isThin = false;
    traceFigures(outline, toDevice, width,
                 [&](const Figure& figure) { isThin = isThin || figure.narrowest.width() < width; });
    return isThin;
}

bool widenThinFigures(const Outline& outline, const Matrix& toDevice, Outline& widened)
{
    const std::optional<Matrix> fromDevice = toDevice.inverted();
    if (!fromDevice)
        return false;
    std::vector<Widening> widenings;
    size_t index = 0;
    traceFigures(outline, toDevice, 1, [&](const Figure& figure) {
        const Span& span = figure.narrowest;
        if (span.width() > kNoWidth && figure.isSpeck()) {
            const Box pixel = figure.pixel();
            const Matrix unitToPixel{1, 0, 0, 1, pixel.left, pixel.top};
            widenings.push_back({index, unitToPixel.then(*fromDevice), true, figure.isCounterClockwise});
        } else if (span.width() > kNoWidth && span.width() < 1) {
            widenings.push_back({index, toDevice.then(stretchToOnePixel(span)).then(*fromDevice)});
        }
        ++index;
    });
    if (widenings.empty())
        return false;

    widened.clear();
    widened.isNonZero = outline.isNonZero;
    outline.trace({}, Outline::Figures::Filled, MappedCopy{widened, widenings});
    return true;
}

std::optional<WidenedPen> widenedPen(const Pen& pen, const Matrix& toDevice, double least)
{
    const Matrix m = linearPart(toDevice);
    const double largest = largestScale(m);
    const double smallest = smallestScale(m);
    const double widest = pen.width * largest;
    if (!(pen.width > 0 && pen.width * smallest < 1 && std::isfinite(widest)))
        return std::nullopt;

    // The device turns the pen into an ellipse. Its axes are the images of two directions at right angles: `along`,
    // which the device stretches most, and `across`. The widened pen is a disc of unit width that the space turns into
    // the ellipse with the same axes, each at least `least` long. A pen this thin would take a space so large that
    // cairo could not invert it.
    const double angle =
        std::atan2(2 * (m.xx * m.xy + m.yx * m.yy), m.xx * m.xx + m.yx * m.yx - m.xy * m.xy - m.yy * m.yy) / 2;
    const Point along{std::cos(angle), std::sin(angle)};
    const Point across{-along.y, along.x};
    const Point alongOnDevice = m.mapDistance(along) * (std::max(least, widest) / largest);
    const Point acrossOnDevice = m.mapDistance(across) * (least / smallest);
    const Matrix space{alongOnDevice.x * along.x + acrossOnDevice.x * across.x,
                       alongOnDevice.y * along.x + acrossOnDevice.y * across.x,
                       alongOnDevice.x * along.y + acrossOnDevice.x * across.y,
                       alongOnDevice.y * along.y + acrossOnDevice.y * across.y};

    // Dashes are measured in the pen's space. Where the pen grows alike in all directions they keep their length on
    // the device; where it does not, they keep it on average.
    WidenedPen widened{pen, space};
    widened.pen.width = 1;
    const double dashScale = std::sqrt(largest * smallest / (std::max(least, widest) * least));
    for (double& length : widened.pen.dashes)
        length *= dashScale;
    widened.pen.dashOffset *= dashScale;
    return widened;
}

} // namespace ZolvyAccess
