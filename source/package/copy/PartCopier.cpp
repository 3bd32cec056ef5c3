#include "package/copy/PartCopier.h"

#include "package/FixedDocumentSequencePart.h"
#include "package/FixedPagePart.h"
#include "package/Package.h"
#include "package/PartNames.h"
#include "package/Relationships.h"
#include "package/Templates.h"
#include "package/UnlessDamaged.h"

namespace ZolvyAccess {
namespace {

bool canBeResource(PartType type)
{
    switch (type) {
    case ZO_PART_FIXED_DOCUMENT_SEQUENCE:
    case ZO_PART_FIXED_DOCUMENT:
    case ZO_PART_FIXED_PAGE:
    case ZO_PART_CORE_PROPERTIES:
    case ZO_PART_CONTENT_TYPES:
    case ZO_PART_RELATIONSHIPS:
    case ZO_PART_PACKAGE_RELATIONSHIPS:
        return false;
    default:
        return true;
    }
}

/// Whether the bytes alone say what a part of that type means.
bool canBeShared(PartType type)
{
    return type == ZO_PART_IMAGE || type == ZO_PART_FONT || type == ZO_PART_COLOR_PROFILE;
}

bool holdsReferences(PartType type)
{
    return type == ZO_PART_RESOURCE_DICTIONARY || type == ZO_PART_DOCUMENT_STRUCTURE;
}

/// An image is drawn only by a page that has a relationship to it.
bool canDrawWith(const ZAPart& page, const ZAPart* resource)
{
    if (!resource || resource->getType() != ZO_PART_IMAGE)
        return resource != nullptr;
    ZARelationshipBase* relationships = page.findRelationshipPart();
    return relationships && relationships->hasTarget(resource->getId());
}

/// Removing the other elements one by one would move all that follow each time.
std::string relationshipsMarkupOf(const std::vector<ZolvyXML::XmlNavigator>& elements)
{
    ZolvyXML::XmlDocument markup;
    markup.parse(std::string(Templates::kRelationships));
    ZolvyXML::XmlNavigator root(markup);
    root.toChild(0);
    root.appendChildCopies(elements);
    return markup.serialize();
}

} // namespace

void relateResources(ZAPart& holder, const std::vector<ZAPart*>& resources)
{
    for (const ZAPart* resource : resources)
        if (ZARelationshipBase& relationships = holder.ensureRelationshipPart();
            !relationships.hasTarget(resource->getId()))
            relationships.addRelationship(*resource, RelationshipType::RequiredResource);
}

PartCopier::PartCopier(ZAPackage& target, std::size_t documentIndex, Policy policy, unsigned suffixNumber)
    : target_(target), documentIndex_(documentIndex), policy_(policy), suffixNumber_(suffixNumber), guard_(target)
{
}

void PartCopier::setPage(const ZAPart& source, std::size_t pageIndex)
{
    page_ = &source;
    pageIndex_ = pageIndex;
}

void PartCopier::redirect(const ZAPart& source, std::string_view name)
{
    destinations_[source.getId()] = withLeadingSlash(name);
}

void PartCopier::redirectDocumentOf(const ZAFixedPagePart& page, const ZAPart& newDocument)
{
    if (&page.getPackage() != &target_)
        destinations_[page.getOwnerDocumentId()] = withLeadingSlash(newDocument.getName());
}

std::optional<std::string> PartCopier::findDestination(const ZAPart& linked) const
{
    if (const auto destination = destinations_.find(linked.getId()); destination != destinations_.end())
        return destination->second;
    if (&linked.getPackage() == &target_)
        return withLeadingSlash(linked.getName());
    if (linked.getType() == ZO_PART_FIXED_DOCUMENT_SEQUENCE)
        return withLeadingSlash(target_.getFixedDocumentSequencePart().getName());
    return std::nullopt;
}

std::optional<std::string> PartCopier::rewriteLink(std::string_view uri, const ZAPart& holder) const
{
    const ReferencedPart found = findReferencedPart(uri, holder);
    if (!found.part)
        return std::nullopt;
    if (std::optional<std::string> name = findDestination(*found.part))
        return name->append(found.fragment);
    // The part stays behind. A named target is found through the sequence should it be copied too, earlier or later.
    if (found.fragment.empty())
        return "";
    return withLeadingSlash(target_.getFixedDocumentSequencePart().getName()).append(found.fragment);
}

ZAPart* PartCopier::findCopy(PartId source) const
{
    const auto copy = copies_.find(source);
    return copy == copies_.end() ? nullptr : copy->second;
}

std::string PartCopier::canonicalNameOf(const ZAPart& source) const
{
    return makeCanonicalPartName(documentIndex_, pageIndex_, {suffixNumber_}, source.getName(), source.getType());
}

void PartCopier::requireFreeName(const ZAPart& source) const
{
    const ZAPart* namesake = target_.findPartByReference(PartReference(canonicalNameOf(source), {}));
    if (namesake && !guard_.isNew(namesake->getId()))
        throw ZAException(ERR_ACCESS_PART_NAME_ALREADY_IN_USE);
}

ZAPart* PartCopier::findStandIn(ZAPart& source, const std::string& name)
{
    const bool shareable = canBeShared(source.getType());
    if (policy_ == Policy::ShareEqual && shareable)
        if (ZAPart* equal = target_.findPartByContent(source); equal && !guard_.isNew(equal->getId()))
            return equal;

    ZAPart* namesake = target_.findPartByReference(PartReference(name, {}));
    if (!namesake)
        return nullptr;
    if (policy_ == Policy::Normalize)
        return namesake != &source && shareable && haveEqualContent(*namesake, source) ? namesake : &source;
    // An obfuscated font cannot be given another file name, and the same name nearly always means the same font.
    return shareable && isObfuscatedFontName(name) && haveEqualContent(*namesake, source) ? namesake : nullptr;
}

ZAPart* PartCopier::importResource(ZAPart& source)
{
    if (!canBeResource(source.getType()))
        return nullptr;
    if (ZAPart* copy = findCopy(source.getId()))
        return copy;

    const std::string name = canonicalNameOf(source);
    ZAPart* copy = findStandIn(source, name);
    if (!copy) {
        copy = &target_.importPart(source, target_.makeUnusedPartName(name));
        incomplete_.push_back({&source, copy});
    }
    return copies_[source.getId()] = copy;
}

void PartCopier::importRelationships(const ZAPart& source, std::string_view copyName)
{
    ZARelationshipBase* original = source.findRelationshipPart();
    if (!original)
        return;
    for (const RelationshipElement& relationship : original->getElements())
        if (ZAPart* part =
                relationship.external ? nullptr : source.getPackage().findPartByReference(relationship.target))
            importResource(*part);

    auto& copy = target_.importPart(*original, relsPartNameFor(copyName)).as<ZARelationshipBase>();
    std::vector<RelationshipElement> relationships = copy.getElements(original->getName());
    std::vector<ZolvyXML::XmlNavigator> kept;
    for (RelationshipElement& relationship : relationships)
        if (relationship.external || retarget(relationship, source.getPackage()))
            kept.push_back(relationship.element);
    if (kept.size() < relationships.size())
        copy.setXmlData(relationshipsMarkupOf(kept));
}

/// False for a relationship whose target is missing, or stays behind.
bool PartCopier::retarget(RelationshipElement& relationship, const ZAPackage& source)
{
    ZAPart* part = source.findPartByReference(relationship.target);
    if (!part)
        return false;
    const ZAPart* resource = findCopy(part->getId());
    const std::optional<std::string> name = resource ? withLeadingSlash(resource->getName()) : findDestination(*part);
    return name && relationship.element.setAttributeValue("Target", *name);
}

ReferencedPart PartCopier::findResource(std::string_view uri, const ZAPart& holder) const
{
    ReferencedPart found = findReferencedPart(uri, holder);
    if (!found.part && page_)
        found = findReferencedPart(uri, *page_);
    // The Source of a dictionary may also be written from the package's root, without the leading "/".
    if (!found.part)
        if (ZAPart* part = holder.getPackage().findPartByName(uri);
            part && part->getType() == ZO_PART_RESOURCE_DICTIONARY)
            found = {part};
    if (policy_ == Policy::Normalize && &holder == page_ && !canDrawWith(holder, found.part))
        if (const ReferencedPart added = findAddedResource(uri); added.part)
            return added;
    return found;
}

/// A host that brings markup from another package adds its resources first, which files them under canonical names.
ReferencedPart PartCopier::findAddedResource(std::string_view uri) const
{
    const std::size_t hash = std::min(uri.rfind('#'), uri.size());
    for (const PartType type : {ZO_PART_IMAGE, ZO_PART_FONT, ZO_PART_RESOURCE_DICTIONARY, ZO_PART_COLOR_PROFILE}) {
        const PartReference name(makeCanonicalPartName(documentIndex_, pageIndex_, {}, uri.substr(0, hash), type), {});
        if (ZAPart* part = target_.findPartByTypeAndReference(type, name))
            return {part, uri.substr(hash)};
    }
    return {};
}

std::vector<ZAPart*> PartCopier::importResourcesOf(ZolvyXML::XmlDocument& markup, const ZAPart& source)
{
    std::vector<ZAPart*> resources;
    const auto rewriteResource = [&](std::string_view uri) -> std::optional<std::string> {
        const ReferencedPart found = findResource(uri, source);
        ZAPart* copy = found.part ? importResource(*found.part) : nullptr;
        if (!copy)
            return std::nullopt;
        resources.push_back(copy);
        return withLeadingSlash(copy->getName()).append(found.fragment);
    };

    // Run after run names the same few fonts.
    std::unordered_map<std::string, std::optional<std::string>> resourceUris;
    std::unordered_map<std::string, std::optional<std::string>> linkUris;
    const bool staysInPlace = policy_ == Policy::Normalize && &source == page_;
    rewriteReferences(markup, [&](std::string_view uri, ReferenceKind kind) {
        const bool isLink = kind == ReferenceKind::Link;
        const auto [known, isNew] = (isLink ? linkUris : resourceUris).try_emplace(std::string(uri));
        if (isNew && !(isLink && staysInPlace))
            known->second = isLink ? rewriteLink(uri, source) : rewriteResource(uri);
        return known->second;
    });
    return resources;
}

void PartCopier::completeCopies()
{
    for (; !incomplete_.empty(); incomplete_.pop_front()) {
        const auto [source, copy] = incomplete_.front();
        importRelationships(*source, copy->getName());
        if (!holdsReferences(copy->getType()))
            continue;
        auto& markup = copy->as<ZAXMLPart>();
        if (unlessDamaged([&] { markup.load(); }))
            relateResources(markup, importResourcesOf(markup.getDocument(), *source));
    }
}

ZAPart* PartCopier::copyResource(ZAPart& source)
{
    ZAPart* copy = importResource(source);
    completeCopies();
    return copy;
}

void PartCopier::copyRelationships(const ZAPart& source)
{
    importRelationships(source, getDestination(source));
    completeCopies();
}

std::vector<ZAPart*> PartCopier::copyResourcesOf(ZolvyXML::XmlDocument& markup, const ZAPart& source)
{
    std::vector<ZAPart*> resources = importResourcesOf(markup, source);
    completeCopies();
    return resources;
}

ZAXMLPart& PartCopier::copyListedPart(ZAXMLPart& source)
{
    auto& copy = target_.importPart(source, getDestination(source)).as<ZAXMLPart>();
    relateResources(copy, copyResourcesOf(copy.getDocument(), source));
    return copy;
}

} // namespace ZolvyAccess
