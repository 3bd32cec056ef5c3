#pragma once

#include <tiffio.h>

#include <cstddef>
#include <memory>
#include <string>

namespace ZolvyAccess {

struct TiffCloser {
    void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};

/// An open TIFF that prints nothing. Its handlers are its own: the process-wide ones belong to the host.
using TiffPtr = std::unique_ptr<TIFF, TiffCloser>;

/// Bytes in memory for libtiff to take as a file. It must outlive the TIFF opened on it.
class TiffMemoryFile {
public:
    virtual ~TiffMemoryFile() = default;

    /// Null when libtiff refuses.
    TiffPtr open(const char* mode);

protected:
    virtual std::string_view bytes() const noexcept = 0;

    /// Writes all of the bytes or none. The offset may lie beyond the end.
    virtual bool write(size_t /*offset*/, std::string_view) noexcept { return false; }

private:
    static tmsize_t onRead(thandle_t file, void* target, tmsize_t size);
    static tmsize_t onWrite(thandle_t file, void* source, tmsize_t size);
    static toff_t onSeek(thandle_t file, toff_t offset, int whence);
    static toff_t onSize(thandle_t file);

    toff_t position_ = 0;
};

/// Null when libtiff refuses.
TiffPtr openTiffFile(const std::string& path, const char* mode);

} // namespace ZolvyAccess
