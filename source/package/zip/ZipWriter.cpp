#include "package/zip/ZipWriter.h"

#include "common/Exception.h"
#include "common/Text.h"
#include "package/zip/ZipLayout.h"

#include <zip.h>

#include <algorithm>
#include <utility>

namespace ZolvyAccess {
namespace {

using namespace ZipLayout;

constexpr std::size_t kMaxNameLength = 65'535;
constexpr std::uint16_t kDeflateOptionFlags = 0x0006;
constexpr std::uint16_t kUtf8NameFlag = 0x0800;

// The end records.
constexpr std::uint32_t kZip64EndSignature = 0x0606'4B50;
/// What follows the size field of the Zip64 end record.
constexpr std::uint64_t kZip64EndSize = 44;
constexpr std::uint32_t kZip64LocatorSignature = 0x0706'4B50;
constexpr std::uint32_t kEndSignature = 0x0605'4B50;
constexpr std::uint16_t kZip64Version = 45;
constexpr std::uint64_t kMaxShortCount = 0xFFFF;

void put(std::string& bytes, std::size_t at, std::uint64_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes.at(at + i) = static_cast<char>(value >> 8 * i);
}

void append(std::string& bytes, std::uint64_t value, int size)
{
    bytes.append(size, '\0');
    put(bytes, bytes.size() - size, value, size);
}

std::size_t get16(const std::string& bytes, std::size_t at)
{
    return static_cast<unsigned char>(bytes.at(at)) | static_cast<unsigned char>(bytes.at(at + 1)) << 8;
}

/// A Zip64 header has placeholders for both sizes, and both sizes in the extra field that minizip has made room for.
void completeHeader(std::string& header, const ZipEntryInfo& info, bool zip64)
{
    constexpr std::size_t kChecksum = EntryHeader::kChecksumField;
    put(header, kChecksum, info.crc, 4);
    put(header, kChecksum + 4, zip64 ? kZip64Placeholder : info.compressedSize, 4);
    put(header, kChecksum + 8, zip64 ? kZip64Placeholder : info.size, 4);
    if (zip64) {
        const std::size_t values =
            EntryHeader::kLength + get16(header, EntryHeader::kLengthsField) + ExtraField::kHeaderLength;
        put(header, values, info.size, 8);
        put(header, values + 8, info.compressedSize, 8);
    }
}

} // namespace

struct ZipWriter::Callbacks {
    static ZipWriter& self(voidpf stream) { return *static_cast<ZipWriter*>(stream); }

    static voidpf open(voidpf opaque, const void*, int) { return opaque; }
    static int succeed(voidpf, voidpf) { return 0; }
    static ZPOS64_T tell(voidpf, voidpf stream) { return self(stream).position_; }

    static long seek(voidpf, voidpf stream, ZPOS64_T offset, int origin)
    {
        self(stream).position_ = origin == ZLIB_FILEFUNC_SEEK_SET ? offset : self(stream).size_;
        return 0;
    }

    // A failure is kept for check() and not shown to minizip, which leaks on some of its error paths.
    static uLong write(voidpf, voidpf stream, const void* data, uLong length)
    {
        ZipWriter& writer = self(stream);
        try {
            writer.emit(static_cast<const char*>(data), length);
        } catch (...) {
            writer.failure_ = std::current_exception();
            writer.out_ = nullptr;
        }
        return length;
    }
};

class ZipWriter::EntryStream final : public ZCommon::ZOutputStream {
public:
    explicit EntryStream(ZipWriter& writer) : writer_(writer) {}

    void write(const void* data, std::size_t length) override
    {
        writer_.check(zipWriteInFileInZip(writer_.handle_, data, static_cast<unsigned>(length)));
    }

private:
    ZipWriter& writer_;
};

ZipWriter::ZipWriter(ZCommon::ZOutputStream& out) : out_(&out)
{
    zlib_filefunc64_def callbacks{
        Callbacks::open,    nullptr, Callbacks::write, Callbacks::tell, Callbacks::seek, Callbacks::succeed,
        Callbacks::succeed, this};
    handle_ = zipOpen2_64("", APPEND_STATUS_CREATE, nullptr, &callbacks);
    if (!handle_)
        throw ZAException(ERR_ZIP_CANNOT_WRITE);
}

ZipWriter::~ZipWriter()
{
    out_ = nullptr;
    if (handle_)
        zipClose(handle_, nullptr);
}

void ZipWriter::emit(const char* data, std::size_t length)
{
    // minizip goes back only to complete an entry's header, which add() has done before the header went out.
    const bool isRewrite = position_ < size_;
    position_ += length;
    size_ = std::max(size_, position_);
    if (isRewrite || !out_)
        return;

    if (holding_)
        held_.append(data, length);
    else
        out_->write(data, length);
}

void ZipWriter::check(int status)
{
    if (failure_)
        std::rethrow_exception(failure_);
    if (status != ZIP_OK)
        throw ZAException(ERR_ZIP_CANNOT_WRITE);
}

void ZipWriter::add(std::string_view name, const ZipEntryInfo& info, const ByteProducer& produce)
{
    const std::string entryName(name.substr(std::min(name.find_first_not_of('/'), name.size())));
    if (entryName.size() > kMaxNameLength)
        throw ZAException(ERR_ZIP_CANNOT_WRITE);
    // minizip adds the header's offset to the directory's Zip64 field by itself.
    const bool hasZip64Sizes = std::max(info.size, info.compressedSize) >= kZip64Placeholder;
    if (hasZip64Sizes || size_ >= kZip64Placeholder)
        zip64MadeBy_.emplace_back(entryCount_, info.versionMadeBy);
    ++entryCount_;

    zip_fileinfo fileInfo{};
    fileInfo.dosDate = info.dosDate;
    fileInfo.internal_fa = info.internalAttributes;
    fileInfo.external_fa = info.externalAttributes;
    const uLong flags = info.flags & (kDeflateOptionFlags | kUtf8NameFlag);

    held_.clear();
    holding_ = true;
    const int status = zipOpenNewFileInZip4_64(
        handle_, entryName.c_str(), &fileInfo, nullptr, 0, nullptr, 0, nullptr, info.method, Z_DEFAULT_COMPRESSION,
        /*raw=*/1, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, info.versionMadeBy, flags, hasZip64Sizes);
    holding_ = false;
    check(status);
    completeHeader(held_, info, hasZip64Sizes);
    out_->write(held_.data(), held_.size());

    EntryStream entry(*this);
    produce(entry);
    check(zipCloseFileInZipRaw64(handle_, info.size, info.crc));
}

void ZipWriter::add(std::string_view name, const DeflatedData& data)
{
    ZipEntryInfo info = data.getInfo();
    if (!ZCommon::isAscii(name))
        info.flags |= kUtf8NameFlag;
    add(name, info, [&](ZCommon::ZOutputStream& out) { out.writeString(data.getDeflatedBytes()); });
}

void ZipWriter::finish()
{
    const std::uint64_t directoryOffset = size_;
    held_.clear();
    holding_ = true;
    const int status = zipClose(std::exchange(handle_, nullptr), nullptr);
    holding_ = false;
    check(status);
    writeDirectory(directoryOffset);
}

// minizip 1.1 writes the Zip64 end records only for a directory that starts beyond 4 GiB, and its own version in place
// of the one that made an entry with Zip64 fields.
void ZipWriter::writeDirectory(std::uint64_t directoryOffset)
{
    std::size_t directorySize = 0;
    auto madeBy = zip64MadeBy_.begin();
    for (std::uint64_t index = 0; index < entryCount_; ++index) {
        if (madeBy != zip64MadeBy_.end() && madeBy->first == index)
            put(held_, directorySize + DirectoryRecord::kMadeByField, (madeBy++)->second, 2);
        const std::size_t lengths = directorySize + DirectoryRecord::kLengthsField;
        directorySize +=
            DirectoryRecord::kLength + get16(held_, lengths) + get16(held_, lengths + 2) + get16(held_, lengths + 4);
    }

    if (entryCount_ > kMaxShortCount || directorySize >= kZip64Placeholder || directoryOffset >= kZip64Placeholder) {
        held_.resize(directorySize);
        append(held_, kZip64EndSignature, 4);
        append(held_, kZip64EndSize, 8);
        append(held_, kZip64Version, 2); // made by
        append(held_, kZip64Version, 2); // needed
        append(held_, 0, 8);             // this disk and the directory's
        append(held_, entryCount_, 8);   // on this disk
        append(held_, entryCount_, 8);
        append(held_, directorySize, 8);
        append(held_, directoryOffset, 8);

        append(held_, kZip64LocatorSignature, 4);
        append(held_, 0, 4); // the end record's disk
        append(held_, directoryOffset + directorySize, 8);
        append(held_, 1, 4); // disks

        append(held_, kEndSignature, 4);
        append(held_, 0, 4); // this disk and the directory's
        append(held_, std::min(entryCount_, kMaxShortCount), 2);
        append(held_, std::min(entryCount_, kMaxShortCount), 2);
        append(held_, std::min<std::uint64_t>(directorySize, kZip64Placeholder), 4);
        append(held_, std::min(directoryOffset, std::uint64_t{kZip64Placeholder}), 4);
        append(held_, 0, 2); // comment
    }
    out_->write(held_.data(), held_.size());
}

} // namespace ZolvyAccess
