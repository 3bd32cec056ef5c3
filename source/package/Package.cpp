/*
 * Creates, opens, changes and writes a package of parts. A package starts from templates or from a
 * ZIP container, whose reader stays attached because untouched parts are copied from it on saving.
 * Parts added later from data, text or another package all pass through addNewPart, which checks
 * the name and registers the content type, or leaves nothing behind. The allowances for fonts and
 * glyphs are totals for the whole package, scaled by its source size.
 */
#include "package/Package.h"

#include "common/CountingBufferStream.h"
#include "common/FileOutputStream.h"
#include "common/Files.h"
#include "common/Limits.h"
#include "package/ContentTypesPart.h"
#include "package/CorePropertiesPart.h"
#include "package/FixedDocumentPart.h"
#include "package/FixedDocumentSequencePart.h"
#include "package/FixedPagePart.h"
#include "package/NewPartsGuard.h"
#include "package/PackageReader.h"
#include "package/PartNames.h"
#include "package/Relationships.h"
#include "package/Templates.h"
#include "package/zip/ZipWriter.h"

namespace ZolvyAccess {
namespace {

/// Files of this size and more are read in place.
constexpr std::uint64_t kInPlaceSize = 500 << 20;

std::unique_ptr<ZipInput> openInput(const std::string& path)
{
    // The limit is 500 MiB, or 524,288,000 bytes. A file of exactly that size is already read in
    // place, as is a smaller one for which memory runs out.
    if (ZCommon::getFileSize(path) < kInPlaceSize) {
        try {
            return ZipInput::fromMemory(ZCommon::readFile(path));
        } catch (const std::bad_alloc&) {
            // Reading in place needs no memory to speak of.
        }
    }
    return ZipInput::fromFile(path);
}

// Turns an absent part into the error that the caller names, so the getters built on it can return
// references.
template <typename Part>
Part& requirePart(const ZAPackage& package, PartType type, ZOError missing)
{
    ZAPart* part = package.findPartByType(type);
    if (!part)
        throw ZAException(missing);
    return part->as<Part>();
}

} // namespace

ZAPackage::ZAPackage() = default;
ZAPackage::~ZAPackage() = default;

std::unique_ptr<ZAPackage> ZAPackage::create(std::string_view name, bool withDocument)
{
    std::unique_ptr<ZAPackage> package(new ZAPackage);
    package->sourceName_ = name;
    package->addTemplate(ZO_PART_PACKAGE_RELATIONSHIPS, kPackageRelationshipsName, Templates::kPackageRelationships);
    package->addTemplate(ZO_PART_CONTENT_TYPES, kContentTypesName, Templates::kContentTypes);
    package->addTemplate(ZO_PART_FIXED_DOCUMENT_SEQUENCE, "FixedDocumentSequence.fdseq",
                         withDocument ? Templates::kSequenceWithDocument : Templates::kEmptySequence);
    // The document is only registered, since addDocumentReference would also insert a reference
    // into the sequence's markup.
    if (withDocument) {
        const ZAPart& document =
            package->addTemplate(ZO_PART_FIXED_DOCUMENT, "Documents/1/FixedDocument.fdoc", Templates::kDocument);
        package->getFixedDocumentSequencePart().registerDocument(document.getId());
    }
    return package;
}

ZAXMLPart& ZAPackage::addTemplate(PartType type, std::string_view name, std::string_view xml)
{
    // Uses addPart directly because addNewPart needs the content types part, which is itself made
    // through this method.
    auto& part = addPart(createPartForType(type, *this, name)).as<ZAXMLPart>();
    part.setXmlData(xml);
    return part;
}

std::unique_ptr<ZAPackage> ZAPackage::readFromMemory(std::string_view name, std::span<const std::uint8_t> bytes)
{
    // The bytes are copied, so the caller's buffer is not needed once this returns.
    return open(name, ZipInput::fromMemory(std::string(bytes.begin(), bytes.end())));
}

std::unique_ptr<ZAPackage> ZAPackage::readFromFile(const std::string& path)
{
    return open(path, openInput(path));
}

std::unique_ptr<ZAPackage> ZAPackage::open(std::string_view name, std::unique_ptr<ZipInput> input)
{
    std::unique_ptr<ZAPackage> package(new ZAPackage);
    package->source_ = std::make_unique<ZAPackageReader>(*package, std::move(input));
    // Only XML errors are translated here; other exceptions pass unchanged. Either way the
    // unfinished package is freed by its unique_ptr.
    try {
        package->source_->scanEntries();
    } catch (const ZolvyXML::XMLException& error) {
        throw ZAException(ERR_INIT_PARSE_ERROR, "ERR_INIT_PARSE_ERROR: " + error.getDescription());
    }
    package->sourceName_ = name;
    package->sourceSize_ = package->source_->getContainerSize();
    package->fileName_ = name;
    package->dirty_ = false;
    return package;
}

void ZAPackage::writeContainer(ZCommon::ZOutputStream& out)
{
    ZipWriter zip(out);
    for (const PartId id : getPartIds())
        getPartById(id).writeEntry(zip);
    // Comes after the last entry because a ZIP container ends with a directory of all its entries.
    zip.finish();
}

void ZAPackage::saveToFile(const std::string& path)
{
    try {
        ZCommon::ZFileOutputStream file(path);
        // Untouched parts are copied from the container, which may be that very file.
        if (file.writesInPlace() && source_)
            source_->keepApartFrom(path);
        writeContainer(file);
        // Reached only when the whole container has been written, as an exception on the way skips
        // it.
        file.commit();
    } catch (const ZCommon::ZException& error) {
        if (error.getCode() == ERR_FILE_CANNOT_WRITE)
            throw ZAException(ERR_ZIP_CANNOT_WRITE);
        throw;
    }
}

std::size_t ZAPackage::writeToBuffer(std::span<std::uint8_t> buffer)
{
    ZCommon::ZCountingBufferStream out(buffer);
    writeContainer(out);
    return out.getTotal();
}

const std::string& ZAPackage::getFileName() const
{
    return hasFileName() ? fileName_ : sourceName_;
}

ZAFixedDocumentSequencePart& ZAPackage::getFixedDocumentSequencePart() const
{
    return requirePart<ZAFixedDocumentSequencePart>(*this, ZO_PART_FIXED_DOCUMENT_SEQUENCE,
                                                    ERR_OBJECT_NO_FIXED_DOCUMENT_SEQUENCE);
}

ZAContentTypesPart& ZAPackage::getContentTypesPart() const
{
    return requirePart<ZAContentTypesPart>(*this, ZO_PART_CONTENT_TYPES, ERR_ACCESS_CANNOT_FIND_CONTENT_TYPES_PART);
}

ZARelationshipBase& ZAPackage::getPackageRelationshipPart() const
{
    return requirePart<ZARelationshipBase>(*this, ZO_PART_PACKAGE_RELATIONSHIPS,
                                           ERR_ACCESS_CANNOT_FIND_PACKAGE_RELATIONSHIP);
}

ZACorePropertiesPart& ZAPackage::getOrCreateCorePropertiesPart()
{
    if (ZAPart* existing = findPartByType(ZO_PART_CORE_PROPERTIES))
        return existing->as<ZACorePropertiesPart>();

    // Fetched before anything is added, so a package that lacks this part fails unchanged.
    ZARelationshipBase& relationships = getPackageRelationshipPart();
    const std::string name = makeCanonicalPartName(0, 0, {.package = this}, "core.coreprop", ZO_PART_CORE_PROPERTIES);
    // The guard inside addNewPart has already let go when the relationship is added, so it takes
    // this outer one to remove the part if that step fails.
    NewPartsGuard guard(*this);
    ZAPart& part = addPartFromText(ZO_PART_CORE_PROPERTIES, name, Templates::kCoreProperties);
    if (!relationships.hasTarget(part.getId()))
        relationships.addRelationship(part, RelationshipType::CoreProperties);
    guard.keep();
    return part.as<ZACorePropertiesPart>();
}

ZAPart& ZAPackage::addNewPart(std::unique_ptr<ZAPart> part, std::string_view contentType)
{
    // The leading slash makes the reference absolute, which is why an empty base name will do.
    if (findPartByReference(PartReference(withLeadingSlash(part->getName()), {})))
        throw ZAException(ERR_ACCESS_PART_NAME_ALREADY_IN_USE);
    NewPartsGuard guard(*this);
    ZAPart& added = addPart(std::move(part));
    getContentTypesPart().registerContentType(added.getName(), contentType);
    guard.keep();
    // Raises the size that the font and glyph allowances are scaled by, but only for a part that
    // stays.
    sourceSize_ += added.estimateEntrySize();
    return added;
}

ZAPart& ZAPackage::addPartFromData(PartType type, std::string_view name, std::span<const std::uint8_t> bytes)
{
    // The part is filled while it is still outside the package, so a failure in setData leaves
    // nothing to undo. addPartFromText and importPart keep to the same order.
    std::unique_ptr<ZAPart> part = createPartForType(type, *this, withoutLeadingSlash(name));
    part->setData(bytes);
    return addNewPart(std::move(part), usualContentType(type, name));
}

ZAPart& ZAPackage::addPartFromText(PartType type, std::string_view name, std::string_view xml)
{
    std::unique_ptr<ZAPart> part = createPartForType(type, *this, withoutLeadingSlash(name));
    part->as<ZAXMLPart>().setXmlData(xml);
    return addNewPart(std::move(part), usualContentType(type, name));
}

ZAPart& ZAPackage::importPart(ZAPart& part, std::string_view name)
{
    std::unique_ptr<ZAPart> copy = createPartForType(part.getType(), *this, withoutLeadingSlash(name));
    part.copyDataTo(*copy);
    // The content type is the one that the part has in its own package, which need not be the
    // usual one for its type.
    return addNewPart(std::move(copy), part.getPackage().getContentTypesPart().getContentTypeOf(part));
}

void ZAPackage::renamePart(ZAPart& part, std::string_view name)
{
    ZAContentTypesPart& contentTypes = getContentTypesPart();
    std::vector<NewName> names = {{&part, std::string(withoutLeadingSlash(name))}};
    // The name of a relationships part is derived from its owner's, as in Pages/_rels/2.fpage.rels
    // for Pages/2.fpage, so it has to change along with it.
    if (ZAPart* relationships = part.findRelationshipPart())
        names.push_back({relationships, std::string(withoutLeadingSlash(relsPartNameFor(name)))});
    // The new names get their content types while the parts still go by the old ones. If this
    // fails, no part has been renamed yet.
    for (const NewName& renamed : names)
        contentTypes.registerContentType(renamed.name, contentTypes.getContentTypeOf(*renamed.part));
    swapPartNames(names);
    // After the swap each entry holds the part's former name. When a.png becomes b.png, b.png was
    // registered above and the override of a.png goes here.
    for (const NewName& old : names)
        contentTypes.removeOverride(old.name);
}

void ZAPackage::removePart(ZAPart& part, ZAPart* relationships) noexcept
{
    for (ZAPart* removed : {&part, relationships}) {
        if (!removed)
            continue;
        // A marked part still has its name, which the next step needs to find the override.
        markDeleted(*removed);
        getContentTypesPart().removeOverride(removed->getName());
    }
}

std::optional<LinkDestination> ZAPackage::resolveLinkToPage(std::string_view link, ZAFixedDocumentPart* document)
{
    const std::size_t hash = link.find('#');
    // A link such as #Intro stays in the given document. In Doc.fdoc#Intro the text before the
    // hash names the document, and it is resolved against the name of a structure part: the given
    // document's own, or else one found in the package.
    if (hash != 0) {
        const ZAPart* structure = document ? document->findDocumentStructurePart() : nullptr;
        if (!structure)
            structure = findPartByType(ZO_PART_DOCUMENT_STRUCTURE);
        ZAPart* named = structure ? findPartByReference({link.substr(0, hash), structure->getName()}) : nullptr;
        if (!named)
            throw ZAException(ERR_ACCESS_PART_NOT_FOUND);
        // A part that exists but is no document becomes null here, which ends below as no
        // destination instead of an error.
        document = dynamic_cast<ZAFixedDocumentPart*>(named);
    }

    const std::string_view targetName = link.substr(hash + 1);
    const std::optional<std::size_t> position = document ? document->findLinkTarget(targetName) : std::nullopt;
    if (!position)
        return std::nullopt;
    ZAPart* page = document->getPageContents().getItems()[*position].part;
    // The page is null if the listed part is not a fixed page. The target name is copied because
    // the view points into the caller's link.
    return LinkDestination{document, dynamic_cast<ZAFixedPagePart*>(page), std::string(targetName)};
}

bool ZAPackage::admitFont(std::size_t size)
{
    using namespace ZCommon::Limits;
    // A refused font is not added to the total, so a smaller one may still be admitted afterwards.
    if (static_cast<double>(fontBytes_ + size) > kMaxFontBytes * memoryFactor(sourceSize_))
        return false;
    fontBytes_ += size;
    return true;
}

bool ZAPackage::admitGlyph(double work)
{
    using namespace ZCommon::Limits;
    // Unlike admitFont, this adds the work even when the answer is no, so the total can stand
    // above the limit. Negative work, as from ZAFontPart::replaceWithFile, brings it down again.
    return (glyphWork_ += work) <= kMaxGlyphReadingWork * timeFactor(sourceSize_);
}

} // namespace ZolvyAccess
