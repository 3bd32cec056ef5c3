#pragma once

#include "common/Exception.h"
#include "package/PartType.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ZCommon {
class ZOutputStream;
}

namespace ZolvyAccess {

class DeflatedData;
class ZAPackage;
class ZAPackageReader;
class ZARelationshipBase;
class ZAVisitor;
class ZipWriter;

/// One part of a package: its name, its type and its stored bytes. The package owns it.
class ZAPart {
public:
    ZAPart(ZAPackage& package, std::string_view name, PartType type);
    ZAPart(const ZAPart&) = delete;
    ZAPart& operator=(const ZAPart&) = delete;
    virtual ~ZAPart();

    ZAPackage& getPackage() const { return package_; }
    PartId getId() const { return id_; }
    PartType getType() const { return type_; }
    /// Without a leading "/", unless the ZIP entry had one.
    const std::string& getName() const { return name_; }
    std::string_view getFileName() const;
    /// A removed part keeps its id and stays usable, but no lookup finds it and it is not saved.
    bool isDeleted() const { return deleted_; }

    /// This part as the class `Part`; ERR_OBJECT_TYPE_MISMATCH when it is of another.
    template <typename Part>
    Part& as()
    {
        if (auto* part = dynamic_cast<Part*>(this))
            return *part;
        throw ZAException(ERR_OBJECT_TYPE_MISMATCH);
    }

    /// The part that holds this part's relationships, or null.
    ZARelationshipBase* findRelationshipPart() const;
    /// The same, made empty when there is none.
    ZARelationshipBase& ensureRelationshipPart();

    bool isLoaded() const { return state_ == DataSourceState::Loaded; }

    // The stored bytes are inflated and checked on every call and never cached. Loaded markup has none: asking for
    // them is ERR_WRITE_CANNOT_DETERMINE_PART_DATA_SOURCE.

    std::size_t getStoredSize() const;
    std::vector<std::uint8_t> readData() const;
    /// Fills `buffer`, which is no longer than getStoredSize(), with the first bytes.
    void readData(std::span<std::uint8_t> buffer) const;
    /// ERR_FILE_CANNOT_WRITE when the file cannot be written.
    void writeDataToFile(const std::string& path) const;
    /// Replaces the stored bytes with a copy of `bytes`.
    void setData(std::span<const std::uint8_t> bytes);

    /// The MD5 digest of the content, in hexadecimal; computed once.
    const std::string& getContentHash();

    /// The size and the text of the current markup; a part that is not XML has none.
    virtual std::size_t getDataSize() { return 0; }
    virtual void writeTo(ZCommon::ZOutputStream&) {}

    /// Leaves the bytes in entry `index` of the package's source until they are needed.
    void setDataSource(std::size_t entryIndex);
    /// Gives `other`, a new part of the same type in any package, a copy of the data.
    virtual void copyDataTo(ZAPart& other);
    /// About the room that a new part will take in a container.
    virtual std::uint64_t estimateEntrySize() const;
    /// Adds the part to a container under its name.
    virtual void writeEntry(ZipWriter& zip);

    /// Calls the visitor's operation for this kind of part.
    virtual void accept(ZAVisitor& visitor);

protected:
    /// Digests the stored bytes. A part whose content is not its stored bytes digests that instead.
    virtual std::string computeContentHash();

    /// Only for a part that has a source entry.
    ZAPackageReader& getSource() const;
    void requireStoredData() const;
    /// Reads the bytes that the part was loaded or will be loaded from.
    void readOrigin(std::span<std::uint8_t> buffer) const;
    std::size_t getOriginSize() const;

    DataSourceState state_ = DataSourceState::None;
    std::optional<std::size_t> sourceEntryIndex_;
    /// Kept deflated, as it will be saved, and shared between the copies of a part.
    std::shared_ptr<const DeflatedData> ownData_;

private:
    friend class PartTable;

    void streamData(ZCommon::ZOutputStream& out) const;

    ZAPackage& package_;
    std::string name_;
    PartType type_;
    PartId id_ = 0;
    bool deleted_ = false;
    std::string contentHash_;
    mutable ZARelationshipBase* relationships_ = nullptr;
};

/// Makes an object of the class for `type`, without data and not yet in the package's table.
std::unique_ptr<ZAPart> createPartForType(PartType type, ZAPackage& package, std::string_view name);

} // namespace ZolvyAccess
