#pragma once

#include "common/OutputStream.h"
#include "package/zip/DeflatedData.h"
#include "package/zip/ZipEntry.h"

#include <exception>
#include <string_view>
#include <utility>
#include <vector>

namespace ZolvyAccess {

/// Writes a ZIP container front to back, so the stream need not seek. Zip64 fields and records appear only where a
/// count, a size or an offset does not fit its field. The stream's own failures pass through.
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
    void writeDirectory(std::uint64_t directoryOffset);

    ZCommon::ZOutputStream* out_;
    void* handle_ = nullptr;
    std::uint64_t entryCount_ = 0;
    std::uint64_t position_ = 0;
    std::uint64_t size_ = 0;
    /// Collects what minizip writes of an entry's header, or of the directory, before it goes out.
    std::string held_;
    bool holding_ = false;
    /// The version that made each entry with Zip64 fields, by the entry's index.
    std::vector<std::pair<std::uint64_t, std::uint16_t>> zip64MadeBy_;
    std::exception_ptr failure_;
};

} // namespace ZolvyAccess
