/*
 * Gives a part access to its stored bytes, which are either an entry of the package's source or a
 * deflated copy of its own; the copy wins when there is one. Operations that need those bytes
 * first check the state, then go through a few helpers that choose the origin. The part also finds
 * its relationships part by name and remembers it, and keeps its content hash until the data is
 * replaced.
 */
#include "package/Part.h"

#include "common/FileOutputStream.h"
#include "common/Md5.h"
#include "common/Text.h"
#include "package/Package.h"
#include "package/PackageReader.h"
#include "package/PartNames.h"
#include "package/Relationships.h"
#include "package/Templates.h"
#include "package/Visitor.h"
#include "package/zip/ZipWriter.h"

namespace ZolvyAccess {
namespace {

// Lets a part be hashed chunk by chunk as it is streamed, without gathering its bytes in one
// buffer.
class DigestStream final : public ZCommon::ZOutputStream {
public:
    void write(const void* data, std::size_t length) override { md5_.append({static_cast<const char*>(data), length}); }

    std::string finish()
    {
        const ZCommon::Md5Context::Digest digest = md5_.finish();
        return ZCommon::toHex({reinterpret_cast<const char*>(digest.data()), digest.size()});
    }

private:
    ZCommon::Md5Context md5_;
};

} // namespace

ZAPart::ZAPart(ZAPackage& package, std::string_view name, PartType type) : package_(package), name_(name), type_(type)
{
}

ZAPart::~ZAPart() = default;

std::string_view ZAPart::getFileName() const
{
    return fileNameOf(name_);
}

// A miss is not remembered, so a relationships part that is added later is found by the next call.
// A remembered one that has since been removed is looked up anew.
ZARelationshipBase* ZAPart::findRelationshipPart() const
{
    // A removed part keeps the relationships that it had: its name may be another's by now.
    if (!deleted_ && (!relationships_ || relationships_->isDeleted())) {
        const PartReference name(withLeadingSlash(relsPartNameFor(name_)), {});
        ZAPart* part = package_.findPartByTypeAndReference(ZO_PART_RELATIONSHIPS, name);
        relationships_ = part ? &part->as<ZARelationshipBase>() : nullptr;
    }
    return relationships_;
}

ZARelationshipBase& ZAPart::ensureRelationshipPart()
{
    // Checked first, because a relationships part made for the name of a removed part would belong
    // to whichever part uses that name now.
    if (deleted_)
        throw ZAException(ERR_ACCESS_PART_NOT_FOUND);
    if (ZARelationshipBase* existing = findRelationshipPart())
        return *existing;
    return package_.addPartFromText(ZO_PART_RELATIONSHIPS, relsPartNameFor(name_), Templates::kRelationships)
        .as<ZARelationshipBase>();
}

ZAPackageReader& ZAPart::getSource() const
{
    return *package_.source_;
}

void ZAPart::requireStoredData() const
{
    // Loaded markup is refused because it may have changed since it was read from these bytes.
    if (state_ != DataSourceState::InSource && state_ != DataSourceState::Owned)
        throw ZAException(ERR_WRITE_CANNOT_DETERMINE_PART_DATA_SOURCE);
}

// Like readOrigin, this leaves the state unchecked, so a loaded part can still reach what it was
// loaded from. With neither origin, `value()` throws.
std::size_t ZAPart::getOriginSize() const
{
    return ownData_ ? ownData_->getInfo().size : getSource().getEntrySize(sourceEntryIndex_.value());
}

void ZAPart::readOrigin(std::span<std::uint8_t> buffer) const
{
    if (ownData_)
        ownData_->read(buffer);
    else
        getSource().readEntry(sourceEntryIndex_.value(), buffer);
}

void ZAPart::streamData(ZCommon::ZOutputStream& out) const
{
    if (ownData_)
        ownData_->stream(out);
    else
        getSource().streamEntry(sourceEntryIndex_.value(), out);
}

std::size_t ZAPart::getStoredSize() const
{
    requireStoredData();
    return getOriginSize();
}

std::vector<std::uint8_t> ZAPart::readData() const
{
    // Getting the size also checks the state, which readOrigin does not.
    std::vector<std::uint8_t> bytes(getStoredSize());
    readOrigin(bytes);
    return bytes;
}

void ZAPart::readData(std::span<std::uint8_t> buffer) const
{
    requireStoredData();
    readOrigin(buffer);
}

void ZAPart::writeDataToFile(const std::string& path) const
{
    requireStoredData();
    ZCommon::ZFileOutputStream file(path);
    streamData(file);
    // Reached only when everything was streamed; an exception before it leaves the file
    // uncommitted.
    file.commit();
}

void ZAPart::setData(std::span<const std::uint8_t> bytes)
{
    // A new object replaces the old one instead of changing it, so other parts that share the old
    // data keep it.
    ownData_ = std::make_shared<const DeflatedData>(
        [bytes](ZCommon::ZOutputStream& out) { out.write(bytes.data(), bytes.size()); });
    sourceEntryIndex_.reset();
    state_ = DataSourceState::Owned;
    // The package is told only if a hash had been computed.
    if (!contentHash_.empty()) {
        contentHash_.clear();
        package_.forgetContentHashes();
    }
}

const std::string& ZAPart::getContentHash()
{
    // Empty means not yet computed, as an MD5 digest in hexadecimal has 32 characters.
    if (contentHash_.empty())
        contentHash_ = computeContentHash();
    return contentHash_;
}

std::string ZAPart::computeContentHash()
{
    requireStoredData();
    DigestStream digest;
    streamData(digest);
    return digest.finish();
}

// Meant for a part without data of its own, which would be read in preference to the entry.
void ZAPart::setDataSource(std::size_t entryIndex)
{
    sourceEntryIndex_ = entryIndex;
    state_ = DataSourceState::InSource;
}

void ZAPart::copyDataTo(ZAPart& other)
{
    requireStoredData();
    // Own data can be shared because it is const. An entry has to be copied, since the other part
    // may outlive this container. The other part's hash is not reset, hence the need for a new
    // part.
    other.ownData_ =
        ownData_ ? ownData_ : std::make_shared<const DeflatedData>(getSource().copyEntry(*sourceEntryIndex_));
    other.state_ = DataSourceState::Owned;
}

std::uint64_t ZAPart::estimateEntrySize() const
{
    // A part still in the source adds nothing, as the size of the container already covers it.
    return ownData_ ? ownData_->getInfo().compressedSize : 0;
}

void ZAPart::writeEntry(ZipWriter& zip)
{
    requireStoredData();
    // Either way the bytes go out as they were deflated, under the current name, so a renamed part
    // needs no compressing again.
    if (ownData_)
        zip.add(name_, *ownData_);
    else
        getSource().copyEntryToZip(*sourceEntryIndex_, name_, zip);
}

void ZAPart::accept(ZAVisitor& visitor)
{
    visitor.visitPart(*this);
}

} // namespace ZolvyAccess
