#include "package/Relationships.h"

#include "package/ListMarkup.h"
#include "package/Package.h"
#include "package/PartNames.h"
#include "package/Visitor.h"

#include <algorithm>

namespace ZolvyAccess {
namespace {

using ZolvyXML::XmlNavigator;

struct KnownRelationship {
    RelationshipType type;
    std::string_view uri;
    PartType target; ///< as findPartByTypeAndReference takes it
};

#define XPS "http://schemas.microsoft.com"
#define OPC "http://schemas.openxmlformats.org/package/2006/relationships"

using enum RelationshipType;
constexpr KnownRelationship kKnownRelationships[] = {
    {Other, "", ZO_PART_OTHER},
    {FixedRepresentation, XPS "/xps/2005/06/fixedrepresentation", ZO_PART_FIXED_DOCUMENT_SEQUENCE},
    {Thumbnail, OPC "/metadata/thumbnail", ZO_PART_IMAGE},
    {CoreProperties, OPC "/metadata/core-properties", ZO_PART_CORE_PROPERTIES},
    {ExtendedProperties, XPS "/metro/2005/05/md/extended-properties", ZO_PART_EXTENDED_PROPERTIES},
    {Signature, OPC "/digital-signature/signature", ZO_PART_OTHER},
    {SignatureCertificate, OPC "/digital-signature/certificate", ZO_PART_OTHER},
    {SignatureOrigin, OPC "/digital-signature/origin", ZO_PART_OTHER},
    {SignatureDefinitions, XPS "/xps/2005/06/signature-definitions", ZO_PART_OTHER},
    {DiscardControl, XPS "/xps/2005/06/discard-control", ZO_PART_OTHER},
    {DocumentStructure, XPS "/xps/2005/06/documentstructure", ZO_PART_OTHER},
    {PrintTicket, XPS "/xps/2005/06/printticket", ZO_PART_PRINT_TICKET},
    {RequiredResource, XPS "/xps/2005/06/required-resource", ZO_PART_REQUIRED_RESOURCE},
    {RestrictedFont, XPS "/xps/2005/06/restricted-font", ZO_PART_FONT},
    {StoryFragments, XPS "/xps/2005/06/storyfragments", ZO_PART_STORY_FRAGMENTS},
};
constexpr std::string_view kNamespace = OPC;

#undef XPS
#undef OPC

constexpr std::string_view kRoot = "Relationships";
constexpr std::string_view kItem = "Relationship";

const KnownRelationship& knownRelationship(std::string_view uri)
{
    const auto known = std::ranges::find(kKnownRelationships, uri, &KnownRelationship::uri);
    return known == std::end(kKnownRelationships) ? kKnownRelationships[0] : *known;
}

} // namespace

RelationshipType relationshipTypeOf(std::string_view uri)
{
    return knownRelationship(uri).type;
}

std::string_view relationshipTypeUri(RelationshipType type)
{
    return std::ranges::find(kKnownRelationships, type, &KnownRelationship::type)->uri;
}

std::vector<RelationshipElement> ZARelationshipBase::getElements(std::string_view originalName)
{
    std::vector<RelationshipElement> elements;
    const std::optional<XmlNavigator> root = findRoot(kRoot);
    if (!root)
        return elements;
    for (const XmlNavigator element : listItemsOf(*root)) {
        if (!hasLocalName(element, kItem))
            continue;
        std::optional<std::string> type = readAttribute(element, "Type");
        const std::optional<std::string> target = readAttribute(element, "Target");
        if (type && target)
            elements.push_back({element, std::move(*type), PartReference(*target, originalName, true),
                                element.findAttribute("TargetMode") == "External" || isUrl(*target)});
    }
    return elements;
}

void ZARelationshipBase::parse()
{
    if (listed_)
        return;
    list_.clear();
    targets_.clear();
    for (const RelationshipElement& element : getElements()) {
        const KnownRelationship& known = knownRelationship(element.typeUri);
        if (const ZAPart* target = getPackage().findPartByTypeAndReference(known.target, element.target)) {
            list_.push_back({known.type, target->getId()});
            targets_.insert(target->getId());
        }
    }
    listed_ = true;
}

const std::vector<Relationship>& ZARelationshipBase::getAllTargets()
{
    parse();
    return list_;
}

std::vector<PartId> ZARelationshipBase::getTargetsOfType(RelationshipType type)
{
    std::vector<PartId> ids;
    for (const Relationship& relationship : getAllTargets())
        if (relationship.type == type)
            ids.push_back(relationship.target);
    return ids;
}

std::vector<PartId> ZARelationshipBase::getTargetsOfPartType(PartType type)
{
    std::vector<PartId> ids;
    for (const Relationship& relationship : getAllTargets())
        if (getPackage().getPartById(relationship.target).getType() == type)
            ids.push_back(relationship.target);
    return ids;
}

bool ZARelationshipBase::hasTarget(PartId id)
{
    parse();
    return targets_.contains(id);
}

ZAPart* ZARelationshipBase::findImageTargetByReference(const PartReference& reference)
{
    ZAPart* image = getPackage().findPartByTypeAndReference(ZO_PART_IMAGE, reference);
    return image && hasTarget(image->getId()) ? image : nullptr;
}

void ZARelationshipBase::addRelationship(const ZAPart& target, RelationshipType type)
{
    addRelationship(target, relationshipTypeUri(type));
}

void ZARelationshipBase::addRelationship(const ZAPart& target, std::string_view typeUri)
{
    parse();
    std::optional<XmlNavigator> root = findRoot(kRoot);
    if (!root)
        root = insertListItem(getCursor(), kAppend, kRoot, {{"xmlns", kNamespace}});

    const std::string id = makeUnusedId(*root);
    // Should anything below fail, the list is made anew from the markup.
    listed_ = false;
    ids_.insert(id);
    list_.push_back({relationshipTypeOf(typeUri), target.getId()});
    targets_.insert(target.getId());
    insertListItem(*root, kAppend, kItem,
                   {{"Id", id}, {"Type", typeUri}, {"Target", withLeadingSlash(target.getName())}});
    idsRevision_ = getDocument().getRevision();
    listed_ = true;
}

std::string ZARelationshipBase::makeUnusedId(const XmlNavigator& root)
{
    if (idsRevision_ != getDocument().getRevision()) {
        ids_.clear();
        for (const XmlNavigator element : root.children())
            if (const auto id = element.findAttribute("Id"))
                ids_.emplace(*id);
    }
    for (std::size_t number = root.getNumberOfChilds();; ++number)
        if (std::string id = "R" + std::to_string(number); !ids_.contains(id))
            return id;
}

void ZARelationshipBase::removeRelationshipTo(const ZAPart& target)
{
    if (!hasTarget(target.getId()))
        return;
    const std::string key = partNameKey(target.getName());
    std::vector<XmlNavigator> elements;
    for (const RelationshipElement& relationship : getElements())
        if (partNameKey(relationship.target.getName()) == key)
            elements.push_back(relationship.element);
    XmlNavigator::removeElements(std::move(elements));
    std::erase_if(list_, [&](const Relationship& relationship) { return relationship.target == target.getId(); });
    targets_.erase(target.getId());
}

ZARelationship::ZARelationship(ZAPackage& package, std::string_view name)
    : ZARelationshipBase(package, name, ZO_PART_RELATIONSHIPS)
{
}

void ZARelationship::accept(ZAVisitor& visitor)
{
    visitor.visitRelationship(*this);
}

ZAPackageRelationship::ZAPackageRelationship(ZAPackage& package)
    : ZARelationshipBase(package, kPackageRelationshipsName, ZO_PART_PACKAGE_RELATIONSHIPS)
{
}

} // namespace ZolvyAccess
