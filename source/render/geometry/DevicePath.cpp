/*
 * Turns a traced outline into a cairo path and adds up how much work it holds. Outline::trace
 * calls the sink's move, line, curve and close with mapped but unclamped points. The sink clamps
 * them to a range around the view, passes them to cairo and measures each edge from the clamped
 * pen. Curves that leave the range are halved until a piece lies inside it or far enough from the
 * view to pass as a line.
 */
#include "render/geometry/DevicePath.h"

#include <array>

namespace ZolvyAccess {
namespace {

/// Halving a curve this often brings any that a double can place to the pixel down to a straight line.
constexpr int kMaxSplits = 48;

/// Geometry this far outside the view is left as it is. Much more, and the edges overflow in viewers of our files.
constexpr double kSlack = 4096;

/// The step of cairo's coordinates.
constexpr double kResolution = 1.0 / 256;

// Halving before adding keeps the sum of two huge coordinates from overflowing.
Point middle(Point a, Point b)
{
    return a * 0.5 + b * 0.5;
}

class PathSink {
public:
    PathSink(cairo_t* context, const Box& view, double margin)
        : context_(context), viewHeight_(view.height()),
          range_(intersection(grown(view, margin + kSlack), kDeviceRange))
    {
    }

    void move(Point to)
    {
        start_ = pen_ = clamped(to);
        cairo_move_to(context_, pen_.x, pen_.y);
    }

    void line(Point from, Point to)
    {
        // The range is convex, so a line with both ends inside crosses no border. With both ends
        // outside it may still pass through the view.
        if (!inRange(from) || !inRange(to))
            addCrossings(from, to);
        addLine(clamped(to));
    }

    void curve(Point from, Point first, Point second, Point to, int splits = 0)
    {
        // A cubic never leaves the hull of its four points, so this one needs no clamping.
        if (inRange(from) && inRange(first) && inRange(second) && inRange(to)) {
            cairo_curve_to(context_, first.x, first.y, second.x, second.y, to.x, to.y);
            // The control polygon is at least as long as the curve. A polygon of length 100 counts
            // as 3 + 10 segments.
            const double lengthBefore = measures.length;
            for (const Point point : {first, second, to})
                measure(point);
            measures.segments += std::sqrt(measures.length - lengthBefore); // once flattened
            return;
        }

        // The chord stays within the hull, so it comes no nearer to the view than the curve did.
        // Testing against a range shrunk by 2048 ends the halving early: a piece smaller than that
        // which sticks out of the range cannot reach the shrunken one.
        const Box hull = Box::spanning(from, to).unitedWith(Box::spanning(first, second));
        if (splits == kMaxSplits || !hull.overlaps(grown(range_, -kSlack / 2)))
            return line(from, to);

        // De Casteljau's construction at the middle: 0, 0, 8, 8 becomes 0, 0, 2, 4 and 4, 6, 8, 8.
        const Point between = middle(first, second);
        const Point headControl = middle(middle(from, first), between);
        const Point tailControl = middle(between, middle(second, to));
        const Point half = middle(headControl, tailControl);
        curve(from, middle(from, first), headControl, half, splits + 1);
        curve(half, tailControl, middle(second, to), to, splits + 1);
    }

    void close(Point from, Point to)
    {
        // Only the corners are added here, as cairo draws the last stretch to the clamped start
        // itself.
        if (!inRange(from) || !inRange(to))
            addCrossings(from, to);
        cairo_close_path(context_);
        measure(start_);
    }

    PathMeasures measures;

private:
    bool inRange(Point point) const { return range_.encloses(point); }

    Point clamped(Point point) const
    {
        // Unlike std::clamp, this makes a number of NaN, which differences of huge coordinates may give.
        const auto clamp = [](double value, double low, double high) {
            // NaN fails the comparison and so lands on the high border.
            return value < high ? std::max(value, low) : high;
        };
        return {clamp(point.x, range_.left, range_.right), clamp(point.y, range_.top, range_.bottom)};
    }

    /// Clamping bends a line wherever it crosses the prolonged border of the range, so each crossing becomes a corner.
    void addCrossings(Point from, Point to)
    {
        // A line crosses each of the four borders at most once.
        std::array<Point, 4> corners;
        auto end = corners.begin();
        const Point step = to - from;
        for (const Point edge : {Point{range_.left, range_.top}, Point{range_.right, range_.bottom}}) {
            if ((from.x < edge.x) != (to.x < edge.x))
                *end++ = clamped({edge.x, from.y + (edge.x - from.x) / step.x * step.y});
            if ((from.y < edge.y) != (to.y < edge.y))
                *end++ = clamped({from.x + (edge.y - from.y) / step.y * step.x, edge.y});
        }
        // Grows along the line, also after clamping. In a range of 0 to 100, the line from (-50,
        // 50) to (150, 150) yields (0, 75), (100, 100) and (50, 100), with progress 75, 200 and
        // 150, so the last two must change places.
        const auto progress = [&](Point corner) {
            return std::copysign(1.0, step.x) * corner.x + std::copysign(1.0, step.y) * corner.y;
        };
        for (auto next = corners.begin(); next != end; ++next) {
            std::iter_swap(next, std::ranges::min_element(next, end, {}, progress));
            addLine(*next);
        }
    }

    void addLine(Point to)
    {
        cairo_line_to(context_, to.x, to.y);
        measure(to);
    }

    void measure(Point to)
    {
        const Point step = to - pen_;
        const Point spoke = pen_ - start_;
        measures.segments += 1;
        measures.length += std::abs(step.x) + std::abs(step.y);
        measures.rows += std::min(std::abs(step.y), viewHeight_);
        // The triangle between the figure's start and this edge. A square of side 10 gives 0 + 50
        // + 50 + 0 = 100.
        measures.area += std::abs(spoke.x * step.y - spoke.y * step.x) / 2;
        measures.isUpright &= std::min(std::abs(step.x), std::abs(step.y)) < kResolution;
        pen_ = to;
    }

    cairo_t* context_;
    double viewHeight_;
    Box range_;
    Point start_;
    Point pen_;
};

} // namespace

PathMeasures setDevicePath(cairo_t* context, const Outline& outline, const Matrix& toDevice, Outline::Figures figures,
                           const Box& view, double margin)
{
    // The sink only appends, so an earlier path must go first.
    cairo_new_path(context);
    PathSink sink(context, view, margin);
    outline.trace(toDevice, figures, sink);
    return sink.measures;
}

} // namespace ZolvyAccess
