#pragma once

#include <functional>
#include <string>

namespace ZolvyBench {

struct Cost {
    double seconds;
    double peakMiB;
};

/// Runs the job a few times, each in a new process so that no cache and no memory carries over. The least time counts.
Cost measure(const std::function<void()>& job);

/// The same for `unzip -tq`: what it costs only to inflate the file.
Cost measureInflating(const std::string& path);

} // namespace ZolvyBench
