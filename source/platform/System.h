#pragma once

#include <chrono>
#include <cstdint>

namespace ZPlatform {

uint32_t processId();

/// Whole seconds since 1970.
int64_t secondsSinceEpoch();

/// The processor time that this thread has used.
std::chrono::nanoseconds threadTime();

void sleep(std::chrono::milliseconds duration);

} // namespace ZPlatform
