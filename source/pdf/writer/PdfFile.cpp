/*
 * Gathers the bytes of objects in pending_, hands them to the write function and records where
 * each object began. Numbers are reserved first and written in any order, and the cross-reference
 * table comes last. Since position_ belongs to the first pending byte, each object or piece
 * outside objects ends with a flush.
 */
#include "pdf/writer/PdfFile.h"

namespace ZolvyPdf {
namespace {

// A threshold, not a limit: one call may push the pending data past it before the flush.
constexpr std::size_t kChunkSize = 65536;

void appendTableEntry(std::string& out, std::uint64_t number, std::string_view rest)
{
    const std::string digits = std::to_string(number);
    // Pads to ten digits, so 1234 becomes 0000001234, and with the ten bytes of rest the entry has
    // the 20 that the format asks for. The minimum keeps the subtraction from wrapping.
    out.append(10 - std::min<std::size_t>(digits.size(), 10), '0').append(digits).append(rest);
}

} // namespace

PdfResource PdfFile::reserve()
{
    offsets_.push_back(0);
    return objectCount();
}

StreamObjects PdfFile::reserveStream(PdfResource stream)
{
    return {stream ? stream : reserve(), reserve()};
}

PdfResource PdfFile::writeObject(PdfResource object, std::string_view body)
{
    // The body must bring its own line end, as "endobj" follows it directly.
    beginObject(object);
    pending_.append(body).append("endobj\n");
    flush();
    return object;
}

PdfResource PdfFile::writeStream(StreamObjects objects, bool compressed, std::string_view entries,
                                 std::string_view data)
{
    openStream(objects, compressed, entries);
    writeStreamData(data);
    closeStream();
    return objects.stream;
}

PdfResource PdfFile::writeStream(bool compressed, std::string_view entries, std::string_view data)
{
    return writeStream(reserveStream(), compressed, entries, data);
}

void PdfFile::openStream(StreamObjects objects, bool compressed, std::string_view entries)
{
    beginObject(objects.stream);
    appendFormat(pending_, "<< /Length %d 0 R\n%s%s>>\nstream\n", objects.length,
                 compressed ? "   /Filter /FlateDecode\n" : "", entries);
    // The offset of the first data byte: with 1000 bytes written and 70 pending it is 1070.
    stream_ = {objects.length, compressed, position_ + pending_.size()};
}

void PdfFile::openSampleStream(StreamObjects objects, std::string_view entries)
{
    openStream(objects, true, entries);
    deflater_.hurry();
}

void PdfFile::writeStreamData(std::string_view data)
{
    if (!stream_.compressed)
        return write(data);
    deflater_.add(data, pending_);
    if (pending_.size() >= kChunkSize)
        flush();
}

void PdfFile::closeStream()
{
    if (stream_.compressed)
        deflater_.finish(pending_);
    // PDF/A wants a line feed before "endstream" that the length does not count.
    if (stream_.compressed && !pdfA_)
        pending_ += '\n';
    // Measured between the two line feeds: the one added above counts, the one PDF/A gets below
    // does not.
    const std::uint64_t length = position_ + pending_.size() - stream_.start;
    pending_ += pdfA_ ? "\nendstream\nendobj\n" : "endstream\nendobj\n";
    flush();
    writeLength(stream_.length, length);
}

std::string PdfFile::deflated(std::string_view data)
{
    std::string out;
    // Shares the deflater with open streams, so it must not be called while a compressed one is
    // open.
    deflater_.add(data, out);
    deflater_.finish(out);
    return out;
}

void PdfFile::writeLength(PdfResource object, std::uint64_t length)
{
    writeObject(object, formatted("   %d\n", length));
}

void PdfFile::write(std::string_view bytes)
{
    flush();
    write_(bytes);
    position_ += bytes.size();
}

void PdfFile::writeCrossReferences()
{
    appendFormat(pending_, "xref\n0 %d\n0000000000 65535 f \n", objectCount() + 1);
    // No object starts at 0, where the header stands, so 0 marks a number that was never written.
    for (const std::uint64_t offset : offsets_)
        appendTableEntry(pending_, offset, offset ? " 00000 n \n" : " 65535 f \n");
    flush();
}

void PdfFile::beginObject(PdfResource object)
{
    // Right only while nothing is pending. Object 0 wraps to a huge index, for which at() throws.
    offsets_.at(object - 1) = position_;
    appendFormat(pending_, "%d 0 obj\n", object);
}

void PdfFile::flush()
{
    if (pending_.empty())
        return;
    write_(pending_);
    // Reached only if the write function did not throw, so the position never counts bytes that it
    // refused.
    position_ += pending_.size();
    pending_.clear();
}

} // namespace ZolvyPdf
