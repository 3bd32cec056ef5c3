#pragma once

#include "common/OutputStream.h"
#include "package/zip/DeflatedData.h"
#include "package/zip/ZipEntry.h"

#include <exception>
#include <string_view>

namespace ZolvyAccess {

/// Writes a ZIP container front to back, so the stream need not seek. A container that would need Zip64 records
/// (65,536 entries, 4 GiB) is ERR_ZIP_CANNOT_WRITE; the stream's own failures pass through.
class ZipWriter {
public:
    explicit ZipWriter(ZCommon::ZOutputStream& out);
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;
    /// Without finish(), the output gets no directory and so cannot pass for a whole container.
    ~ZipWriter();

    /// Adds an entry whose data, already compressed as `info` says, `produce` writes.
    void add(std::string_view name, const ZipEntryInfo& info, const ByteProducer& produce);
    void add(std::string_view name, const DeflatedData& data);
    void finish();

private:
    class EntryStream;
    struct Callbacks;

    void emit(const char* data, std::size_t length);
    void check(int status);

    ZCommon::ZOutputStream* out_;
    void* handle_ = nullptr;
    std::size_t entryCount_ = 0;
    std::uint64_t position_ = 0;
    std::uint64_t size_ = 0;
    /// Collects the header of the entry being opened.
    std::string header_;
    bool inHeader_ = false;
    std::exception_ptr failure_;
};

} // namespace ZolvyAccess
