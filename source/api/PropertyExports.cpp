// What describes a package rather than making up its pages: core properties, print ticket and thumbnails.

#include "api/Guard.h"
#include "api/Records.h"
#include "markup/XmlText.h"
#include "package/CorePropertiesPart.h"
#include "package/Relationships.h"

using namespace ZCommon;
using namespace ZolvyAccess;
using namespace ZolvyObjects;

namespace {

// Turns a search that may have found nothing into a handle. The caller picks the error for a
// missing part and also the tag, so the tag does not have to be derived from the part.
ZOHandle handleOrError(const ZAPart* part, ZOPartType tag, ZOError missing)
{
    if (!part)
        throw ZAException(missing);
    return handleOf(*part, tag);
}

// Accepts null, because a package or part may have no relationships. Null also comes back when
// there are relationships but none of the thumbnail type.
const ZAPart* findThumbnail(ZAPart* relationships)
{
    if (!relationships)
        return nullptr;
    const auto targets = relationships->as<ZARelationshipBase>().getTargetsOfType(RelationshipType::Thumbnail);
    // Of several thumbnails the first one counts. The emptiness test must come first, as front()
    // on an empty container is undefined.
    return targets.empty() ? nullptr : &relationships->getPackage().getPartById(targets.front());
}

// Starts from the relationships of the package as a whole, while the overload below starts from
// those of a single part.
const ZAPart* thumbnailOf(const ZAPackage& package)
{
    return findThumbnail(package.findPartByType(ZO_PART_PACKAGE_RELATIONSHIPS));
}

const ZAPart* thumbnailOf(const ZAPart& part)
{
    return findThumbnail(part.findRelationshipPart());
}

/// Any other handle is ignored rather than given an error.
ZOHandle* ifCoreProperties(ZOHandle* handle)
{
    // ZOHandler_doesExist works on a copy, so asking it leaves no error on the host's handle. The
    // tag is read only after it has said yes.
    return ZOHandler_doesExist(handle) && handle->tag == ZO_PART_CORE_PROPERTIES ? handle : nullptr;
}

} // namespace

int ZOPackage_hasCoreProperties(ZOHandle* package)
{
    // A missing part simply gives 0 here, whereas ZOPackage_getCoreProperties treats it as an
    // error.
    return guarded<ZAPackage>(package,
                              [](auto& self) { return self.findPartByType(ZO_PART_CORE_PROPERTIES) != nullptr; });
}

ZOHandle ZOPackage_getCoreProperties(ZOHandle* package)
{
    return guarded<ZAPackage>(package, [](auto& self) {
        return handleOrError(self.findPartByType(ZO_PART_CORE_PROPERTIES), ZO_PART_CORE_PROPERTIES,
                             ERR_OBJECT_NO_CORE_PROPERTIES);
    });
}

ZOHandle ZOPackage_createCoreProperties(ZOHandle* package)
{
    // There is no missing case to report, since the part is made when it is not there.
    return guarded<ZAPackage>(package, [](auto& self) { return handleOf(self.getOrCreateCorePropertiesPart()); });
}

void ZOCoreProperties_setProperty(ZOHandle* properties, int propertyId, const char* value)
{
    guarded<ZACorePropertiesPart>(ifCoreProperties(properties), [&](auto& part) {
        // An unknown id is ignored whatever the text.
        if (propertyId >= ZO_PROPERTY_CATEGORY && propertyId <= ZO_PROPERTY_VERSION)
            requireXmlText(viewOf(value));
        // Follows the check, so text that is refused leaves the property unchanged.
        part.setProperty(propertyId, viewOf(value));
    });
}

int ZOCoreProperties_getProperty(ZOHandle* properties, int propertyId, ZOString* value)
{
    return guarded<ZACorePropertiesPart>(ifCoreProperties(properties), [&](auto& part) {
        const auto text = part.getProperty(propertyId);
        // An absent property returns 0 and leaves the host's string alone. One that holds empty
        // text returns 1 and assigns it, so a host can tell the two apart.
        if (text)
            assignTo(value, *text);
        return text.has_value();
    });
}

int ZOPackage_hasPrintTicket(ZOHandle* package)
{
    return guarded<ZAPackage>(package, [](auto& self) { return self.findPartByType(ZO_PART_PRINT_TICKET) != nullptr; });
}

ZOHandle ZOPackage_getPrintTicket(ZOHandle* package)
{
    return guarded<ZAPackage>(package, [](auto& self) {
        // Uses the general ERR_OBJECT_NOT_FOUND, while core properties and thumbnails have error
        // codes of their own.
        return handleOrError(self.findPartByType(ZO_PART_PRINT_TICKET), ZO_PART_PRINT_TICKET, ERR_OBJECT_NOT_FOUND);
    });
}

int ZOPackage_hasThumbnail(ZOHandle* package)
{
    return guarded<ZAPackage>(package, [](auto& self) { return thumbnailOf(self) != nullptr; });
}

ZOHandle ZOPackage_getThumbnail(ZOHandle* package)
{
    return guarded<ZAPackage>(package, [](auto& self) {
        return handleOrError(thumbnailOf(self), ZO_PART_THUMBNAIL, ERR_OBJECT_NO_THUMBNAIL);
    });
}

int ZOPartWithResources_hasThumbnail(ZOHandle* part)
{
    // Here self is a part and not a package, so the other overload of thumbnailOf is chosen and
    // the package's own thumbnail is not considered.
    return guarded<ZAPart>(part, [](auto& self) { return thumbnailOf(self) != nullptr; });
}

ZOHandle ZOPartWithResources_getThumbnail(ZOHandle* part)
{
    return guarded<ZAPart>(
        part, [](auto& self) { return handleOrError(thumbnailOf(self), ZO_PART_THUMBNAIL, ERR_OBJECT_NO_THUMBNAIL); });
}
