#pragma once

// This test program has its own operator new, which is where all of the library's own memory comes from.

#include <cstddef>

namespace ZolvyTest {

/// The blocks that operator new has handed out and that are not yet deleted.
std::ptrdiff_t liveAllocations();

/// While it lives, one allocation fails: the n-th, counted from 0. A lasting shortage fails all after it too.
class MemoryShortage {
public:
    enum class Kind { Passing, Lasting };

    MemoryShortage(std::size_t n, Kind kind);
    MemoryShortage(const MemoryShortage&) = delete;
    MemoryShortage& operator=(const MemoryShortage&) = delete;
    ~MemoryShortage();

    bool hasStruck() const { return asked_ > n_; }
    /// For operator new.
    bool refusesNext();

private:
    std::size_t n_;
    Kind kind_;
    std::size_t asked_ = 0;
};

} // namespace ZolvyTest
