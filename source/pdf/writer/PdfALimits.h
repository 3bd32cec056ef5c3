#pragma once

#include <cstddef>

// PDF/A-1 makes rules of what the first readers of PDF 1.4 could hold.

namespace ZolvyPdf::PdfALimits {

inline constexpr double kLargestReal = 32767;
inline constexpr std::size_t kMaxNameLength = 127;
inline constexpr std::size_t kMaxArrayLength = 8191;
inline constexpr std::size_t kMaxDictionaryEntries = 4095;

} // namespace ZolvyPdf::PdfALimits
