/*
 * Lists the entries of a ZIP container and reads their data, plain or still compressed. minizip
 * parses the container and gets its bytes through callbacks, which lay corrected directory fields
 * over what the ZipInput returns. listEntries has to come first, as it collects those corrections
 * and marks the entries whose sizes are believable; open refuses the others. An entry is then
 * opened through minizip or, if one of its values is too large for a 32-bit field, read directly,
 * and finish checks it after its last block.
 */
#include "package/zip/ZipReader.h"

#include "common/Exception.h"
#include "package/zip/ZipLayout.h"

#include <unzip.h>
#include <zlib.h>

#include <algorithm>
#include <array>

namespace ZolvyAccess {
namespace {

using namespace ZipLayout;

constexpr std::uint16_t kEncryptedFlag = 1;

/// No deflate stream expands further.
constexpr std::uint64_t kMaxDeflateRatio = 1032;

// Goes from the last byte to the first, so the bytes 50 4B 03 04 give 0x04034B50.
std::uint64_t littleEndian(std::span<const std::uint8_t> bytes)
{
    std::uint64_t value = 0;
    for (std::size_t i = bytes.size(); i-- > 0;)
        value = value << 8 | bytes[i];
    return value;
}

// Returns the values of the Zip64 field without its id and length, or nothing if there is no such
// field. A length that claims more than is left is cut down, so a damaged field gives fewer values
// and no read goes past the end.
std::span<const std::uint8_t> findZip64Extra(std::span<const std::uint8_t> extra)
{
    constexpr std::size_t kHeader = ExtraField::kHeaderLength;
    while (extra.size() >= kHeader) {
        const std::uint64_t id = littleEndian(extra.first(2));
        const std::size_t length = std::min<std::size_t>(littleEndian(extra.subspan(2, 2)), extra.size() - kHeader);
        if (id == ExtraField::kZip64Id)
            return extra.subspan(kHeader, length);
        extra = extra.subspan(kHeader + length);
    }
    return {};
}

ZipEntryInfo infoOf(const unz_file_info64& info)
{
    return {.size = info.uncompressed_size,
            .compressedSize = info.compressed_size,
            .crc = static_cast<std::uint32_t>(info.crc),
            .method = static_cast<std::uint16_t>(info.compression_method),
            .flags = static_cast<std::uint16_t>(info.flag),
            .dosDate = static_cast<std::uint32_t>(info.dosDate),
            .versionMadeBy = static_cast<std::uint16_t>(info.version),
            .internalAttributes = static_cast<std::uint16_t>(info.internal_fa),
            .externalAttributes = static_cast<std::uint32_t>(info.external_fa)};
}

// A stored entry must have two equal sizes; a deflated one of 10 bytes may claim at most 10,320.
// The compressed size is compared with the container first, which also bounds the product below.
bool sizesCanBeTrue(const ZipEntryInfo& info, std::uint64_t containerSize)
{
    if (info.compressedSize > containerSize)
        return false;
    if (info.method == ZipEntryInfo::kStored)
        return info.size == info.compressedSize;
    return info.size <= info.compressedSize * kMaxDeflateRatio;
}

[[noreturn]] void failWith(int status)
{
    switch (status) {
    case Z_MEM_ERROR:
    case UNZ_INTERNALERROR:
        throw ZAException(ERR_OUT_OF_MEMORY);
    case UNZ_BADZIPFILE: // the entry's header disagrees with the directory
    case UNZ_CRCERROR:
        throw ZAException(ERR_ZIP_CORRUPT_READ);
    default:
        throw ZAException(ERR_ZIP_CANNOT_READ);
    }
}

} // namespace

// What minizip calls in place of file functions. Its opaque pointer is the ZipReader, which open
// hands back as the stream, so the other callbacks find the reader and its position_ through it.
struct ZipReader::Callbacks {
    static ZipReader& self(voidpf stream) { return *static_cast<ZipReader*>(stream); }

    static voidpf open(voidpf opaque, const void*, int) { return opaque; }
    static int succeed(voidpf, voidpf) { return 0; }
    static ZPOS64_T tell(voidpf, voidpf stream) { return self(stream).position_; }

    static uLong read(voidpf, voidpf stream, void* buffer, uLong size)
    {
        return self(stream).readPatched({static_cast<std::uint8_t*>(buffer), size});
    }

    // Only moves position_, without a check against the size; a position past the end shows up as
    // a short read later.
    static long seek(voidpf, voidpf stream, ZPOS64_T offset, int origin)
    {
        ZipReader& reader = self(stream);
        if (origin == ZLIB_FILEFUNC_SEEK_CUR)
            reader.position_ += offset;
        else
            reader.position_ = origin == ZLIB_FILEFUNC_SEEK_END ? reader.getContainerSize() - offset : offset;
        return 0;
    }
};

/// The one entry that is being read.
class ZipReader::OpenEntry {
public:
    virtual ~OpenEntry() = default;

    /// Fills `buffer`, which is no longer than the rest of the entry.
    virtual void fill(std::span<std::uint8_t> buffer) = 0;
    /// Compares the checksum if the whole entry was inflated.
    virtual void finish() = 0;

protected:
    /// minizip counts in int, and zlib in unsigned.
    static constexpr std::size_t kMaxStep = 1 << 30;
};

/// The one entry that minizip can have open.
class ZipReader::MinizipEntry final : public OpenEntry {
public:
    // Jumping to the directory record makes minizip read it again, this time through the patches
    // that listEntries has made. If either call fails no entry is open, so nothing is lost when
    // the destructor does not run.
    MinizipEntry(unzFile handle, const ZipEntry& entry, bool compressed) : handle_(handle)
    {
        int status = unzSetOffset64(handle, entry.directoryPosition);
        if (status == UNZ_OK)
            status = unzOpenCurrentFile2(handle, nullptr, nullptr, compressed);
        if (status != UNZ_OK)
            failWith(status);
    }
    MinizipEntry(const MinizipEntry&) = delete;
    ~MinizipEntry() override { unzCloseCurrentFile(handle_); }

    void fill(std::span<std::uint8_t> buffer) override
    {
        while (!buffer.empty()) {
            const auto wanted = static_cast<unsigned>(std::min(buffer.size(), kMaxStep));
            const int count = unzReadCurrentFile(handle_, buffer.data(), wanted);
            // The caller asks for no more than the entry holds, so an early end is treated like a
            // wrong checksum, as corrupt data.
            if (count <= 0)
                failWith(count == 0 ? UNZ_CRCERROR : count);
            buffer = buffer.subspan(static_cast<std::size_t>(count));
        }
    }

    void finish() override
    {
        // Closing is where minizip reports a wrong checksum, and it does so only after the whole
        // entry was read and inflated. The destructor closes once more, which minizip merely
        // answers with an error code that is ignored.
        if (const int status = unzCloseCurrentFile(handle_); status != UNZ_OK)
            failWith(status);
    }

private:
    unzFile handle_;
};

/// An entry that is read straight from the container and checked as minizip checks the others.
class ZipReader::Zip64Entry final : public OpenEntry {
public:
    // The initialisers rely on the order of declaration: info_ is set before inflates_ and rest_,
    // which are derived from it.
    Zip64Entry(ZipInput& input, const ZipEntry& entry, bool compressed)
        : input_(input), info_(entry.info), inflates_(!compressed && info_.method == ZipEntryInfo::kDeflated),
          checks_(!compressed), rest_(info_.compressedSize)
    {
        std::array<std::uint8_t, EntryHeader::kLength> bytes{};
        if (input.readAt(entry.headerPosition, bytes) != bytes.size())
            throw ZAException(ERR_ZIP_CANNOT_READ);
        const std::span<const std::uint8_t> header(bytes);
        if (littleEndian(header.first(4)) != EntryHeader::kSignature ||
            littleEndian(header.subspan(EntryHeader::kMethodField, 2)) != info_.method)
            throw ZAException(ERR_ZIP_CORRUPT_READ);
        // The name and extra field in front of the data can differ in length from those in the
        // directory, so the lengths come from this header. A header at 1000 with a name of 10
        // bytes and an extra field of 20 puts the data at 1000 + 30 + 10 + 20 = 1060.
        position_ = entry.headerPosition + EntryHeader::kLength +
                    littleEndian(header.subspan(EntryHeader::kLengthsField, 2)) +
                    littleEndian(header.subspan(EntryHeader::kLengthsField + 2, 2));
        // The first comparison keeps the subtraction in the second from wrapping.
        if (position_ > input.getSize() || input.getSize() - position_ < rest_)
            throw ZAException(ERR_ZIP_CORRUPT_READ);

        // This has to stay last in the constructor: if something after it threw, the destructor
        // would not run and zlib's memory would not be freed.
        if (inflates_) {
            block_.resize(kZipBlockSize);
            if (inflateInit2(&stream_, -MAX_WBITS) != Z_OK)
                throw ZAException(ERR_OUT_OF_MEMORY);
        }
    }
    Zip64Entry(const Zip64Entry&) = delete;
    ~Zip64Entry() override
    {
        if (inflates_)
            inflateEnd(&stream_);
    }

    void fill(std::span<std::uint8_t> buffer) override
    {
        if (inflates_)
            inflateInto(buffer);
        else
            readInto(buffer);
        // The checksum covers the plain bytes, so it is skipped when the entry is read in
        // compressed form. Long buffers are taken in steps, as zlib counts them in unsigned.
        for (std::span<const std::uint8_t> rest = buffer; checks_ && !rest.empty();) {
            const std::size_t step = std::min(rest.size(), kMaxStep);
            crc_ = static_cast<std::uint32_t>(crc32(crc_, rest.data(), static_cast<uInt>(step)));
            rest = rest.subspan(step);
        }
        produced_ += buffer.size();
    }

    void finish() override
    {
        // After a partial read the checksum covers only the first bytes and says nothing, so it is
        // compared only when all of the entry was produced.
        if (checks_ && produced_ == info_.size && crc_ != info_.crc)
            throw ZAException(ERR_ZIP_CORRUPT_READ);
    }

private:
    // Takes the next stored bytes, for the caller or as input for inflateInto, and moves position_
    // and rest_ along together.
    void readInto(std::span<std::uint8_t> buffer)
    {
        if (buffer.size() > rest_)
            throw ZAException(ERR_ZIP_CORRUPT_READ);
        if (input_.readAt(position_, buffer) != buffer.size())
            throw ZAException(ERR_ZIP_CANNOT_READ);
        position_ += buffer.size();
        rest_ -= buffer.size();
    }

    // Alternates between refilling block_ and inflating from it. Input that one call leaves unused
    // stays in block_ for the next, so block_ must not be resized or overwritten while avail_in is
    // not 0.
    void inflateInto(std::span<std::uint8_t> buffer)
    {
        while (!buffer.empty()) {
            if (stream_.avail_in == 0) {
                const std::span<std::uint8_t> block(block_.data(), std::min<std::uint64_t>(rest_, block_.size()));
                if (block.empty())
                    throw ZAException(ERR_ZIP_CORRUPT_READ);
                readInto(block);
                stream_.next_in = block.data();
                stream_.avail_in = static_cast<uInt>(block.size());
            }
            const auto wanted = static_cast<uInt>(std::min(buffer.size(), kMaxStep));
            stream_.next_out = buffer.data();
            stream_.avail_out = wanted;
            const int status = inflate(&stream_, Z_NO_FLUSH);
            // What zlib did not fill remains in avail_out, so the difference is what this step
            // produced.
            buffer = buffer.subspan(wanted - stream_.avail_out);
            // The stream ended before it gave as many bytes as the directory promises.
            if (status == Z_STREAM_END && !buffer.empty())
                throw ZAException(ERR_ZIP_CORRUPT_READ);
            // Z_BUF_ERROR only means that this step could make no progress; the next round
            // supplies more input.
            if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR)
                failWith(status);
        }
    }

    ZipInput& input_;
    const ZipEntryInfo info_;
    const bool inflates_;
    const bool checks_;
    // Where the next stored byte stands in the container.
    std::uint64_t position_ = 0;
    /// The stored bytes not yet read.
    std::uint64_t rest_;
    std::uint64_t produced_ = 0;
    std::uint32_t crc_ = 0;
    std::vector<std::uint8_t> block_;
    z_stream stream_{};
};

void ZipReader::Closer::operator()(void* handle) const
{
    unzClose(handle);
}

// minizip copies the callback table, so the local one may go, but it keeps the pointer to this
// object, which must therefore stay at its address while the handle is open. The null entry is the
// write callback, which reading does not need. The name is ignored by Callbacks::open.
ZipReader::ZipReader(std::unique_ptr<ZipInput> input) : input_(std::move(input))
{
    zlib_filefunc64_def callbacks{Callbacks::open,    Callbacks::read,    nullptr, Callbacks::tell, Callbacks::seek,
                                  Callbacks::succeed, Callbacks::succeed, this};
    handle_.reset(unzOpen2_64("", &callbacks));
    if (!handle_)
        throw ZAException(ERR_ZIP_CANNOT_READ);
}

// Reads at position_ and puts the patched values over the bytes that were read. minizip may read a
// field in pieces, so a patch that starts up to 3 bytes before the read counts too. With a patch
// at 100 and a read of 2 bytes from 102, the search starts at 99, and bytes 2 and 3 of the value
// are written, shifted down by 16 and 24 bits.
std::size_t ZipReader::readPatched(std::span<std::uint8_t> buffer) noexcept
{
    const std::uint64_t start = position_;
    const std::size_t count = input_->readAt(start, buffer);
    position_ += count;
    for (auto patch = patches_.lower_bound(start - std::min<std::uint64_t>(start, 3));
         patch != patches_.end() && patch->first < position_; ++patch)
        for (std::uint64_t at = std::max(patch->first, start); at < std::min(patch->first + 4, position_); ++at)
            buffer[at - start] = static_cast<std::uint8_t>(patch->second >> 8 * (at - patch->first));
    return count;
}

std::vector<ZipEntry> ZipReader::listEntries()
{
    std::vector<ZipEntry> entries;
    // A name's length is a 16-bit field, so 65,535 characters and the terminating null fit.
    std::vector<char> name(0x1'0000);
    // Entries that share their data could make a small container inflate without end. One wrong size is no such case.
    std::uint64_t unclaimed = 2 * getContainerSize();

    unzFile handle = handle_.get();
    // Any status but UNZ_OK ends the list, so a directory that breaks off yields the entries
    // before the break.
    for (int status = unzGoToFirstFile(handle); status == UNZ_OK; status = unzGoToNextFile(handle)) {
        unz_file_info64 info;
        if (unzGetCurrentFileInfo64(handle, &info, name.data(), name.size(), nullptr, 0, nullptr, 0) != UNZ_OK)
            break;
        ZipEntry& entry = entries.emplace_back(ZipEntry{name.data(), infoOf(info), unzGetOffset64(handle)});
        const bool resolved = resolveZip64Fields(entry, info.size_filename, info.size_file_extra);

        // With a container of 1000 bytes the entries may claim 2000 together. If three claim 900
        // each, the first leaves 1100 and the second 200, so the third is not plausible. It stays
        // in the list, but open rejects it.
        entry.plausible = resolved && sizesCanBeTrue(entry.info, std::min(getContainerSize(), unclaimed));
        // A plausible entry claims no more than is left, so this cannot wrap.
        if (entry.plausible)
            unclaimed -= entry.info.compressedSize;
    }
    return entries;
}

// Where long has 64 bits, minizip 1.1 does not recognise the placeholders, so it is shown the real values instead.
// Values that do not fit are kept for the entry to be read without minizip.
bool ZipReader::resolveZip64Fields(ZipEntry& entry, std::size_t nameLength, std::size_t extraLength)
{
    // Without Zip64 values to look up, sizes can be believed only if neither is the placeholder.
    const bool sizesFit = std::max(entry.info.size, entry.info.compressedSize) < kZip64Placeholder;
    std::vector<std::uint8_t> bytes(DirectoryRecord::kLength + nameLength + extraLength);
    const std::span<const std::uint8_t> record(bytes);
    // Reads the record from input_ and not through readPatched, which would move the position that
    // minizip relies on.
    if (extraLength == 0 || input_->readAt(entry.directoryPosition, bytes) != bytes.size() ||
        littleEndian(record.first(4)) != DirectoryRecord::kSignature)
        return sizesFit;

    std::span<const std::uint8_t> values = findZip64Extra(record.last(extraLength));
    bool resolved = true;
    // Returns the field's real value and takes it off the front of the Zip64 values if the field
    // holds the placeholder. A value below the placeholder becomes a patch for minizip; a larger
    // one marks the entry for Zip64Entry.
    const auto resolve = [&](std::size_t field) {
        std::uint64_t value = littleEndian(record.subspan(field, 4));
        if (value != kZip64Placeholder)
            return value;
        if (values.size() < 8) {
            resolved = false;
            return value;
        }
        value = littleEndian(values.first(8));
        values = values.subspan(8);
        if (value < kZip64Placeholder)
            patches_[entry.directoryPosition + field] = static_cast<std::uint32_t>(value);
        else
            entry.zip64 = true;
        return value;
    };
    // The Zip64 field holds values only for fields with the placeholder, in the order size,
    // compressed size, header offset, so these calls must keep that order. If only the size and
    // the offset are placeholders, the first 8 bytes are the size and the next 8 the offset.
    entry.info.size = resolve(DirectoryRecord::kSizeField);
    entry.info.compressedSize = resolve(DirectoryRecord::kCompressedSizeField);
    // Taken before the offset is resolved, as the result speaks of the sizes alone.
    const bool sizesResolved = resolved;
    entry.headerPosition = resolve(DirectoryRecord::kHeaderOffsetField);
    return sizesResolved;
}

// Other methods and encrypted entries fail as unreadable, and sizes that cannot be true as
// corrupt, before any data is read.
std::unique_ptr<ZipReader::OpenEntry> ZipReader::open(const ZipEntry& entry, bool compressed)
{
    const ZipEntryInfo& info = entry.info;
    if ((info.method != ZipEntryInfo::kStored && info.method != ZipEntryInfo::kDeflated) ||
        (info.flags & kEncryptedFlag))
        throw ZAException(ERR_ZIP_CANNOT_READ);
    if (!entry.plausible)
        throw ZAException(ERR_ZIP_CORRUPT_READ);
    if (entry.zip64)
        return std::make_unique<Zip64Entry>(*input_, entry, compressed);
    return std::make_unique<MinizipEntry>(handle_.get(), entry, compressed);
}

// If buffer is shorter than the entry, it gets the first bytes and the checksum is not compared.
void ZipReader::read(const ZipEntry& entry, std::span<std::uint8_t> buffer)
{
    const std::unique_ptr<OpenEntry> entryData = open(entry, false);
    entryData->fill(buffer);
    entryData->finish();
}

// The checksum is compared after the last block has been written, so on an exception out may
// already hold part or all of the data.
void ZipReader::stream(const ZipEntry& entry, ZCommon::ZOutputStream& out)
{
    pump(entry, false, &out);
}

// Compressed bytes cannot be compared with the checksum, so a first pass inflates the entry and
// throws the result away. Nothing reaches out unless that pass succeeds. It also closes the entry
// before the second pass opens it again.
void ZipReader::streamCompressed(const ZipEntry& entry, ZCommon::ZOutputStream& out)
{
    pump(entry, false, nullptr);
    pump(entry, true, &out);
}

// Without out the entry is only checked. block_ belongs to the reader and is used again by later
// calls, so out must not call back into this reader while it is being written to.
void ZipReader::pump(const ZipEntry& entry, bool compressed, ZCommon::ZOutputStream* out)
{
    block_.resize(kZipBlockSize);
    const std::unique_ptr<OpenEntry> entryData = open(entry, compressed);
    for (std::uint64_t rest = compressed ? entry.info.compressedSize : entry.info.size; rest > 0;) {
        const std::span<std::uint8_t> block(block_.data(), std::min<std::uint64_t>(rest, block_.size()));
        entryData->fill(block);
        if (out)
            out->write(block.data(), block.size());
        rest -= block.size();
    }
    // Reached for an empty entry too, whose header and checksum are thus still checked.
    entryData->finish();
}

} // namespace ZolvyAccess
