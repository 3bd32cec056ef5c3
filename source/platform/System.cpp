/*
 * Thin wrappers around the system's process id, clocks and sleep.
 */
#include "platform/System.h"

#include <ctime>
#include <thread>
#include <unistd.h>

namespace ZPlatform {

uint32_t processId()
{
    return static_cast<uint32_t>(::getpid());
}

int64_t secondsSinceEpoch()
{
    return std::time(nullptr);
}

std::chrono::nanoseconds threadTime()
{
    // Starts at zero, which is the result should the clock fail. This clock stands still while the
    // thread sleeps or waits.
    timespec time{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}

void sleep(std::chrono::milliseconds duration)
{
    std::this_thread::sleep_for(duration);
}

} // namespace ZPlatform
