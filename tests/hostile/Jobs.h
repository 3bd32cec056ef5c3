#pragma once

#include "support/Host.h"

#include <cstdint>
#include <span>
#include <string>

namespace ZolvyTest {

/// Something that a host does with a package that it has just opened.
struct Job {
    const char* name;
    /// Returns the first error. Files go to `path`.
    int32_t (*run)(OwnedPackage& package, const std::string& path);
};

/// Those that work on a page take the first.
std::span<const Job> allJobs();

} // namespace ZolvyTest
