/*
 * Implements a fixed document on top of pages_, the list of its PageContent entries, whose
 * positions serve as page indexes throughout. Pages are looked up by index or by part id and
 * appended through that list. Link target names are cached until the document's revision changes.
 * The recursive visit goes from the document's related parts to the pages, each preceded by its
 * own related parts, and ends with the document itself.
 */
#include "package/FixedDocumentPart.h"

#include "common/ProgressReporter.h"
#include "markup/Elements.h"
#include "package/FixedDocumentSequencePart.h"
#include "package/FixedPagePart.h"
#include "package/ListMarkup.h"
#include "package/NewPartsGuard.h"
#include "package/Package.h"
#include "package/PartNames.h"
#include "package/Relationships.h"
#include "package/Templates.h"
#include "package/Visitor.h"

namespace ZolvyAccess {
namespace {

using ZolvyXML::XmlNavigator;

constexpr std::string_view kStructureRoot = "DocumentStructure";

/// Visits the targets of a part's relationships, then the relationships part. Pages and documents are reached through
/// their lists only: each is then seen once, and relationships that form a cycle lead nowhere.
void visitRelated(const ZAPart& part, ZAVisitor& visitor)
{
    ZARelationshipBase* relationships = part.findRelationshipPart();
    if (!relationships)
        return;
    // Loops over a copy, so a visitor may change the relationships without upsetting the
    // iteration.
    for (const Relationship& relationship : std::vector(relationships->getAllTargets())) {
        ZAPart& target = part.getPackage().getPartById(relationship.target);
        if (target.getType() != ZO_PART_FIXED_PAGE && target.getType() != ZO_PART_FIXED_DOCUMENT)
            target.accept(visitor);
    }
    relationships->accept(visitor);
}

} // namespace

ZAFixedDocumentPart::ZAFixedDocumentPart(ZAPackage& package, std::string_view name)
    : ZAXMLPart(package, name, ZO_PART_FIXED_DOCUMENT),
      pages_(*this, "FixedDocument", "PageContent", ZO_PART_FIXED_PAGE)
{
}

std::size_t ZAFixedDocumentPart::getDocumentIndex() const
{
    return getPackage().getFixedDocumentSequencePart().getDocumentIndex(getId());
}

// The error tells the cases apart: a missing root or an entry without a source is a parse error,
// an index past the end is an overflow, and a source that leads to no part is
// ERR_ACCESS_PART_NOT_FOUND.
PartId ZAFixedDocumentPart::getPagePartId(std::size_t index)
{
    if (!pages_.hasRoot())
        throw ZAException(ERR_INIT_PARSE_ERROR);
    if (index >= getNumPages())
        throw ZAException(ERR_INTERNAL_OVERFLOW);
    const SourceList::Item& item = pages_.getItems()[index];
    if (!item.part)
        throw ZAException(item.hasSource ? ERR_ACCESS_PART_NOT_FOUND : ERR_INIT_PARSE_ERROR);
    return item.part->getId();
}

ZAFixedPagePart& ZAFixedDocumentPart::getPagePart(std::size_t index)
{
    return getPackage().getPartById(getPagePartId(index)).as<ZAFixedPagePart>();
}

std::size_t ZAFixedDocumentPart::getPageIndex(PartId page)
{
    if (const std::optional<std::size_t> position = pages_.findPosition(page))
        return *position;
    throw ZAException(ERR_ACCESS_UNKNOWN_PAGE);
}

ZAFixedPagePart& ZAFixedDocumentPart::createPage()
{
    ZAPackage& package = getPackage();
    // The suggested name comes from the document's index and the current page count, so it is
    // worked out before the list grows.
    const std::string name = package.makeUnusedPartName(newPageName(getDocumentIndex(), getNumPages()));

    // Stands before the part is added and is told to keep it only after the insertion, so that an
    // exception in between does not leave a page that no list names.
    NewPartsGuard guard(package);
    auto& page = package.addPartFromText(ZO_PART_FIXED_PAGE, name, Templates::kPage).as<ZAFixedPagePart>();
    page.setOwnerDocumentId(getId());
    pages_.insert(kAppend, page);
    guard.keep();
    return page;
}

// The first related part of the right type wins. The result is null if there is none and the
// fallback below does not apply.
ZAXMLPart* ZAFixedDocumentPart::findDocumentStructurePart() const
{
    const ZAPackage& package = getPackage();
    if (ZARelationshipBase* relationships = findRelationshipPart())
        for (const Relationship& relationship : relationships->getAllTargets())
            if (ZAPart& part = package.getPartById(relationship.target); part.getType() == ZO_PART_DOCUMENT_STRUCTURE)
                return &part.as<ZAXMLPart>();

    // Without a relationship, a structure part can be told to be this document's only when there is no other document.
    const bool isAlone = package.getPartIdsOfType(ZO_PART_FIXED_DOCUMENT).size() == 1;
    ZAPart* part = isAlone ? package.findPartByType(ZO_PART_DOCUMENT_STRUCTURE) : nullptr;
    return part ? &part->as<ZAXMLPart>() : nullptr;
}

// False in both cases where getDocumentStructure() throws: no structure part, or one with another
// root element.
bool ZAFixedDocumentPart::hasDocumentStructure()
{
    ZAXMLPart* structure = findDocumentStructurePart();
    return structure && structure->findRoot(kStructureRoot);
}

ZAXDocumentStructure ZAFixedDocumentPart::getDocumentStructure()
{
    ZAXMLPart* structure = findDocumentStructurePart();
    if (!structure)
        throw ZAException(ERR_ACCESS_PART_NOT_FOUND);
    return ZAXDocumentStructure(structure->getRoot(kStructureRoot, ERR_OBJECT_PARSE_ERROR));
}

std::optional<std::size_t> ZAFixedDocumentPart::findLinkTarget(std::string_view name)
{
    if (linkTargetsRevision_ != getDocument().getRevision()) {
        linkTargets_.clear();
        const std::vector<SourceList::Item>& items = pages_.getItems();
        for (std::size_t position = 0; position < items.size(); ++position) {
            XmlNavigator targets = getCursorAt(items[position].slot);
            // Skipped entries still count in position, so the result remains valid as a page
            // index.
            if (!items[position].hasSource || !targets.toChildWithName("PageContent.LinkTargets"))
                continue;
            // If several pages declare the same name, the first one keeps it.
            for (const XmlNavigator target : targets.children())
                if (auto targetName = hasLocalName(target, "LinkTarget") ? readAttribute(target, "Name") : std::nullopt)
                    linkTargets_.try_emplace(std::move(*targetName), position);
        }
        // Set only after the whole scan, so a scan cut short by an exception is repeated on the
        // next call.
        linkTargetsRevision_ = getDocument().getRevision();
    }
    const auto found = linkTargets_.find(std::string(name));
    return found == linkTargets_.end() ? std::nullopt : std::optional(found->second);
}

void ZAFixedDocumentPart::accept(ZAVisitor& visitor)
{
    visitor.visitFixedDocument(*this);
}

void ZAFixedDocumentPart::acceptRecursive(ZADocumentVisitor& visitor, ZCommon::ZProgressReporter* progress)
{
    visitRelated(*this, visitor);
    // Without a root neither pages nor the document itself are visited, and no progress is
    // reported.
    if (!pages_.hasRoot())
        return;

    // A copy again: the visitor may alter the page list while the loop runs, and the indexes and
    // the total stay those of the start.
    const std::vector<SourceList::Item> items = pages_.getItems();
    std::unordered_set<PartId> visited;
    for (std::size_t index = 0; index < items.size(); ++index) {
        if (!items[index].hasSource)
            continue;
        // Found out only when the loop gets here, so earlier pages have already been visited by
        // then.
        if (!items[index].part)
            throw ZAException(ERR_ACCESS_PART_NOT_FOUND);
        auto& page = items[index].part->as<ZAFixedPagePart>();
        visitor.setPageIndex(index);
        // Reports the share of entries before this one: at index 2 of 4 that is 50. The value 100
        // is kept for the end.
        if (progress)
            progress->setProgress(static_cast<std::int32_t>(100 * index / items.size()));
        // A page listed twice is visited at its first position only. The index and the progress
        // are set before this test, so they advance for the repeated entry as well.
        if (!visited.insert(page.getId()).second)
            continue;
        visitRelated(page, visitor);
        page.accept(visitor);
    }
    accept(visitor);
    if (progress)
        progress->setProgress(100);
}

} // namespace ZolvyAccess
