#include "package/ContentTypesPart.h"
#include "package/CorePropertiesPart.h"
#include "package/FixedDocumentPart.h"
#include "package/FixedDocumentSequencePart.h"
#include "package/FixedPagePart.h"
#include "package/FontPart.h"
#include "package/ImagePart.h"
#include "package/Relationships.h"

namespace ZolvyAccess {

std::unique_ptr<ZAPart> createPartForType(PartType type, ZAPackage& package, std::string_view name)
{
    switch (type) {
    case ZO_PART_FIXED_DOCUMENT_SEQUENCE:
        return std::make_unique<ZAFixedDocumentSequencePart>(package, name);
    case ZO_PART_FIXED_DOCUMENT:
        return std::make_unique<ZAFixedDocumentPart>(package, name);
    case ZO_PART_FIXED_PAGE:
        return std::make_unique<ZAFixedPagePart>(package, name);
    case ZO_PART_CORE_PROPERTIES:
        return std::make_unique<ZACorePropertiesPart>(package, name);
    case ZO_PART_CONTENT_TYPES:
        return std::make_unique<ZAContentTypesPart>(package, name);
    case ZO_PART_FONT:
        return std::make_unique<ZAFontPart>(package, name);
    case ZO_PART_IMAGE:
    case ZO_PART_THUMBNAIL:
        return std::make_unique<ZAImagePart>(package, name, type);
    case ZO_PART_RELATIONSHIPS:
        return std::make_unique<ZARelationship>(package, name);
    case ZO_PART_PACKAGE_RELATIONSHIPS:
        return std::make_unique<ZAPackageRelationship>(package);
    case ZO_PART_RESOURCE_DICTIONARY:
    case ZO_PART_EXTENDED_PROPERTIES:
    case ZO_PART_PRINT_TICKET:
    case ZO_PART_STORY_FRAGMENTS:
    case ZO_PART_DOCUMENT_STRUCTURE:
        return std::make_unique<ZAXMLPart>(package, name, type);
    case ZO_PART_OTHER:
    case ZO_PART_COLOR_PROFILE:
    case ZO_PART_REQUIRED_RESOURCE:
        return std::make_unique<ZAPart>(package, name, type);
    }
    throw ZAException(ERR_INIT_UNKNOWN_PART, "ERR_INIT_UNKNOWN_PART: part: " + std::string(name));
}

} // namespace ZolvyAccess
