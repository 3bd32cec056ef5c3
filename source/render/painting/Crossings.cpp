#include "render/painting/Crossings.h"

namespace ZolvyAccess {
namespace {

struct EdgeSink {
    double margin;
    const Box& area;
    std::vector<Box>& edges;

    void add(const Box& box)
    {
        if (grown(box, 1 + margin).overlaps(area))
            edges.push_back(grown(box, margin));
    }

    void move(Point) {}
    void line(Point from, Point to) { add(Box::spanning(from, to)); }
    void curve(Point from, Point first, Point second, Point to)
    {
        add(Box::spanning(from, to).unitedWith(Box::spanning(first, second)));
    }
    void close(Point from, Point to) { line(from, to); }
};

} // namespace

void addEdgeBoxes(const Outline& outline, const Matrix& toDevice, double margin, const Box& area,
                  std::vector<Box>& edges)
{
    outline.trace(toDevice, Outline::Figures::All, EdgeSink{margin, area, edges});
}

void payForCrossings(std::vector<Box>& edges, double workPerPair, WorkBudget& budget)
{
    std::ranges::sort(edges, {}, &Box::top);
    for (auto edge = edges.begin(); edge != edges.end(); ++edge) {
        size_t pairs = 0;
        auto other = edge + 1;
        for (; other != edges.end() && other->top <= edge->bottom; ++other)
            pairs += other->left <= edge->right && edge->left <= other->right;
        budget.spend(static_cast<double>(pairs) * workPerPair + 2 * static_cast<double>(other - edge));
    }
}

} // namespace ZolvyAccess
