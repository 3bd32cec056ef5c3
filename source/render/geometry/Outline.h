#pragma once

#include "markup/readers/PathAdapter.h"
#include "render/geometry/Measures.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace ZolvyAccess {

/// Figures of lines and cubic curves: what a geometry becomes once it is read. Clearing it keeps its memory.
class Outline {
public:
    /// A stroke follows all figures; a fill or a clip takes only those that are filled.
    enum class Figures { All, Filled };

    bool isNonZero = false; ///< the fill rule; even-odd otherwise
    bool isDot = false;     ///< the pen never left its place, so a stroke is a disc there

    static Outline rectangle(const Box& box);

    void clear();
    bool empty() const { return verbs_.empty(); }
    size_t size() const { return verbs_.size(); }

    /// The origin at first, and the figure's start after it is closed.
    Point currentPoint() const { return current_; }

    void moveTo(Point point, bool isFilled = true);
    // A segment that no move precedes starts the first figure itself.
    void lineTo(Point end);
    void curveTo(Point first, Point second, Point end);
    void quadraticTo(Point control, Point end);
    /// Radii too small to span the ends grow until they do; without a radius the arc is a line.
    void arcTo(const ArcArguments& arc);
    void close();

    void transform(const Matrix& matrix);

    /// The tight box of the mapped segments; nothing when there are none, or when a coordinate is not finite.
    std::optional<Box> bounds(const Matrix& matrix, Figures figures) const;

    /// The mapped outline, when it is exactly one upright rectangle.
    std::optional<Box> asRectangle(const Matrix& matrix) const;

    /// Calls the sink's move(to), line(from, to), curve(from, first, second, to) and close(from, to) with mapped
    /// points.
    template <class Sink>
    void trace(const Matrix& matrix, Figures figures, Sink&& sink) const;

private:
    enum class Verb : uint8_t { Move, MoveUnfilled, Line, Curve, Close };

    void add(Verb verb);

    std::vector<Verb> verbs_;
    std::vector<Point> points_;
    Point start_;
    Point current_;
};

template <class Sink>
void Outline::trace(const Matrix& matrix, Figures figures, Sink&& sink) const
{
    const Point* next = points_.data();
    Point start;
    Point pen;
    bool wanted = true;
    for (const Verb verb : verbs_) {
        const Point from = pen;
        switch (verb) {
        case Verb::Move:
        case Verb::MoveUnfilled:
            wanted = verb == Verb::Move || figures == Figures::All;
            start = pen = matrix.map(*next++);
            if (wanted)
                sink.move(pen);
            break;
        case Verb::Line:
            pen = matrix.map(*next++);
            if (wanted)
                sink.line(from, pen);
            break;
        case Verb::Curve:
            pen = matrix.map(next[2]);
            if (wanted)
                sink.curve(from, matrix.map(next[0]), matrix.map(next[1]), pen);
            next += 3;
            break;
        case Verb::Close:
            pen = start;
            if (wanted)
                sink.close(from, pen);
            break;
        }
    }
}

} // namespace ZolvyAccess
