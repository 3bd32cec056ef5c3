/*
 * Deflates what a producer writes into a string of raw deflate data, and inflates it again, wholly
 * or from the start. The first constructor sends the producer's bytes through a Deflater, which
 * appends its output to deflated_ and keeps size and checksum in info_. Deflaters on one thread
 * share a single zlib stream, so only one may be at work there at a time. Each read sets up an
 * Inflater of its own and begins again at the first byte.
 */
#include "package/zip/DeflatedData.h"

#include "common/Exception.h"

#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>
#include <vector>

namespace ZolvyAccess {
namespace {

// Negative window bits make zlib leave out its own header and trailer, as a ZIP entry holds bare
// deflate data.
constexpr int kRawDeflate = -MAX_WBITS;
constexpr int kMemoryLevel = 8;

/// zlib's working memory for deflating. A quarter of a megabyte, allocated and freed for each small part, would cost
/// several times as much as the deflating, so one is kept.
class DeflateState {
public:
    /// Ready for new data; the previous user must be done.
    static z_stream& acquire()
    {
        thread_local DeflateState state;
        // Also drops whatever a deflater that was abandoned by an exception left behind.
        deflateReset(&state.stream_);
        return state.stream_;
    }

private:
    DeflateState()
    {
        if (deflateInit2(&stream_, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kRawDeflate, kMemoryLevel, Z_DEFAULT_STRATEGY))
            throw ZAException(ERR_OUT_OF_MEMORY);
    }
    ~DeflateState() { deflateEnd(&stream_); }

    z_stream stream_{};
};

class Deflater final : public ZCommon::ZOutputStream {
public:
    Deflater(std::string& out, ZipEntryInfo& info) : out_(out), info_(info) {}

    void write(const void* data, std::size_t length) override
    {
        // Keeps the total below the 32-bit placeholder, so that length also fits zlib's unsigned
        // avail_in. As size stays below it, the subtraction cannot wrap.
        if (length >= kZip64Placeholder - info_.size)
            throw ZAException(ERR_ZIP_CANNOT_WRITE);
        // For a null pointer crc32 returns its start value, which would lose the checksum so far.
        if (length == 0)
            return;
        stream_.next_in = static_cast<const Bytef*>(data);
        stream_.avail_in = static_cast<uInt>(length);
        info_.size += length;
        info_.crc = static_cast<std::uint32_t>(crc32(info_.crc, stream_.next_in, stream_.avail_in));
        run(Z_NO_FLUSH);
    }

    void finish()
    {
        stream_.avail_in = 0;
        run(Z_FINISH);
    }

private:
    void run(int flush)
    {
        // A full block may mean that zlib holds more output, so it is called again until it leaves
        // room.
        do {
            Bytef block[8192];
            stream_.next_out = block;
            stream_.avail_out = sizeof block;
            deflate(&stream_, flush);
            out_.append(reinterpret_cast<const char*>(block), sizeof block - stream_.avail_out);
        } while (stream_.avail_out == 0);
    }

    z_stream& stream_ = DeflateState::acquire();
    std::string& out_;
    ZipEntryInfo& info_;
};

class Inflater {
public:
    explicit Inflater(std::string_view deflated)
    {
        stream_.next_in = reinterpret_cast<const Bytef*>(deflated.data());
        stream_.avail_in = static_cast<uInt>(deflated.size());
        if (inflateInit2(&stream_, kRawDeflate) != Z_OK)
            throw ZAException(ERR_OUT_OF_MEMORY);
    }
    Inflater(const Inflater&) = delete;
    ~Inflater() { inflateEnd(&stream_); }

    void fill(std::span<std::uint8_t> buffer)
    {
        stream_.next_out = buffer.data();
        stream_.avail_out = static_cast<uInt>(buffer.size());
        if (inflate(&stream_, Z_NO_FLUSH) == Z_MEM_ERROR)
            throw ZAException(ERR_OUT_OF_MEMORY);
        // Bad data and data that ends too soon both show as a buffer that is not full.
        if (stream_.avail_out != 0)
            throw ZAException(ERR_ZIP_CORRUPT_READ);
    }

private:
    z_stream stream_{};
};

} // namespace

DeflatedData::DeflatedData(const ByteProducer& produce)
{
    Deflater deflater(deflated_, info_);
    produce(deflater);
    deflater.finish();
    info_.compressedSize = deflated_.size();
}

// deflated_ is declared before info_, so its size is taken after the bytes have been moved in.
DeflatedData::DeflatedData(std::string deflated, std::uint64_t size, std::uint32_t crc)
    : deflated_(std::move(deflated)), info_{.size = size, .compressedSize = deflated_.size(), .crc = crc}
{
}

void DeflatedData::read(std::span<std::uint8_t> buffer) const
{
    Inflater(deflated_).fill(buffer);
}

void DeflatedData::stream(ZCommon::ZOutputStream& out) const
{
    Inflater inflater(deflated_);
    std::vector<std::uint8_t> block;
    for (std::uint64_t rest = info_.size; rest > 0; rest -= block.size()) {
        block.resize(std::min<std::uint64_t>(rest, kZipBlockSize));
        inflater.fill(block);
        out.write(block.data(), block.size());
    }
}

} // namespace ZolvyAccess
