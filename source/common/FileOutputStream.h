#pragma once

#include "common/OutputStream.h"
#include "common/TemporaryFile.h"

#include <cstdint>
#include <optional>

namespace ZCommon {

/// Writes a file so that it is either whole or as it was. The bytes go to a draft beside the target, which takes the
/// target's place and permissions at `commit`; without a commit they vanish. A symbolic link is followed.
///
/// Where no draft can take the target's place, the target itself is written, and a failure leaves it damaged: a target
/// that is no regular file (a device, a pipe), a file that its folder keeps from being replaced (the folder takes no
/// new file, or it is shared and the file is another user's), and a file with other names (hard links), which would
/// keep the old bytes. Such a file keeps its bytes until they are written over and ends where the new ones end. Every
/// failure is ERR_FILE_CANNOT_WRITE.
class ZFileOutputStream final : public ZOutputStream {
public:
    explicit ZFileOutputStream(const std::string& path);

    void write(const void* data, size_t length) override;

    /// Moves the place of the next write, for formats that patch their headers. A pipe cannot.
    void seek(uint64_t offset);
    uint64_t tell() const { return flushedUpTo_ + pending_.size(); }

    /// Whether the bytes go straight into the target, whose old bytes must then be read from elsewhere.
    bool writesInPlace() const { return !draft_; }

    void commit();

private:
    ZPlatform::File& file() { return draft_ ? draft_->getFile() : direct_; }
    void openDirect(ZPlatform::File file);
    void createDraft();
    void writeThrough(std::string_view bytes);
    void flush();

    std::string target_;
    bool replacesFile_ = false;
    std::optional<ZTemporaryFile> draft_;
    ZPlatform::File direct_;
    /// Of a regular file written in place, where the new bytes end and the old ones are cut off.
    std::optional<uint64_t> end_;
    std::string pending_;
    uint64_t flushedUpTo_ = 0;
};

} // namespace ZCommon
