/*
 * Runs a job in a forked child and takes its time and peak memory from the parent's side. A
 * failure crosses back only as an exit status: the child prints the message itself, and the parent
 * throws a general one.
 */
#include "Measure.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ZolvyBench {
namespace {

constexpr int kRuns = 5;

[[noreturn]] void runAndExit(const std::function<void()>& job)
{
    try {
        job();
        ::_exit(0);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s\n", failure.what());
        ::_exit(1);
    }
}

Cost measureOnce(const std::function<void()>& job)
{
    // Unflushed text would be copied into the child, where freopen would write it out a second
    // time.
    std::fflush(stdout);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0)
        runAndExit(job);

    int status = 0;
    rusage usage{};
    if (child < 0 || ::wait4(child, &status, 0, &usage) != child || status != 0)
        throw std::runtime_error(WIFSIGNALED(status) ? "a job crashed" : "a job failed");
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    // Linux gives ru_maxrss in KiB, so 51200 becomes 50 MiB.
    return {elapsed.count(), static_cast<double>(usage.ru_maxrss) / 1024};
}

} // namespace

Cost measure(const std::function<void()>& job)
{
    Cost result{HUGE_VAL, 0};
    for (int run = 0; run < kRuns; ++run) {
        const Cost cost = measureOnce(job);
        result = {std::min(result.seconds, cost.seconds), std::max(result.peakMiB, cost.peakMiB)};
    }
    return result;
}

Cost measureInflating(const std::string& path)
{
    return measure([&] {
        // A successful exec never returns, so the throw is reached only if the redirection or the
        // exec failed.
        if (std::freopen("/dev/null", "w", stdout))
            ::execlp("unzip", "unzip", "-tq", path.c_str(), nullptr);
        throw std::runtime_error("cannot run unzip");
    });
}

} // namespace ZolvyBench
