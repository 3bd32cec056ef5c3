/*
 * Turns the sizes of the package and the output into two allowances, of work and of living pixels,
 * and throws as soon as either is overdrawn.
 */
#include "render/painting/WorkBudget.h"

#include "common/Exception.h"
#include "common/Limits.h"

#include <algorithm>

namespace ZolvyAccess {

WorkBudget::WorkBudget(std::uint64_t packageBytes, double outputPixels)
{
    constexpr double kScreenPixels = 8e6; // full HD, oversampled
    // An output of 16 million pixels doubles both allowances; a small one still gets a whole
    // share.
    const double screens = std::max(1.0, outputPixels / kScreenPixels);
    remainingWork_ = ZCommon::Limits::kMaxDrawingWork * ZCommon::Limits::timeFactor(packageBytes) * screens;
    remainingPixels_ = ZCommon::Limits::kMaxLayerPixels * screens;
}

void WorkBudget::holdPixels(double count)
{
    remainingPixels_ -= count;
    if (remainingPixels_ < 0)
        throw ZAException(ERR_OUT_OF_MEMORY);
    constexpr double kClearingWork = 0.15;
    spend(count * kClearingWork);
}

void WorkBudget::exhaust()
{
    throw ZAException(ERR_ACCESS_MALFORMED_XPS);
}

} // namespace ZolvyAccess
