#pragma once

#include <cstddef>
#include <cstdint>

namespace ZolvyAccess {

/// Turns opaque 0xAARRGGBB words into `width` pixels of red, green and blue bytes. With a factor of 2 the words are two
/// rows of twice that width, `stride` words apart, and each pixel is the average of a block of four, rounded down.
void copyRowToRgb(const uint32_t* words, size_t stride, int factor, uint8_t* rgb, size_t width);

} // namespace ZolvyAccess
