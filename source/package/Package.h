#pragma once

#include "package/PartTable.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace ZCommon {
class ZProgressReporter;
}

namespace ZolvyAccess {

class ZAContentTypesPart;
class ZACorePropertiesPart;
class ZAFixedDocumentPart;
class ZAFixedDocumentSequencePart;
class ZAFixedPagePart;
class ZAPackageReader;
class ZAXMLPart;
class ZipInput;

/// Where a link leads.
struct LinkDestination {
    ZAFixedDocumentPart* document;
    ZAFixedPagePart* page; ///< null when the document lists the target on a page that does not exist
    std::string targetName;
};

/// An open XPS package: the table of its parts, and the source from which their bytes are read on demand.
class ZAPackage : public PartTable {
public:
    static constexpr std::string_view kUntitled = "Untitled.xps";

    static std::unique_ptr<ZAPackage> create(std::string_view name, bool withDocument);
    /// Opens a copy of `bytes`.
    static std::unique_ptr<ZAPackage> readFromMemory(std::string_view name, std::span<const std::uint8_t> bytes);
    static std::unique_ptr<ZAPackage> readFromFile(const std::string& path);
    ~ZAPackage();

    /// Writes through a ZFileOutputStream, which tells what a failure leaves behind. The modified flag is the caller's
    /// to clear.
    void saveToFile(const std::string& path);
    /// Returns the size of the whole container; it is complete in `buffer` if that is no smaller.
    std::size_t writeToBuffer(std::span<std::uint8_t> buffer);

    bool hasFileName() const { return !fileName_.empty(); }
    /// The file name, or the name that the package was created or opened under when it has none.
    const std::string& getFileName() const;
    void setFileName(std::string_view name) { fileName_ = name; }
    bool isDirty() const { return dirty_; }
    void setDirty(bool dirty) { dirty_ = dirty; }

    /// The measure of the work that the package may ask for: the size of the container that it was read from, if any,
    /// and roughly what the parts added since would take in one.
    std::uint64_t getSourceSize() const { return sourceSize_; }
    /// Counts a font that is about to be read; false when the package's fonts are out of all proportion to its size.
    [[nodiscard]] bool admitFont(std::size_t size);
    /// The same for the nanoseconds that the first reading of a glyph took.
    [[nodiscard]] bool admitGlyph(double work);

    /// ERR_OBJECT_NO_FIXED_DOCUMENT_SEQUENCE when there is none.
    ZAFixedDocumentSequencePart& getFixedDocumentSequencePart() const;
    ZAContentTypesPart& getContentTypesPart() const;
    ZARelationshipBase& getPackageRelationshipPart() const;
    ZACorePropertiesPart& getOrCreateCorePropertiesPart();

    // These add a part and declare its content type. A name in use is ERR_ACCESS_PART_NAME_ALREADY_IN_USE.

    ZAPart& addPartFromData(PartType type, std::string_view name, std::span<const std::uint8_t> bytes);
    ZAPart& addPartFromText(PartType type, std::string_view name, std::string_view xml);
    /// Copies a part of any package as it is: neither its relationships nor the parts it names come along.
    ZAPart& importPart(ZAPart& part, std::string_view name);

    /// Gives a part and its relationships part a free name. References to it are the caller's to change.
    void renamePart(ZAPart& part, std::string_view name);
    /// Removes a part together with its relationships part, which the caller finds beforehand, since finding it can
    /// fail and removing cannot. References to them are the caller's to remove.
    void removePart(ZAPart& part, ZAPart* relationships) noexcept;

    /// Frees the decoded pixels of every image; they are decoded again when they are needed.
    void releaseImageMemory() noexcept;

    /// Appends a copy of a document of any package, with all that it uses. A failure adds nothing.
    void mergeDocument(ZAFixedDocumentPart& document, ZCommon::ZProgressReporter& progress);

    /// Finds the page that lists a link's target. "#name" is looked for in `document`; a part name before the "#" is
    /// relative to that document's structure part (or the package's first) and must exist: ERR_ACCESS_PART_NOT_FOUND.
    std::optional<LinkDestination> resolveLinkToPage(std::string_view link, ZAFixedDocumentPart* document);

private:
    friend class ZAPart;

    ZAPackage();
    static std::unique_ptr<ZAPackage> open(std::string_view name, std::unique_ptr<ZipInput> input);
    ZAXMLPart& addTemplate(PartType type, std::string_view name, std::string_view xml);
    ZAPart& addNewPart(std::unique_ptr<ZAPart> part, std::string_view contentType);
    void writeContainer(ZCommon::ZOutputStream& out);

    std::unique_ptr<ZAPackageReader> source_;
    std::string sourceName_;
    std::uint64_t sourceSize_ = 0;
    std::uint64_t fontBytes_ = 0;
    double glyphWork_ = 0;
    std::string fileName_;
    bool dirty_ = true;
};

} // namespace ZolvyAccess
