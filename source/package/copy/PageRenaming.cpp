#include "package/copy/PageRenaming.h"

#include "package/FixedDocumentPart.h"
#include "package/Package.h"
#include "package/PartNames.h"
#include "package/Relationships.h"
#include "package/UnlessDamaged.h"
#include "package/copy/MarkupReferences.h"
#include "xml/XmlEscaping.h"

#include <algorithm>

namespace ZolvyAccess {
namespace {

/// An attribute that holds the name of a page.
struct Mention {
    ZolvyXML::XmlNavigator element;
    std::string_view attribute;
};
using Mentions = std::unordered_map<PartId, std::vector<Mention>>;

void findMentionsIn(ZARelationshipBase& relationships, Mentions& mentions)
{
    const ZAPackage& package = relationships.getPackage();
    const auto leadsToPage = [&](const Relationship& relationship) {
        return package.getPartById(relationship.target).getType() == ZO_PART_FIXED_PAGE;
    };
    if (std::ranges::none_of(relationships.getAllTargets(), leadsToPage))
        return;
    for (const RelationshipElement& relationship : relationships.getElements())
        if (const ZAPart* page = package.findPartByTypeAndReference(ZO_PART_FIXED_PAGE, relationship.target))
            mentions[page->getId()].push_back({relationship.element, "Target"});
}

Mentions findMentions(const ZAPackage& package)
{
    Mentions mentions;
    for (const PartId id : package.getPartIds()) {
        ZAPart& part = package.getPartById(id);
        if (auto* document = dynamic_cast<ZAFixedDocumentPart*>(&part)) {
            for (const SourceList::Item& item : document->getPageContents().getItems())
                if (item.part)
                    mentions[item.part->getId()].push_back({document->getCursorAt(item.slot), "Source"});
        } else if (auto* relationships = dynamic_cast<ZARelationshipBase*>(&part)) {
            unlessDamaged([&] { findMentionsIn(*relationships, mentions); });
        }
    }
    return mentions;
}

std::unordered_set<const ZAPart*> findLinkedParts(const ZAPackage& package)
{
    std::unordered_set<const ZAPart*> linked;
    for (const PartType type : {ZO_PART_FIXED_PAGE, ZO_PART_RESOURCE_DICTIONARY, ZO_PART_DOCUMENT_STRUCTURE}) {
        for (const PartId id : package.getPartIdsOfType(type)) {
            auto& holder = package.getPartById(id).as<ZAXMLPart>();
            for (const std::string& name : holder.getLinkedNames())
                linked.insert(findReferencedPart(name, holder).part);
        }
    }
    return linked;
}

/// Makes the page's references absolute. False for a page with edits or versions, which could hide relative ones.
bool freeFromFolder(ZAXMLPart& page)
{
    const bool wasLoaded = page.isLoaded();
    ZolvyXML::XmlDocument& markup = page.getDocument();
    if (markup.isEdited() || markup.canUndo() || markup.canRedo())
        return false;

    if (ZARelationshipBase* relationships = page.findRelationshipPart())
        for (RelationshipElement& relationship : relationships->getElements())
            if (!relationship.external)
                relationship.element.setAttributeValue("Target", withLeadingSlash(relationship.target.getName()));
    rewriteReferences(markup, [&](std::string_view uri, ReferenceKind) -> std::optional<std::string> {
        if (!findReferencedPart(uri, page).part)
            return std::nullopt;
        return withLeadingSlash(resolvePartName(uri, page.getName()));
    });

    if (!wasLoaded)
        markup.isEdited() ? page.compact() : page.unload();
    return true;
}

bool canMoveTo(ZAPart& page, std::string_view name)
{
    bool canMove = partNameKey(folderOf(page.getName())) == partNameKey(folderOf(name));
    if (!canMove)
        unlessDamaged([&] { canMove = freeFromFolder(page.as<ZAXMLPart>()); });
    return canMove;
}

/// All that can fail comes before the name changes, because a page under a name that its document does not list is lost.
void renamePage(ZAPart& page, std::string_view name, std::vector<Mention>& mentions)
{
    std::string stored;
    ZolvyXML::escapeXml(stored, withLeadingSlash(name), ZolvyXML::EscapeFor::AttributeValue);
    std::unordered_map<ZolvyXML::XmlDocument*, std::size_t> room;
    for (const Mention& mention : mentions)
        room[&mention.element.getDocument()] += stored.size();
    for (const auto& [markup, bytes] : room)
        markup->reserveText(bytes);

    page.getPackage().renamePart(page, name);
    for (Mention& mention : mentions)
        mention.element.setAttributeValue(mention.attribute, stored, ZolvyXML::Escape::No);
}

} // namespace

void shiftPageNames(ZAFixedDocumentPart& document, std::size_t position)
{
    if (!document.getPageContents().hasRoot())
        throw ZAException(ERR_ACCESS_UNKNOWN_PAGE);
    if (position >= document.getNumPages())
        return;

    ZAPackage& package = document.getPackage();
    const std::size_t documentIndex = document.getDocumentIndex();
    const std::vector<SourceList::Item> items = document.getPageContents().getItems();
    Mentions mentions = findMentions(package);
    // Links are not made to follow: that would edit other pages, and an undo there would bring the old name back.
    const std::unordered_set<const ZAPart*> linked = findLinkedParts(package);

    // From the end, so that each name has just been given up by the page behind.
    for (std::size_t index = items.size(); index-- > position;) {
        if (!items[index].hasSource)
            continue;
        ZAPart* page = items[index].part;
        if (!page || page->getType() != ZO_PART_FIXED_PAGE)
            throw ZAException(ERR_ACCESS_UNKNOWN_PAGE);

        // Taking a page's mentions out keeps one that is listed twice from being renamed twice.
        auto mentioned = mentions.extract(page->getId());
        const std::string name = newPageName(documentIndex, index + 1);
        const bool stays = !mentioned || linked.contains(page) || partNameKey(name) == partNameKey(page->getName());
        if (!stays && canMoveTo(*page, name))
            renamePage(*page, package.makeUnusedPartName(name), mentioned.mapped());
    }
}

} // namespace ZolvyAccess
