#pragma once

// What one document may ask of the library. Each limit answers an input that was seen to exhaust time or memory, and
// lies far above what real documents need. The README lists them.

#include <cstddef>
#include <cstdint>

namespace ZCommon::Limits {

} // namespace ZCommon::Limits
