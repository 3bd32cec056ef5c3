#pragma once

#include "common/OutputStream.h"
#include "package/zip/ZipEntry.h"
#include "package/zip/ZipInput.h"

#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace ZolvyAccess {

struct ZipEntry {
    std::string name;
    ZipEntryInfo info;
    std::uint64_t directoryPosition = 0;
    /// False when the container cannot hold what the sizes claim.
    bool plausible = true;
    /// True when a size or the header's offset is too large for its field. minizip then cannot read the entry, so the
    /// reader reads it itself, from the header at `headerPosition`.
    bool zip64 = false;
    std::uint64_t headerPosition = 0;
};

/// Reads a ZIP container, which stays open. Data that cannot be inflated is ERR_ZIP_CANNOT_READ; data that does not
/// have the declared size or checksum is ERR_ZIP_CORRUPT_READ.
class ZipReader {
public:
    explicit ZipReader(std::unique_ptr<ZipInput> input);
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    std::uint64_t getContainerSize() const { return input_->getSize(); }

    /// The entries in the directory's order, as far as it can be read.
    std::vector<ZipEntry> listEntries();

    /// Inflates straight into `buffer`, which is no longer than the entry. Only a whole entry can be checked.
    void read(const ZipEntry& entry, std::span<std::uint8_t> buffer);
    void stream(const ZipEntry& entry, ZCommon::ZOutputStream& out);
    /// Checks the entry and writes its data as it lies in the container.
    void streamCompressed(const ZipEntry& entry, ZCommon::ZOutputStream& out);

private:
    class OpenEntry;
    class MinizipEntry;
    class Zip64Entry;
    struct Callbacks;
    struct Closer {
        void operator()(void* handle) const;
    };

    std::size_t readPatched(std::span<std::uint8_t> buffer) noexcept;
    /// False when a size is a placeholder that no Zip64 field resolves.
    bool resolveZip64Fields(ZipEntry& entry, std::size_t nameLength, std::size_t extraLength);
    std::unique_ptr<OpenEntry> open(const ZipEntry& entry, bool compressed);
    void pump(const ZipEntry& entry, bool compressed, ZCommon::ZOutputStream* out);

    std::unique_ptr<ZipInput> input_;
    std::uint64_t position_ = 0;
    /// 32-bit values that minizip is shown in place of the container's, by offset.
    std::map<std::uint64_t, std::uint32_t> patches_;
    std::vector<std::uint8_t> block_;
    std::unique_ptr<void, Closer> handle_;
};

} // namespace ZolvyAccess
