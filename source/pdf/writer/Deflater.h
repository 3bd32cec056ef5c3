#pragma once

#include <memory>
#include <string>
#include <string_view>

struct z_stream_s;

namespace ZolvyPdf {

/// Makes zlib streams, one after the other, with one set of tables.
class Deflater {
public:
    Deflater();
    ~Deflater();

    /// Makes the next stream search only briefly for repetitions. A thorough search of dithered pixels takes minutes.
    void hurry();
    /// Appends to `out` as much of the stream as is ready.
    void add(std::string_view data, std::string& out);
    /// Appends the rest of the stream. The next add begins a new one.
    void finish(std::string& out);

private:
    void run(int flush, std::string& out);

    std::unique_ptr<z_stream_s> stream_;
};

} // namespace ZolvyPdf
