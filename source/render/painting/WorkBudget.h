#pragma once

#include <cstdint>

namespace ZolvyAccess {

/// Bounds the time and memory that drawing may take. No limit on a single thing could: brushes that use each other
/// multiply. Work is counted, not timed, so a document fails everywhere or nowhere; a unit is about a nanosecond.
class WorkBudget {
public:
    /// A larger package, or an output larger than a screen, is allowed more.
    WorkBudget(std::uint64_t packageBytes, double outputPixels);

    /// ERR_ACCESS_MALFORMED_XPS when the budget is used up.
    void spend(double work)
    {
        remainingWork_ -= work;
        if (!(remainingWork_ >= 0))
            exhaust();
    }

    double remaining() const { return remainingWork_; }

    /// Accounts for the pixels of a group or tile while it lives; ERR_OUT_OF_MEMORY when too many are alive.
    void holdPixels(double count);
    void releasePixels(double count) { remainingPixels_ += count; }

private:
    [[noreturn]] static void exhaust();

    double remainingWork_;
    double remainingPixels_;
};

} // namespace ZolvyAccess
