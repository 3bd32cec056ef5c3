/*
 * Stores figures as a list of verbs and a separate list of points, and answers questions about
 * their shape. Outline::trace reads both in step, taking one point for a move or line, three for a
 * curve and none for a close, so whatever adds a verb must add exactly its points. Quadratics and
 * arcs become cubics as they are added. The start and current points follow each call, because
 * later segments and closes build on them.
 */
#include "render/geometry/Outline.h"

#include "common/Exception.h"
#include "common/Limits.h"

#include <array>
#include <limits>
#include <numbers>

namespace ZolvyAccess {
namespace {

constexpr double kPi = std::numbers::pi;

/// The extent of an outline along one axis.
struct Span {
    // Starting inverted lets the first value set both ends, and low > high tells that nothing was
    // added.
    double low = std::numeric_limits<double>::infinity();
    double high = -std::numeric_limits<double>::infinity();
    bool isFinite = true;

    void add(double value)
    {
        // A NaN leaves both ends as they were, so only the flag records it.
        low = std::min(low, value);
        high = std::max(high, value);
        isFinite &= std::isfinite(value);
    }

    void addCurve(double p0, double p1, double p2, double p3)
    {
        add(p0);
        add(p3);
        // The control points are checked but not added, since the curve need not reach them.
        // Finite ones whose sum overflows are refused too.
        isFinite &= std::isfinite(p1 + p2);
        // The curve stays between its smallest and largest point, so it cannot widen the span.
        if (low <= std::min(p1, p2) && std::max(p1, p2) <= high)
            return;

        // The curve turns where its derivative, a t² + 2 b t + c, is zero.
        const double a = p3 - 3 * p2 + 3 * p1 - p0;
        const double b = p2 - 2 * p1 + p0;
        const double c = p1 - p0;
        // Giving the root the sign of b avoids cancellation, and c / q still works when a is zero.
        // For 0, 4, 4, 0 we get a = 0, b = -4, c = 4 and q = 8: q / a is infinite and skipped,
        // while c / q = 0.5 gives the extreme 3. Without real roots, q is NaN and both tests fail.
        const double q = -(b + std::copysign(std::sqrt(b * b - a * c), b));
        for (const double t : {q / a, c / q}) {
            if (t > 0 && t < 1)
                add(p0 + t * (3 * c + t * (3 * b + t * a)));
        }
    }
};

struct BoundsSink {
    Span x;
    Span y;
    bool movesAreFinite = true;

    // A move alone draws nothing, so it is checked without widening the box.
    void move(Point to) { movesAreFinite &= std::isfinite(to.x + to.y); }
    void line(Point from, Point to)
    {
        x.add(from.x);
        x.add(to.x);
        y.add(from.y);
        y.add(to.y);
    }
    void curve(Point from, Point first, Point second, Point to)
    {
        x.addCurve(from.x, first.x, second.x, to.x);
        y.addCurve(from.y, first.y, second.y, to.y);
    }
    void close(Point from, Point to) { line(from, to); }
};

} // namespace

Outline Outline::rectangle(const Box& box)
{
    Outline outline;
    outline.verbs_ = {Verb::Move, Verb::Line, Verb::Line, Verb::Line, Verb::Close};
    outline.points_ = {{box.left, box.top}, {box.right, box.top}, {box.right, box.bottom}, {box.left, box.bottom}};
    outline.start_ = outline.current_ = outline.points_.front();
    return outline;
}

void Outline::clear()
{
    verbs_.clear();
    points_.clear();
    // An arc that opens an outline starts at the current point, so this must be the origin again.
    start_ = current_ = {};
    isNonZero = isDot = false;
}

void Outline::add(Verb verb)
{
    // Moves and closes count as well. Verbs are added one at a time, so testing for equality is
    // enough.
    if (verbs_.size() == ZCommon::Limits::kMaxPathSegments)
        throw ZAException(ERR_ACCESS_MALFORMED_XPS);
    verbs_.push_back(verb);
}

void Outline::moveTo(Point point, bool isFilled)
{
    points_.push_back(point);
    add(isFilled ? Verb::Move : Verb::MoveUnfilled);
    start_ = current_ = point;
}

void Outline::lineTo(Point end)
{
    // The end becomes the start of the figure, and no line is stored.
    if (empty())
        return moveTo(end);
    points_.push_back(end);
    add(Verb::Line);
    current_ = end;
}

void Outline::curveTo(Point first, Point second, Point end)
{
    if (empty())
        moveTo(first);
    points_.insert(points_.end(), {first, second, end});
    add(Verb::Curve);
    current_ = end;
}

void Outline::quadraticTo(Point control, Point end)
{
    // Each cubic control point lies two thirds of the way from an end to the quadratic one: 0, 3,
    // 0 becomes 0, 2, 2, 0, and both reach 1.5 halfway.
    curveTo(current_ + (control - current_) * (2.0 / 3), end + (control - end) * (2.0 / 3), end);
}

void Outline::arcTo(const ArcArguments& arc)
{
    if (empty())
        moveTo(current_);
    if (arc.end == current_)
        return;

    // The work is done where the ellipse is the unit circle and the arc starts at the origin.
    const double cosine = std::cos(arc.angle * kPi / 180);
    const double sine = std::sin(arc.angle * kPi / 180);
    const Matrix fromCircle = Matrix::scaling(std::abs(arc.size.x), std::abs(arc.size.y))
                                  .then({cosine, sine, -sine, cosine, current_.x, current_.y});
    // A zero radius leaves no inverse. The chord then stays zero, and the check below turns the
    // arc into a line, as it does for lengths that are tiny, infinite or NaN.
    const std::optional<Matrix> toCircle = fromCircle.inverted();
    const Point chord = toCircle ? toCircle->mapDistance(arc.end - current_) : Point{};
    const double length = std::hypot(chord.x, chord.y);
    if (!std::isnormal(length))
        return lineTo(arc.end);

    // A chord longer than 2 does not fit the unit circle, so the radius grows to half of it and
    // the arc becomes a half turn. With radii of 10 and an end 10 away, the chord is 1 and the
    // short sweep 60 degrees, made of two pieces; the large one is 300 degrees, made of seven.
    const double radius = std::max(1.0, length / 2);
    const double shortSweep = 2 * std::asin(std::min(1.0, length / 2));
    const double sweep = (arc.isLargeArc ? 2 * kPi - shortSweep : shortSweep) * (arc.isClockwise ? 1 : -1);

    // Eighths of a turn stay within five millionths of the radius, a tenth of a pixel at the deepest zoom.
    const int pieces = std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / (kPi / 4) - 1e-9)));
    const double step = sweep / pieces;
    const double stride = 2 * radius * std::sin(std::abs(step) / 2);
    const double handle = 4.0 / 3 * radius * std::tan(std::abs(step) / 4);
    const auto towards = [](double angle) { return Point{std::cos(angle), std::sin(angle)}; };

    // Walking along the tangent, rather than around the centre, keeps nearly straight arcs exact.
    double heading = std::atan2(chord.y, chord.x) - sweep / 2;
    Point from;
    for (int piece = 1; piece <= pieces; ++piece) {
        // The chord of a piece points half a step beyond the tangent at its start.
        const Point to = from + towards(heading + step / 2) * stride;
        // The last piece takes the given end itself, so rounding leaves no gap before the next
        // segment.
        curveTo(fromCircle.map(from + towards(heading) * handle), fromCircle.map(to - towards(heading + step) * handle),
                piece == pieces ? arc.end : fromCircle.map(to));
        from = to;
        heading += step;
    }
}

void Outline::close()
{
    if (!empty() && verbs_.back() != Verb::Close)
        add(Verb::Close);
    current_ = start_;
}

void Outline::transform(const Matrix& matrix)
{
    for (Point& point : points_)
        point = matrix.map(point);
    // Segments added later continue from these, so they must move along with the points.
    start_ = matrix.map(start_);
    current_ = matrix.map(current_);
}

std::optional<Box> Outline::bounds(const Matrix& matrix, Figures figures) const
{
    BoundsSink sink;
    trace(matrix, figures, sink);
    if (!sink.x.isFinite || !sink.y.isFinite || !sink.movesAreFinite || sink.x.low > sink.x.high)
        return std::nullopt;
    // A Box takes top and left before bottom and right, hence y comes first.
    return Box{sink.y.low, sink.x.low, sink.y.high, sink.x.high};
}

std::optional<Box> Outline::asRectangle(const Matrix& matrix) const
{
    const size_t count = points_.size();
    if (count != 4 && !(count == 5 && points_[4] == points_[0]))
        return std::nullopt;
    const auto isLine = [](Verb verb) { return verb == Verb::Line; };
    // The move and the lines use up all points, so a verb after them can only be a close. An open
    // figure qualifies too.
    if (verbs_.size() < count || verbs_[0] != Verb::Move || !std::all_of(&verbs_[1], verbs_.data() + count, isLine))
        return std::nullopt;

    const std::array<Point, 4> corners{matrix.map(points_[0]), matrix.map(points_[1]), matrix.map(points_[2]),
                                       matrix.map(points_[3])};
    // The second corner may lie across from the first or below it, depending on the direction of
    // travel or a quarter turn. The comparison is exact, so a slightly tilted figure is refused.
    const Point across{corners[2].x, corners[0].y};
    const Point down{corners[0].x, corners[2].y};
    if ((corners[1] == across && corners[3] == down) || (corners[1] == down && corners[3] == across))
        return Box::spanning(corners[0], corners[2]);
    return std::nullopt;
}

} // namespace ZolvyAccess
