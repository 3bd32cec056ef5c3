#pragma once

#include <cstddef>
#include <cstdint>

namespace ZolvyAccess {

/// Entries are copied, inflated and deflated in blocks of this size.
inline constexpr std::size_t kZipBlockSize = 65'536;
/// In a 32-bit field this value says that the real one is in a Zip64 record.
inline constexpr std::uint32_t kZip64Placeholder = 0xFFFF'FFFF;

/// What a ZIP container says about an entry's data. The defaults are those of an entry that the library makes.
struct ZipEntryInfo {
    static constexpr std::uint16_t kStored = 0;
    static constexpr std::uint16_t kDeflated = 8;

    std::uint64_t size = 0;
    std::uint64_t compressedSize = 0;
    std::uint32_t crc = 0;
    std::uint16_t method = kDeflated;
    std::uint16_t flags = 0;
    std::uint32_t dosDate = 0x0020'0000;
    std::uint16_t versionMadeBy = 0;
    std::uint16_t internalAttributes = 0;
    std::uint32_t externalAttributes = 0;
};

} // namespace ZolvyAccess
