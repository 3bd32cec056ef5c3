#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace ZPlatform {

/// An open file, unbuffered and not inherited by child processes. Paths are UTF-8. Failures are results, never
/// exceptions; a file that could not be opened tests false.
class File {
public:
    File() = default;
    File(File&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}
    File& operator=(File other) noexcept
    {
        std::swap(descriptor_, other.descriptor_);
        return *this;
    }
    ~File() { static_cast<void>(close()); }

    /// A folder cannot be opened.
    static File openForRead(const std::string& path);
    /// Creates or truncates the file.
    static File openForWrite(const std::string& path);
    /// Opens a file that exists for writing. Its bytes stay until they are written over. Creating none keeps a shared
    /// folder from refusing a file of another user that this one may write.
    static File openForOverwrite(const std::string& path);
    /// Opens the file for reading and writing, and creates it when there is none. A folder cannot be opened.
    static File openForUpdate(const std::string& path);

    enum class Access { Owner, Default };
    /// Creates the file for reading and writing; fails when anything, even a dangling link, has that name.
    static File createNew(const std::string& path, Access access);

    explicit operator bool() const { return descriptor_ >= 0; }

    /// The number of bytes read, which is below `size` only at the end of the file.
    [[nodiscard]] std::optional<size_t> read(void* data, size_t size);
    /// Writes all of the bytes, or fails.
    [[nodiscard]] bool write(const void* data, size_t size);
    [[nodiscard]] bool seek(uint64_t offset);
    [[nodiscard]] std::optional<uint64_t> size() const;
    /// Cuts the file off after `size` bytes.
    [[nodiscard]] bool truncate(uint64_t size);
    /// Whether `path` leads to this file.
    bool isFileAt(const std::string& path) const;

    /// Takes over the permissions, and the owner where that is allowed, of the file at `path`.
    [[nodiscard]] bool copyPermissionsFrom(const std::string& path);
    /// Returns once the bytes written are on the disk.
    [[nodiscard]] bool sync();
    /// Some file systems report a failed write only here.
    [[nodiscard]] bool close();

private:
    explicit File(int descriptor) : descriptor_(descriptor) {}
    File unlessFolder() &&;

    int descriptor_ = -1;
};

} // namespace ZPlatform
