/*
 * Estimates what edges that cross will cost cairo, so that a painter can charge for them before it
 * draws. Outlines are first broken into edges on the device, each with a box around its stroke.
 * The list is then either swept from top to bottom, comparing edges whose boxes meet, or sampled
 * at random when only the order of the edges matters.
 */
#include "render/painting/Crossings.h"

#include <random>

namespace ZolvyAccess {
namespace {

constexpr double kComparisonWork = 2;
constexpr double kNeighbourWork = 50;
constexpr double kCrossingWork = 12000;
constexpr double kSortingStepWork = 8;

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
        // The control polygon stands in for the curve, which lies within its hull.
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
    // An end exactly on the line gives 0, so edges that merely touch do not count as crossing.
    return side(other.from) * side(other.to) < 0;
}

} // namespace

void addEdges(const Outline& outline, const Matrix& toDevice, double penWidth, const Box& area,
              std::vector<Edge>& edges)
{
    outline.trace(toDevice, Outline::Figures::All, EdgeSink{penWidth / 2, area, edges});
}

double crossingWork(std::vector<Edge>& edges, bool isStroke, double affordable)
{
    std::ranges::sort(edges, {}, [](const Edge& edge) { return edge.box.top; });
    double total = 0;
    // Sorted by top, the edges after the first one that starts below this edge cannot meet it
    // either, which ends the inner loop early.
    for (auto edge = edges.begin(); edge != edges.end() && total <= affordable; ++edge) {
        double work = 0;
        auto other = edge + 1;
        for (; other != edges.end() && other->box.top <= edge->box.bottom; ++other) {
            if (other->box.left <= edge->box.right && edge->box.left <= other->box.right)
                work += separates(*edge, *other) && separates(*other, *edge) ? kCrossingWork : kNeighbourWork;
        }
        total += work * (isStroke ? 4 : 1) + static_cast<double>(other - edge) * kComparisonWork;
    }
    return total;
}

double sortingWork(const std::vector<Edge>& edges, double penWidth)
{
    constexpr size_t kMostSamples = 20'000;
    const size_t samples = std::min(2 * edges.size(), kMostSamples);
    // The default seed makes the same edges give the same estimate.
    std::minstd_rand random;
    double hits = 0;
    for (size_t sample = 0; sample < samples; ++sample) {
        const Edge& a = edges[random() % edges.size()];
        const Edge& b = edges[random() % edges.size()];
        const Point apart = a.to - b.to;
        hits += (separates(a, b) && separates(b, a)) || std::abs(apart.x) + std::abs(apart.y) < penWidth;
    }
    const auto count = static_cast<double>(edges.size());
    // Scales the share of hits up to all pairs: 5 hits in 20,000 samples of 10,000 edges make
    // 12,500 crossings. Without hits, the division is skipped, as there may be no samples.
    const double crossings = hits == 0 ? 0 : hits / static_cast<double>(samples) * count * count / 2;
    return crossings * kSortingStepWork * (penWidth > 0 ? 4 : 1);
}

} // namespace ZolvyAccess
