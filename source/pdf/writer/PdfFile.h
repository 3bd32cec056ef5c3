#pragma once

#include "pdf/writer/Deflater.h"
#include "pdf/writer/Format.h"

#include <functional>
#include <vector>

namespace ZolvyPdf {

/// The number of an object; 0 is none.
using PdfResource = std::uint32_t;

/// Takes the next bytes of the file. It may throw.
using WriteFunction = std::function<void(std::string_view bytes)>;

/// A stream object and the object that holds its length.
struct StreamObjects {
    PdfResource stream = 0;
    PdfResource length = 0;
};

/// The bytes of a PDF file: numbered objects, streams and the cross-reference table. Patterns are those of Format.h.
class PdfFile {
public:
    PdfFile(WriteFunction write, bool compress) : write_(std::move(write)), compress_(compress) {}

    /// Whether page content, forms, ToUnicode maps and Type 3 glyphs are compressed.
    bool compresses() const { return compress_; }
    bool isPdfA() const { return pdfA_; }
    void setPdfA(bool pdfA) { pdfA_ = pdfA; }

    /// A new object number. An object that is never written is listed as free, and references to it mean null.
    PdfResource reserve();
    /// Reserves the stream object, unless one is given, and then its length object.
    StreamObjects reserveStream(PdfResource stream = 0);
    PdfResource objectCount() const { return static_cast<PdfResource>(offsets_.size()); }

    /// Writes "N 0 obj\n", the body, and "endobj\n". Returns the object.
    PdfResource writeObject(PdfResource object, std::string_view body);

    /// Writes a stream and its length object. `entries` are further lines of its dictionary. Returns the stream.
    PdfResource writeStream(StreamObjects objects, bool compressed, std::string_view entries, std::string_view data);
    PdfResource writeStream(bool compressed, std::string_view entries, std::string_view data);

    /// The same in pieces, for data too large to hold. Nothing else may be written in between.
    void openStream(StreamObjects objects, bool compressed, std::string_view entries);
    /// The same for the samples of an image, which are always compressed.
    void openSampleStream(StreamObjects objects, std::string_view entries);
    void writeStreamData(std::string_view data);
    void closeStream();

    /// For a stream with a layout of its own: the data as one zlib stream.
    std::string deflated(std::string_view data);
    void writeLength(PdfResource object, std::uint64_t length);

    /// For what stands outside objects: the header and the trailer.
    void write(std::string_view bytes);
    void writeCrossReferences();
    std::uint64_t position() const { return position_; }

private:
    struct OpenStream {
        PdfResource length = 0;
        bool compressed = false;
        std::uint64_t start = 0;
    };

    void beginObject(PdfResource object);
    void flush();

    WriteFunction write_;
    bool compress_;
    bool pdfA_ = false;
    std::string pending_;
    std::uint64_t position_ = 0;         ///< of the first pending byte
    std::vector<std::uint64_t> offsets_; ///< of object n at n - 1; 0 until it is written
    OpenStream stream_;
    Deflater deflater_;
};

} // namespace ZolvyPdf
