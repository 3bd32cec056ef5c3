#include "Harness.h"

#include "Operations.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <cairo.h>
#include <unistd.h>

using namespace ZolvyFuzz;

namespace {

ssize_t reportPrinting(void*, const char* text, size_t length)
{
    dprintf(STDERR_FILENO, "finding: something was printed: %.*s\n", static_cast<int>(length), text);
    std::abort();
}

/// libFuzzer and the sanitizers have their own ways to the terminal, so only the code under test meets the trap.
class PrintingTrap {
public:
    PrintingTrap()
    {
        static FILE* const trap = [] {
            FILE* const file = fopencookie(nullptr, "w", {.write = reportPrinting});
            std::setvbuf(file, nullptr, _IONBF, 0);
            return file;
        }();
        stdout = stderr = trap;
    }
    PrintingTrap(const PrintingTrap&) = delete;
    ~PrintingTrap()
    {
        stdout = output_;
        stderr = errors_;
    }

private:
    FILE* output_ = stdout;
    FILE* errors_ = stderr;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const ZolvyTest::ScratchFolder scratch;
    const PrintingTrap trap;
    fuzz({reinterpret_cast<const char*>(data), size}, scratch);
    require(scratch.list().empty(), "no temporary file stays behind");
    // What stayed in cairo's caches would look like a leak, and would make a run depend on those before it.
    cairo_debug_reset_static_data();
    return 0;
}
