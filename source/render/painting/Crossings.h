#pragma once

#include "render/geometry/Outline.h"
#include "render/painting/WorkBudget.h"

// To smooth a shape, or to cut it with a clip that is no rectangle, cairo follows every crossing of two edges. A short
// text can describe billions of them, so they are estimated first, from the boxes of the edges.

namespace ZolvyAccess {

/// Appends the box of each segment, grown by `margin`, that touches `area`.
void addEdgeBoxes(const Outline& outline, const Matrix& toDevice, double margin, const Box& area,
                  std::vector<Box>& edges);

/// Spends `workPerPair` for each two boxes that touch. Reorders them.
void payForCrossings(std::vector<Box>& edges, double workPerPair, WorkBudget& budget);

} // namespace ZolvyAccess
