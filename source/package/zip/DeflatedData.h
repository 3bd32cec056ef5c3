#pragma once

#include "common/OutputStream.h"
#include "package/zip/ZipEntry.h"

#include <functional>
#include <span>
#include <string>

namespace ZolvyAccess {

/// Writes some bytes to the stream that it is given.
using ByteProducer = std::function<void(ZCommon::ZOutputStream&)>;

/// Bytes in the form in which a ZIP entry holds them: small in memory, and saved without further work.
class DeflatedData {
public:
    /// Deflates what `produce` writes; that must not itself make a DeflatedData.
    explicit DeflatedData(const ByteProducer& produce);
    /// Takes the deflated bytes of an entry that has been checked.
    DeflatedData(std::string deflated, std::uint64_t size, std::uint32_t crc);

    const ZipEntryInfo& getInfo() const { return info_; }
    std::string_view getDeflatedBytes() const { return deflated_; }

    /// Fills `buffer`, which is no longer than the data, with the first bytes.
    void read(std::span<std::uint8_t> buffer) const;
    void stream(ZCommon::ZOutputStream& out) const;

private:
    std::string deflated_;
    ZipEntryInfo info_;
};

} // namespace ZolvyAccess
