/*
 * Compresses data into zlib streams and appends the result to the caller's string. Both add and
 * finish go through run, which empties zlib's output by way of a small buffer. Finishing resets
 * the state, so that one object can make many streams.
 */
#include "pdf/writer/Deflater.h"

#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>
#include <limits>

namespace ZolvyPdf {

Deflater::Deflater() : stream_(std::make_unique<z_stream>())
{
    if (deflateInit(stream_.get(), Z_DEFAULT_COMPRESSION) != Z_OK)
        throw std::bad_alloc();
}

Deflater::~Deflater()
{
    deflateEnd(stream_.get());
}

void Deflater::hurry()
{
    constexpr int kGoodLength = 8, kLazyLength = 4, kLongestMatch = 258, kCandidates = 8;
    deflateTune(stream_.get(), kGoodLength, kLazyLength, kLongestMatch, kCandidates);
}

void Deflater::add(std::string_view data, std::string& out)
{
    while (!data.empty()) {
        stream_->next_in = reinterpret_cast<const Bytef*>(data.data());
        // zlib counts input in a uInt, so longer data goes in by slices.
        stream_->avail_in = static_cast<uInt>(std::min<std::size_t>(data.size(), std::numeric_limits<uInt>::max()));
        data.remove_prefix(stream_->avail_in);
        run(Z_NO_FLUSH, out);
    }
}

void Deflater::finish(std::string& out)
{
    run(Z_FINISH, out);
    // The reset also restores the level's usual search settings, so hurry has to be called again
    // for each stream.
    deflateReset(stream_.get());
}

void Deflater::run(int flush, std::string& out)
{
    char buffer[16384];
    // A full buffer may mean that more output is waiting.
    do {
        stream_->next_out = reinterpret_cast<Bytef*>(buffer);
        stream_->avail_out = sizeof buffer;
        deflate(stream_.get(), flush);
        out.append(buffer, sizeof buffer - stream_->avail_out);
    } while (stream_->avail_out == 0);
}

} // namespace ZolvyPdf
