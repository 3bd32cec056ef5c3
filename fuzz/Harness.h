#pragma once

// What all targets share. Beside a crash, a sanitizer's report, a hang and too much memory, it is a finding when an
// exception other than the library's own escapes, when anything is printed, and when a temporary file stays behind.

#include "support/Files.h"

#include <string_view>

namespace ZolvyFuzz {

/// Each target defines this. The folder is also the temporary folder, and must be left empty.
void fuzz(std::string_view input, const ZolvyTest::ScratchFolder& scratch);

} // namespace ZolvyFuzz
