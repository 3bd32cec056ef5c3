#pragma once

#include "render/geometry/Outline.h"

// To smooth a shape, or to cut it with a clip that is no rectangle, cairo follows every crossing of two edges. A short
// text can describe billions of them, so they are counted first.

namespace ZolvyAccess {

/// A line of an outline or of a curve's control polygon, on the device.
struct Edge {
    Point from;
    Point to;
    Box box; ///< around it and its stroke
};

/// Appends the edges whose stroke of that width, if any, comes near `area`.
void addEdges(const Outline& outline, const Matrix& toDevice, double penWidth, const Box& area,
              std::vector<Edge>& edges);

/// In the units of WorkBudget; the counting stops beyond `affordable`. Reorders the edges. A stroke has two sides, so
/// its crossings count fourfold.
double crossingWork(std::vector<Edge>& edges, bool isStroke, double affordable);

/// Without a clip, edges that cross only cost a step each in keeping them sorted. That shows beyond this many.
inline constexpr double kFewEdges = 1000;

/// The work of those steps, estimated from a sample of the pairs.
double sortingWork(const std::vector<Edge>& edges, double penWidth);

} // namespace ZolvyAccess
