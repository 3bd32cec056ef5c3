#include "render/painting/Crossings.h"

namespace ZolvyAccess {
namespace {

constexpr double kComparisonWork = 2;
constexpr double kNeighbourWork = 50;
constexpr double kCrossingWork = 12000;

struct EdgeSink {
    double margin;
    const Box& area;
    std::vector<Edge>& edges;

    void move(Point) {}
    void line(Point from, Point to)
    {
        const Box box = grown(Box::spanning(from, to), margin);
        if (grown(box, 1).overlaps(area))
            edges.push_back({from, to, box});
    }
    void curve(Point from, Point first, Point second, Point to)
    {
        line(from, first);
        line(first, second);
        line(second, to);
    }
    void close(Point from, Point to) { line(from, to); }
};

/// Whether the ends of `other` lie on opposite sides of the line through `edge`.
bool separates(const Edge& edge, const Edge& other)
{
    const Point along = edge.to - edge.from;
    const auto side = [&](Point point) {
        return along.x * (point.y - edge.from.y) - along.y * (point.x - edge.from.x);
    };
    return side(other.from) * side(other.to) < 0;
}

} // namespace

void addEdges(const Outline& outline, const Matrix& toDevice, double penWidth, const Box& area,
              std::vector<Edge>& edges)
{
    outline.trace(toDevice, Outline::Figures::All, EdgeSink{penWidth / 2, area, edges});
}

void payForCrossings(std::vector<Edge>& edges, bool isStroke, WorkBudget& budget)
{
    std::ranges::sort(edges, {}, [](const Edge& edge) { return edge.box.top; });
    for (auto edge = edges.begin(); edge != edges.end(); ++edge) {
        double work = 0;
        auto other = edge + 1;
        for (; other != edges.end() && other->box.top <= edge->box.bottom; ++other) {
            if (other->box.left <= edge->box.right && edge->box.left <= other->box.right)
                work += separates(*edge, *other) && separates(*other, *edge) ? kCrossingWork : kNeighbourWork;
        }
        budget.spend(work * (isStroke ? 4 : 1) + static_cast<double>(other - edge) * kComparisonWork);
    }
}

} // namespace ZolvyAccess
