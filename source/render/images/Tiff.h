#pragma once

#include "platform/File.h"

#include <tiffio.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ZolvyAccess {

struct TiffCloser {
    void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};

/// An open TIFF that prints nothing. Its handlers are its own: the process-wide ones belong to the host.
using TiffPtr = std::unique_ptr<TIFF, TiffCloser>;

/// A file for libtiff, reached through callbacks of ours. It must outlive the TIFF opened on it.
class TiffFile {
public:
    virtual ~TiffFile() = default;

    /// Null when libtiff refuses.
    TiffPtr open(const char* mode);

protected:
    /// The number of bytes read, which is below `size` only at the end; nothing when reading fails.
    virtual std::optional<size_t> read(size_t offset, void* target, size_t size) noexcept = 0;
    /// Writes all of the bytes or none. The offset may lie beyond the end.
    virtual bool write(size_t /*offset*/, std::string_view) noexcept { return false; }
    virtual size_t size() noexcept = 0;

private:
    static tmsize_t onRead(thandle_t file, void* target, tmsize_t size);
    static tmsize_t onWrite(thandle_t file, void* source, tmsize_t size);
    static toff_t onSeek(thandle_t file, toff_t offset, int whence);
    static toff_t onSize(thandle_t file);

    toff_t position_ = 0;
};

/// Bytes in memory for libtiff to take as a file.
class TiffMemoryFile : public TiffFile {
protected:
    virtual std::string_view bytes() const noexcept = 0;

private:
    std::optional<size_t> read(size_t offset, void* target, size_t size) noexcept final;
    size_t size() noexcept final { return bytes().size(); }
};

/// A file on disk, reached through the platform layer. libtiff's own files report no failure to close, so this one
/// keeps every failure until `close`.
class TiffDiskFile final : public TiffFile {
public:
    explicit TiffDiskFile(ZPlatform::File file) : file_(std::move(file)), failed_(!file_) {}

    /// False when the file could not be opened, read, written or closed. The TIFF must be closed first.
    [[nodiscard]] bool close();

private:
    std::optional<size_t> read(size_t offset, void* target, size_t size) noexcept override;
    bool write(size_t offset, std::string_view bytes) noexcept override;
    size_t size() noexcept override;

    ZPlatform::File file_;
    bool failed_;
};

} // namespace ZolvyAccess
