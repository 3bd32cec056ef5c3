#pragma once

#include <zolvy/pdf_writer.h>

namespace ZolvyPdf {

inline constexpr int kNoStandard14Code = -1;

/// A character's byte in the encoding of a standard font, or kNoStandard14Code.
int standard14Code(Base14FontKind kind, char32_t character);

} // namespace ZolvyPdf
