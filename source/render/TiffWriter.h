#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace ZolvyAccess {

/// One page of a TIFF file, written as a single strip.
struct TiffPage {
    const void* pixels = nullptr; ///< red, green and blue bytes, top row first, no gap between rows
    uint32_t width = 0;
    uint32_t height = 0;
    double resolution = 96;         ///< dots per inch
    bool compressed = true;         ///< with LZW
    bool statesRowsPerStrip = true; ///< the field is optional for a single strip
};

/// Makes the file anew through a ZFileOutputStream. A failure is ERR_FILE_CANNOT_WRITE.
void writeTiffFile(const std::string& path, const TiffPage& page);

/// Adds a page; a missing or empty file becomes a new TIFF. A failure is ERR_FILE_CANNOT_WRITE.
void appendTiffFile(const std::string& path, const TiffPage& page);

/// Adds a page to the TIFF of `size` bytes (0 for none) at the buffer's start, and returns the new size. When the page
/// does not fit or cannot be written, the TIFF stays as it was and `size` comes back.
size_t appendTiffToMemory(std::span<uint8_t> buffer, size_t size, const TiffPage& page);

} // namespace ZolvyAccess
