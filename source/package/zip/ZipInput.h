#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace ZolvyAccess {

/// The bytes of a container, in memory or in a file.
class ZipInput {
public:
    static std::unique_ptr<ZipInput> fromMemory(std::string bytes);
    /// The file stays open, so it can still be read after a save has replaced it.
    static std::unique_ptr<ZipInput> fromFile(const std::string& path);

    virtual ~ZipInput() = default;

    virtual std::uint64_t getSize() const noexcept = 0;
    /// Returns the number of bytes read: fewer than asked for at the end, or on a failure.
    virtual std::size_t readAt(std::uint64_t offset, std::span<std::uint8_t> buffer) noexcept = 0;

    /// Reads on from a copy in the temporary folder when the container is the file at `path`, which is about to be
    /// written over in place. Fails as a temporary file does, or with ERR_FILE_CANNOT_WRITE when the copy cannot be
    /// written.
    virtual void keepApartFrom(const std::string&) {}
};

} // namespace ZolvyAccess
