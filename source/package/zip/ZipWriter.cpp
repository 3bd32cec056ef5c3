#include "package/zip/ZipWriter.h"

#include "common/Exception.h"
#include "common/Text.h"

#include <zip.h>

#include <algorithm>
#include <utility>

namespace ZolvyAccess {
namespace {

/// minizip 1.1 writes a damaged directory for more.
constexpr std::size_t kMaxEntries = 65'535;
constexpr std::size_t kMaxNameLength = 65'535;
/// In an entry's header the checksum, the compressed size and the size follow each other from here.
constexpr std::size_t kChecksumField = 14;
constexpr std::uint16_t kDeflateOptionFlags = 0x0006;
constexpr std::uint16_t kUtf8NameFlag = 0x0800;

void completeHeader(std::string& header, const ZipEntryInfo& info)
{
    std::size_t at = kChecksumField;
    for (const std::uint64_t value : {std::uint64_t{info.crc}, info.compressedSize, info.size})
        for (int shift = 0; shift < 32; shift += 8)
            header.at(at++) = static_cast<char>(value >> shift);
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
    zlib_filefunc64_def callbacks{Callbacks::open, nullptr,            Callbacks::write,   Callbacks::tell,
                                  Callbacks::seek, Callbacks::succeed, Callbacks::succeed, this};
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

    if (size_ >= kZip64Placeholder)
        throw ZAException(ERR_ZIP_CANNOT_WRITE);
    if (inHeader_)
        header_.append(data, length);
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
    if (++entryCount_ > kMaxEntries || entryName.size() > kMaxNameLength)
        throw ZAException(ERR_ZIP_CANNOT_WRITE);

    zip_fileinfo fileInfo{};
    fileInfo.dosDate = info.dosDate;
    fileInfo.internal_fa = info.internalAttributes;
    fileInfo.external_fa = info.externalAttributes;
    const uLong flags = info.flags & (kDeflateOptionFlags | kUtf8NameFlag);

    header_.clear();
    inHeader_ = true;
    const int status = zipOpenNewFileInZip4(handle_, entryName.c_str(), &fileInfo, nullptr, 0, nullptr, 0, nullptr,
                                            info.method, Z_DEFAULT_COMPRESSION, /*raw=*/1, -MAX_WBITS, DEF_MEM_LEVEL,
                                            Z_DEFAULT_STRATEGY, nullptr, 0, info.versionMadeBy, flags);
    inHeader_ = false;
    check(status);
    completeHeader(header_, info);
    out_->write(header_.data(), header_.size());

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
    check(zipClose(std::exchange(handle_, nullptr), nullptr));
}

} // namespace ZolvyAccess
