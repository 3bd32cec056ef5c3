#pragma once

#include "common/Exception.h"

#include <csetjmp>
#include <new>

namespace ZolvyAccess {

/// Turns the fatal errors of libpng and libjpeg, whose handlers must not return, into exceptions. The handler jumps
/// back over the library's frames, and the exception starts from there.
class LibraryCall {
public:
    explicit LibraryCall(ZOError code) : code_(code) {}
    LibraryCall(const LibraryCall&) = delete;
    LibraryCall& operator=(const LibraryCall&) = delete;

    /// A jump skips destructors, so `calls` must hold no object that has one.
    template <class Calls>
    void run(Calls calls)
    {
        if (setjmp(landing_))
            throw ZAException(code_);
        calls();
    }

    /// For the library's callbacks: ends the current run with the error.
    [[noreturn]] void fail() { std::longjmp(landing_, 1); }

    /// For the library's callbacks: does work that may run out of memory.
    template <class Work>
    void allocating(Work work)
    {
        try {
            return work();
        } catch (const std::bad_alloc&) {
            code_ = ERR_OUT_OF_MEMORY;
        }
        fail();
    }

private:
    ZOError code_;
    std::jmp_buf landing_;
};

} // namespace ZolvyAccess
