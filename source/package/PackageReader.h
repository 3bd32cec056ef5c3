#pragma once

#include "package/PartReference.h"
#include "package/PartType.h"
#include "package/zip/DeflatedData.h"
#include "package/zip/ZipReader.h"

#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

namespace ZolvyAccess {

class ZAPackage;
class ZAPart;
class ZipWriter;

/// The container that a package was opened from. It sees an interleaved part, whose pieces are several ZIP entries,
/// as one entry, and hands out the bytes of an entry by its index.
class ZAPackageReader {
public:
    ZAPackageReader(ZAPackage& package, std::unique_ptr<ZipInput> input);

    /// Gives the package a part for each entry. Only the content types, sequences and documents are read.
    void scanEntries();

    std::uint64_t getContainerSize() const { return zip_.getContainerSize(); }
    /// See ZipInput::keepApartFrom.
    void keepApartFrom(const std::string& path) { input_.keepApartFrom(path); }
    /// ERR_ZIP_CORRUPT_READ when the pieces are incomplete or the declared size cannot be true.
    std::size_t getEntrySize(std::size_t index) const;
    /// Fills `buffer`, which is no longer than the entry, with the first bytes.
    void readEntry(std::size_t index, std::span<std::uint8_t> buffer);
    void streamEntry(std::size_t index, ZCommon::ZOutputStream& out);
    /// A checked copy that outlives this container.
    DeflatedData copyEntry(std::size_t index);
    /// Checks the entry and copies it as it is stored, piece by piece.
    void copyEntryToZip(std::size_t index, std::string_view newName, ZipWriter& zip);
    /// To be called before an entry is parsed; ERR_INTERNAL_OVERFLOW once there is too much markup.
    void admitMarkup(std::size_t index);
    /// Admits the entry as markup and reads the whole of it.
    std::string readMarkup(std::size_t index);

private:
    struct Piece {
        ZipEntry stored;
        std::size_t number = 0;
        bool last = true;
    };

    struct Entry {
        std::string name;
        std::vector<Piece> pieces;
        bool interleaved = false;
        bool created = false;
        bool admitted = false;
    };

    /// `countMarkup` writes the entry to the counter, when the entry is to be counted.
    void admit(std::size_t index, const std::function<void(ZCommon::ZOutputStream&)>& countMarkup);
    void addZipEntry(ZipEntry stored);
    const std::vector<Piece>& getPieces(std::size_t index) const;
    std::optional<std::size_t> findEntry(std::string_view name) const;
    void createRequiredPart(std::string_view name, PartType type, int missingError);
    ZAPart& createPartForEntry(std::size_t index, PartType type);
    ZAPart& getOrCreatePartForReference(const PartReference& reference, PartType type);

    ZAPackage& package_;
    ZipInput& input_; ///< what zip_ reads
    ZipReader zip_;
    std::vector<Entry> entries_;
    /// Needed only while scanning.
    std::unordered_map<std::string, std::vector<std::size_t>> entriesByKey_;
    double markupAllowance_;
};

} // namespace ZolvyAccess
