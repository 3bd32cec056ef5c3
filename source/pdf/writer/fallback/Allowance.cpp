#include "pdf/writer/fallback/Allowance.h"

#include "common/Limits.h"

#include <algorithm>

namespace ZolvyPdf {

FallbackAllowance::FallbackAllowance(std::uint64_t packageBytes, std::size_t pageCount)
{
    const double megabytes = std::max(1.0, static_cast<double>(packageBytes) / (1 << 20));
    const double half = ZCommon::Limits::kMaxExportFallbackWork * megabytes / 2;
    share_ = half / static_cast<double>(std::max<std::size_t>(pageCount, 1));
    free_ = half + share_;
}

double FallbackAllowance::forPage() const
{
    return std::clamp(free_, 0.0, ZCommon::Limits::kMaxPageFallbackWork);
}

} // namespace ZolvyPdf
