/*
 * Splits an export's work budget into half that is free at once and half released in shares per
 * page, and clamps a page's part so that overspending yields 0.
 */
#include "pdf/writer/fallback/Allowance.h"

#include "common/Limits.h"

#include <algorithm>

namespace ZolvyPdf {

FallbackAllowance::FallbackAllowance(std::uint64_t packageBytes, std::size_t pageCount)
{
    const double half = ZCommon::Limits::kMaxExportFallbackWork * ZCommon::Limits::timeFactor(packageBytes) / 2;
    share_ = half / static_cast<double>(std::max<std::size_t>(pageCount, 1));
    free_ = half + share_;
}

double FallbackAllowance::forPage() const
{
    return std::clamp(free_, 0.0, ZCommon::Limits::kMaxPageFallbackWork);
}

} // namespace ZolvyPdf
