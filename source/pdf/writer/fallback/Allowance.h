#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>

namespace ZolvyPdf {

/// The work that a document's fallback images may still take; a unit is about a nanosecond.
class FallbackAllowance {
public:
    /// Each page is limited, their number is not.
    FallbackAllowance() = default;
    /// For the export of a package. Half is kept back in equal shares, so that early pages cannot starve later ones.
    FallbackAllowance(std::uint64_t packageBytes, std::size_t pageCount);

    /// What the page in progress may take.
    double forPage() const;
    void spend(double work) { free_ -= work; }
    void endPage() { free_ += share_; }

private:
    double share_ = 0;
    double free_ = std::numeric_limits<double>::infinity();
};

} // namespace ZolvyPdf
