/*
 * Replaces the global operator new and delete with malloc and free, so that tests can count live
 * blocks and make a chosen allocation fail. Each request passes through allocate(), which asks the
 * current MemoryShortage, if there is one, whether to refuse it.
 */
#include "hostile/Allocations.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace ZolvyTest {
namespace {

// Holds one shortage at a time: a second would replace the first, and the end of either clears the
// pointer.
MemoryShortage* shortage = nullptr;
std::atomic<std::ptrdiff_t> live = 0;

void* allocate(std::size_t size) noexcept
{
    // malloc(0) may return null, which would look like a failure, so an empty request takes one
    // byte.
    void* const block = shortage && shortage->refusesNext() ? nullptr : std::malloc(size ? size : 1);
    live += block != nullptr;
    return block;
}

void* allocateOrThrow(std::size_t size)
{
    void* const block = allocate(size);
    return block ? block : throw std::bad_alloc();
}

void release(void* block) noexcept
{
    // Deleting null is allowed and must not lower the count.
    live -= block != nullptr;
    std::free(block);
}

} // namespace

std::ptrdiff_t liveAllocations()
{
    return live;
}

MemoryShortage::MemoryShortage(std::size_t n, Kind kind) : n_(n), kind_(kind)
{
    shortage = this;
}

MemoryShortage::~MemoryShortage()
{
    shortage = nullptr;
}

bool MemoryShortage::refusesNext()
{
    // With n = 2, requests 0 and 1 succeed. A passing shortage refuses only request 2, a lasting
    // one also 3, 4 and so on.
    const std::size_t number = asked_++;
    return kind_ == Kind::Lasting ? number >= n_ : number == n_;
}

} // namespace ZolvyTest

// Every form is replaced, since AddressSanitizer has its own of each.
// clang-format off
void* operator new(std::size_t size) { return ZolvyTest::allocateOrThrow(size); }
void* operator new[](std::size_t size) { return ZolvyTest::allocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return ZolvyTest::allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return ZolvyTest::allocate(size); }
void operator delete(void* block) noexcept { ZolvyTest::release(block); }
void operator delete[](void* block) noexcept { ZolvyTest::release(block); }
void operator delete(void* block, std::size_t) noexcept { ZolvyTest::release(block); }
void operator delete[](void* block, std::size_t) noexcept { ZolvyTest::release(block); }
// clang-format on
