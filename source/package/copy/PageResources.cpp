// Bringing resources, and the content of other pages, onto a page.

#include "common/Files.h"
#include "markup/Elements.h"
#include "package/FixedDocumentPart.h"
#include "package/FixedPagePart.h"
#include "package/ImagePart.h"
#include "package/ListMarkup.h"
#include "package/Package.h"
#include "package/PartNames.h"
#include "package/Relationships.h"
#include "package/copy/PartCopier.h"

#include <algorithm>

namespace ZolvyAccess {
namespace {

using ZolvyXML::XmlDocument;
using ZolvyXML::XmlNavigator;

struct Place {
    std::size_t documentIndex;
    std::size_t pageIndex;
};

Place placeOf(const ZAFixedPagePart& page)
{
    ZAFixedDocumentPart& document = page.getOwnerDocument();
    return {document.getDocumentIndex(), document.getPageIndex(page.getId())};
}

/// A copier for resources that `target` is to get from `source`.
struct ResourceCopier : PartCopier {
    ResourceCopier(const ZAPart& source, const ZAFixedPagePart& target, Policy policy)
        : PartCopier(target.getPackage(), placeOf(target).documentIndex, policy)
    {
        setPage(source, placeOf(target).pageIndex);
    }
};

std::vector<ZAPart*> copyRequiredResources(const ZAFixedPagePart& page, PartCopier& copier)
{
    std::vector<ZAPart*> copies;
    if (ZARelationshipBase* relationships = page.findRelationshipPart())
        for (const RelationshipType type : {RelationshipType::RequiredResource, RelationshipType::RestrictedFont})
            for (const PartId id : relationships->getTargetsOfType(type))
                if (ZAPart* copy = copier.copyResource(page.getPackage().getPartById(id)))
                    copies.push_back(copy);
    return copies;
}

void copyContent(const XmlNavigator& page, XmlNavigator canvas)
{
    std::vector<XmlNavigator> dictionaries, objects;
    for (const XmlNavigator child : page.children()) {
        if (hasLocalName(child, "Glyphs") || hasLocalName(child, "Path") || hasLocalName(child, "Canvas"))
            objects.push_back(child);
        if (!hasLocalName(child, "FixedPage.Resources"))
            continue;
        for (const XmlNavigator dictionary : child.children())
            if (hasLocalName(dictionary, "ResourceDictionary"))
                dictionaries.push_back(dictionary);
    }
    if (!dictionaries.empty())
        insertListItem(canvas, 0, "Canvas.Resources", {}).appendChildCopies(dictionaries);
    canvas.appendChildCopies(objects);
}

} // namespace

ZAPart& ZAFixedPagePart::addResource(ZAPart& resource)
{
    ZARelationshipBase& relationships = ensureRelationshipPart();
    ResourceCopier copier(resource, *this, PartCopier::Policy::Copy);
    copier.requireFreeName(resource);
    ZAPart* copy = copier.copyResource(resource);
    if (!copy)
        throw ZAException(ERR_OBJECT_TYPE_MISMATCH);
    relationships.addRelationship(*copy, RelationshipType::RequiredResource);
    copier.keep();
    return *copy;
}

ZAPart& ZAFixedPagePart::addResourceFile(PartType type, const std::string& path)
{
    ZAPackage& package = getPackage();
    const Place place = placeOf(*this);
    const std::string content = ZCommon::readFile(path);
    const std::span bytes(reinterpret_cast<const std::uint8_t*>(content.data()), content.size());
    const ImageKind kind = type == ZO_PART_IMAGE ? sniffImageFormat(content) : ImageKind::None;
    const std::string name = makeCanonicalPartName(place.documentIndex, place.pageIndex, {},
                                                   path.substr(path.rfind('\\') + 1), type, static_cast<int>(kind));

    ZARelationshipBase& relationships = ensureRelationshipPart();
    NewPartsGuard guard(package);
    ZAPart* part = package.findPartByTypeAndReference(type, PartReference(name, {}));
    if (!part || part->getStoredSize() != bytes.size() || !std::ranges::equal(part->readData(), bytes))
        part = &package.addPartFromData(type, package.makeUnusedPartName(name), bytes);
    relationships.addRelationship(*part, RelationshipType::RequiredResource);
    guard.keep();
    package.setDirty(true);
    return *part;
}

void ZAFixedPagePart::copyResourcesFrom(ZAFixedPagePart& other)
{
    ZARelationshipBase* theirs = other.findRelationshipPart();
    if (!theirs)
        return;
    ZARelationshipBase& ours = ensureRelationshipPart();
    ResourceCopier copier(other, *this, PartCopier::Policy::Copy);

    std::vector<std::pair<ZAPart*, std::string>> copies;
    for (RelationshipElement& relationship : theirs->getElements()) {
        ZAPart* part = relationship.external ? nullptr : other.getPackage().findPartByReference(relationship.target);
        if (!part)
            continue;
        copier.requireFreeName(*part);
        if (ZAPart* copy = copier.copyResource(*part))
            copies.emplace_back(copy, std::move(relationship.typeUri));
    }
    copier.keep();
    for (const auto& [copy, typeUri] : copies)
        ours.addRelationship(*copy, typeUri);
}

void ZAFixedPagePart::normalizeResourceNames()
{
    ResourceCopier copier(*this, *this, PartCopier::Policy::Normalize);
    XmlDocument& markup = getDocument();
    markup.normalize();

    XmlDocument::ScratchVersion edit(markup);
    const std::vector<ZAPart*> resources = copier.copyResourcesOf(markup, *this);
    copier.keep();
    relateResources(*this, resources);
    ZARelationshipBase* relationships = findRelationshipPart();
    if (!relationships)
        return edit.keep();

    // These also cover what the page uses only through a dictionary.
    std::vector<ZAPart*> originals;
    std::vector<ZAPart*> copies;
    for (const PartId id : relationships->getTargetsOfType(RelationshipType::RequiredResource)) {
        if (ZAPart* copy = copier.findCopy(id); copy && copy->getId() != id) {
            originals.push_back(&getPackage().getPartById(id));
            copies.push_back(copy);
        }
    }
    relateResources(*this, copies);
    edit.keep();

    // Other versions of the page, and a dictionary that stayed where it was, still use the originals.
    const bool usesOldDictionary = std::ranges::any_of(resources, [&](const ZAPart* resource) {
        return resource->getType() == ZO_PART_RESOURCE_DICTIONARY && copier.findCopy(resource->getId()) == resource;
    });
    if (!usesOldDictionary && !markup.canUndo() && !markup.canRedo())
        for (const ZAPart* original : originals)
            relationships->removeRelationshipTo(*original);
}

ZAXCanvas ZAFixedPagePart::copyPageOnTop(ZAFixedPagePart& target)
{
    const XmlNavigator targetRoot = target.getRoot("FixedPage", ERR_OBJECT_PARSE_ERROR);
    XmlDocument markup;
    markup.parse(getDocument().serialize());
    XmlNavigator root(markup);
    if (!root.toChildWithName("FixedPage"))
        throw ZAException(ERR_OBJECT_PARSE_ERROR);

    ResourceCopier copier(*this, target, PartCopier::Policy::Copy);
    copier.redirectDocumentOf(*this, target.getOwnerDocument());
    copier.redirect(*this, target.getName());
    const std::vector<ZAPart*> required = copyRequiredResources(*this, copier);
    const std::vector<ZAPart*> used = copier.copyResourcesOf(markup, *this);
    copier.keep();
    relateResources(target, required);
    relateResources(target, used);

    XmlNavigator canvas = insertListItem(targetRoot, kAppend, "Canvas", {});
    try {
        copyContent(root, canvas);
    } catch (...) {
        canvas.removeElement();
        throw;
    }
    return ZAXCanvas(canvas);
}

} // namespace ZolvyAccess
