#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ZolvyTest {

/// An entry as a ZIP container holds it.
struct StoredEntry {
    static constexpr std::uint16_t kStored = 0;
    static constexpr std::uint16_t kDeflated = 8;

    std::string name;
    std::string bytes;
    std::uint64_t size = 0;
    std::uint32_t crc = 0;
    std::uint16_t method = kStored;
};

StoredEntry storedEntry(std::string name, std::string_view data);
std::uint32_t crcOfZeros(std::uint64_t size);
/// `size` zero bytes, deflated in moments even when they are gigabytes.
StoredEntry deflatedZeros(std::string name, std::uint64_t size);

/// A ZIP container in which every entry has Zip64 fields and the directory has the Zip64 end records, laid out to start
/// at `start` in its file. It is made without the library, so that the library's reader can be tried on what others
/// write.
std::string makeZip64(const std::vector<StoredEntry>& entries, std::uint64_t start = 0);

} // namespace ZolvyTest
