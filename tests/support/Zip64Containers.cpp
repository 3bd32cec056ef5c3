/*
 * Builds ZIP containers byte by byte for tests. storedEntry and deflatedZeros each yield an entry
 * that pairs its packed bytes with the size and CRC of the unpacked data, and makeZip64 writes
 * headers around those bytes without checking one against the other. Gigabytes of zeros stay
 * cheap, since the CRC and the deflated form of one mebibyte are reused for the rest.
 */
#include "support/Zip64Containers.h"

#define ZLIB_CONST
#include <zlib.h>

#include <stdexcept>

namespace ZolvyTest {
namespace {

constexpr std::uint32_t kPlaceholder = 0xFFFF'FFFF;
constexpr std::uint16_t kZip64Version = 45;
constexpr std::uint32_t kDosDate = 0x0021'0000;
constexpr std::size_t kChunk = 1 << 20;

// Writes the low `size` bytes of the value, lowest first as ZIP stores numbers, so 45 in two bytes
// becomes 0x2D 0x00. Higher bytes are dropped.
void append(std::string& bytes, std::uint64_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes += static_cast<char>(value >> 8 * i);
}

/// Deflates `length` zero bytes and then flushes as `flush` says.
std::string deflateZeros(z_stream& stream, std::size_t length, int flush)
{
    const std::string zeros(length, '\0');
    std::string deflated;
    stream.next_in = reinterpret_cast<const Bytef*>(zeros.data());
    stream.avail_in = static_cast<uInt>(zeros.size());
    // A completely filled block may mean that output is still pending, so deflate runs again until
    // it leaves room. With no input, Z_FINISH still writes the closing block.
    do {
        char block[16'384];
        stream.next_out = reinterpret_cast<Bytef*>(block);
        stream.avail_out = sizeof block;
        deflate(&stream, flush);
        deflated.append(block, sizeof block - stream.avail_out);
    } while (stream.avail_out == 0);
    return deflated;
}

} // namespace

StoredEntry storedEntry(std::string name, std::string_view data)
{
    return {.name = std::move(name),
            .bytes = std::string(data),
            .size = data.size(),
            .crc = static_cast<std::uint32_t>(
                crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())))};
}

std::uint32_t crcOfZeros(std::uint64_t size)
{
    const std::string zeros(kChunk, '\0');
    const auto bytes = reinterpret_cast<const Bytef*>(zeros.data());
    const uLong chunkCrc = crc32(0, bytes, kChunk);
    uLong crc = 0;
    // For 2.5 MiB this combines the mebibyte's CRC twice, then the last line runs the remaining
    // 524288 zeros through crc32.
    for (std::uint64_t chunk = 0; chunk < size / kChunk; ++chunk)
        crc = crc32_combine(crc, chunkCrc, kChunk);
    return static_cast<std::uint32_t>(crc32(crc, bytes, static_cast<uInt>(size % kChunk)));
}

StoredEntry deflatedZeros(std::string name, std::uint64_t size)
{
    // After a full flush deflate starts afresh, so each further mebibyte deflates to the bytes of the one before.
    z_stream stream{};
    // Negative window bits give raw deflate data without the zlib header and trailer, which is
    // what a ZIP entry holds.
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflate cannot start");

    StoredEntry entry{.name = std::move(name), .size = size, .crc = crcOfZeros(size), .method = StoredEntry::kDeflated};
    std::string repeated;
    for (std::uint64_t chunk = 0; chunk < size / kChunk; ++chunk) {
        // Only the first two mebibytes go through the stream. For 3 MiB and 5 bytes the third
        // repeats the second's bytes, and the last 5 are deflated with the finish.
        if (chunk < 2)
            repeated = deflateZeros(stream, kChunk, Z_FULL_FLUSH);
        entry.bytes += repeated;
    }
    entry.bytes += deflateZeros(stream, size % kChunk, Z_FINISH);
    deflateEnd(&stream);
    return entry;
}

std::string makeZip64(const std::vector<StoredEntry>& entries, std::uint64_t start)
{
    std::string zip;
    std::string directory;
    for (const StoredEntry& entry : entries) {
        // Taken before the header is appended, because the directory must point at the entry's
        // local header.
        const std::uint64_t offset = start + zip.size();
        for (std::string* record : {&zip, &directory}) {
            const bool isHeader = record == &zip;
            append(*record, isHeader ? 0x0403'4B50 : 0x0201'4B50, 4);
            if (!isHeader)
                append(*record, kZip64Version, 2); // made by
            append(*record, kZip64Version, 2);
            append(*record, 0, 2); // flags
            append(*record, entry.method, 2);
            append(*record, kDosDate, 4);
            append(*record, entry.crc, 4);
            append(*record, kPlaceholder, 4);
            append(*record, kPlaceholder, 4);
            append(*record, entry.name.size(), 2);
            // The Zip64 extra field takes 4 bytes for its id and length, plus 16 for two sizes or
            // 24 with the offset.
            append(*record, isHeader ? 20 : 28, 2);
            if (!isHeader) {
                append(*record, 0, 2); // comment
                append(*record, 0, 2); // disk
                append(*record, 0, 2); // internal attributes
                append(*record, 0, 4); // external attributes
                append(*record, kPlaceholder, 4);
            }
            *record += entry.name;
            append(*record, 1, 2);
            append(*record, isHeader ? 16 : 24, 2);
            // The unpacked size comes first here.
            append(*record, entry.size, 8);
            append(*record, entry.bytes.size(), 8);
            if (!isHeader)
                append(*record, offset, 8);
        }
        zip += entry.bytes;
    }

    const std::uint64_t directoryOffset = start + zip.size();
    zip += directory;
    const std::uint64_t zip64End = start + zip.size();
    append(zip, 0x0606'4B50, 4);
    // Counts the bytes of this record after this field: 2 + 2 + 8 + 8 + 8 + 8 + 8.
    append(zip, 44, 8);
    append(zip, kZip64Version, 2);
    append(zip, kZip64Version, 2);
    append(zip, 0, 8); // disks
    append(zip, entries.size(), 8);
    append(zip, entries.size(), 8);
    append(zip, directory.size(), 8);
    append(zip, directoryOffset, 8);
    append(zip, 0x0706'4B50, 4);
    append(zip, 0, 4);
    // The locator leads a reader from the end of the file back to the Zip64 end record.
    append(zip, zip64End, 8);
    append(zip, 1, 4);
    append(zip, 0x0605'4B50, 4);
    append(zip, 0, 4); // disks
    append(zip, 0xFFFF, 2);
    append(zip, 0xFFFF, 2);
    append(zip, kPlaceholder, 4);
    append(zip, kPlaceholder, 4);
    append(zip, 0, 2); // comment
    return zip;
}

} // namespace ZolvyTest
