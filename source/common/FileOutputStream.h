#pragma once

#include "common/OutputStream.h"
#include "common/TemporaryFile.h"

#include <cstdint>
#include <optional>

namespace ZCommon {

/// Writes a file so that it is either whole or as it was. The bytes go to a file beside the target, which takes the
/// target's place and permissions at `commit`; without a commit they vanish. A symbolic link is followed, and a target
/// that is no regular file (a device, a pipe) is written directly. Every failure is ERR_FILE_CANNOT_WRITE.
class ZFileOutputStream final : public ZOutputStream {
public:
    explicit ZFileOutputStream(const std::string& path);

    void write(const void* data, size_t length) override;

    /// Moves the place of the next write, for formats that patch their headers. A pipe cannot.
    void seek(uint64_t offset);
    uint64_t tell() const { return flushedUpTo_ + pending_.size(); }

    void commit();

private:
    ZPlatform::File& file() { return draft_ ? draft_->getFile() : direct_; }
    void createDraft();
    void writeThrough(std::string_view bytes);
    void flush();

    std::string target_;
    bool replacesFile_ = false;
    std::optional<ZTemporaryFile> draft_;
    ZPlatform::File direct_;
    std::string pending_;
    uint64_t flushedUpTo_ = 0;
};

} // namespace ZCommon
