#pragma once

#include "platform/File.h"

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

/// A file on disk for libtiff, reached through the platform layer. libtiff's own files report no failure to close, so
/// this one keeps every failure until `close`.
class TiffDiskFile {
public:
    explicit TiffDiskFile(ZPlatform::File file) : file_(std::move(file)) {}

    /// Null when the file could not be opened or libtiff refuses. The TIFF must be closed before the file.
    TiffPtr open(const char* mode);
    /// False when the file could not be opened, read, written or closed.
    [[nodiscard]] bool close();

private:
    static tmsize_t onRead(thandle_t file, void* target, tmsize_t size);
    static tmsize_t onWrite(thandle_t file, void* source, tmsize_t size);
    static toff_t onSeek(thandle_t file, toff_t offset, int whence);
    static toff_t onSize(thandle_t file);

    ZPlatform::File file_;
    toff_t position_ = 0;
    bool failed_ = false;
};

} // namespace ZolvyAccess
