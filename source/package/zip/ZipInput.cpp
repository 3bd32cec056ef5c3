/*
 * Serves the bytes of a ZIP container at any offset, from a string or from an open file. A read
 * that crosses the end returns what is there, and one beyond it returns nothing. For files, a read
 * that falls outside a small window refills it, while larger reads go straight to the file. Before
 * the file is written over, keepApartFrom can swap it for a temporary copy, and reading goes on as
 * before.
 */
#include "package/zip/ZipInput.h"

#include "common/Exception.h"
#include "common/TemporaryFile.h"
#include "platform/File.h"
#include "platform/FileSystem.h"

#include <algorithm>
#include <vector>

namespace ZolvyAccess {
namespace {

/// Copies what `bytes` holds from `offset` on.
std::size_t copyFrom(std::string_view bytes, std::uint64_t offset, std::span<std::uint8_t> buffer)
{
    // string_view::copy throws for an offset beyond the end, and the callers are noexcept.
    if (offset >= bytes.size())
        return 0;
    return bytes.copy(reinterpret_cast<char*>(buffer.data()), buffer.size(), static_cast<std::size_t>(offset));
}

class MemoryInput final : public ZipInput {
public:
    explicit MemoryInput(std::string bytes) : bytes_(std::move(bytes)) {}

    std::uint64_t getSize() const noexcept override { return bytes_.size(); }

    std::size_t readAt(std::uint64_t offset, std::span<std::uint8_t> buffer) noexcept override
    {
        return copyFrom(bytes_, offset, buffer);
    }

private:
    std::string bytes_;
};

class FileInput final : public ZipInput {
public:
    explicit FileInput(const std::string& path) : file_(ZPlatform::File::openForRead(path))
    {
        if (!file_)
            throw ZAException(ERR_FILE_CANNOT_READ);
        size_ = file_.size().value_or(0);
    }

    std::uint64_t getSize() const noexcept override { return size_; }

    // minizip reads headers a byte at a time, so small reads come out of a window.
    std::size_t readAt(std::uint64_t offset, std::span<std::uint8_t> buffer) noexcept override
    {
        if (buffer.size() > sizeof window_)
            return readFile(offset, buffer.data(), buffer.size());
        // With a full window from 0, a read of 4 bytes at 4094 would end at 4098, past 4096, so
        // the window is filled anew from 4094. After a failed read its size is 0, and nothing is
        // copied.
        if (offset < windowStart_ || offset - windowStart_ + buffer.size() > windowSize_) {
            windowStart_ = offset;
            windowSize_ = readFile(offset, window_, sizeof window_);
        }
        return copyFrom({window_, windowSize_}, offset - windowStart_, buffer);
    }

    void keepApartFrom(const std::string& path) override
    {
        if (!file_.isFileAt(path))
            return;
        // file_ is replaced only once the copy is complete, so a failure leaves the old one in
        // use. The window stays valid, as the copy has the same bytes.
        ZCommon::ZTemporaryFile copy(ZPlatform::temporaryFolder(), ZPlatform::File::Access::Owner);
        std::vector<char> block(1 << 20);
        for (std::uint64_t offset = 0; offset < size_;) {
            const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(block.size(), size_ - offset));
            if (readFile(offset, block.data(), wanted) != wanted)
                throw ZAException(ERR_FILE_CANNOT_READ);
            if (!copy.getFile().write(block.data(), wanted))
                throw ZAException(ERR_FILE_CANNOT_WRITE);
            offset += wanted;
        }
        // The copy's name goes with `copy`; its bytes stay while the file is open.
        file_ = std::move(copy.getFile());
    }

private:
    std::size_t readFile(std::uint64_t offset, void* data, std::size_t size)
    {
        // A failed seek or read counts as no bytes, which callers see as a short read.
        return file_.seek(offset) ? file_.read(data, size).value_or(0) : 0;
    }

    ZPlatform::File file_;
    std::uint64_t size_ = 0;
    char window_[4096] = {};
    std::uint64_t windowStart_ = 0;
    std::size_t windowSize_ = 0;
};

} // namespace

std::unique_ptr<ZipInput> ZipInput::fromMemory(std::string bytes)
{
    return std::make_unique<MemoryInput>(std::move(bytes));
}

std::unique_ptr<ZipInput> ZipInput::fromFile(const std::string& path)
{
    return std::make_unique<FileInput>(path);
}

} // namespace ZolvyAccess
