/*
 * Answers which content type and part type belong to a part name, from the Default and Override
 * elements and, failing those, from a table of known types. Two maps mirror the elements and
 * remember their slots for later edits. Lookups go through refresh(), which rebuilds the maps when
 * the document's revision is not the one they were read at. Adding or removing a row changes
 * element and map together and then records the new revision, which spares a rebuild.
 */
#include "package/ContentTypesPart.h"

#include "common/ExportGuard.h"
#include "common/Text.h"
#include "package/ListMarkup.h"
#include "package/PartNames.h"

#include <algorithm>

namespace ZolvyAccess {
namespace {

using ZCommon::equalsIgnoreCase;
using ZolvyXML::XmlNavigator;

struct KnownType {
    std::string_view extension;
    std::string_view contentType;
    PartType partType;
};

constexpr std::string_view kPlainFont = "application/vnd.ms-opentype";
constexpr std::string_view kUnknownContent = "application/octet-stream";

// Searches return the first match, so rows that share a content type must also share a part type.
// Fonts and images apart, the rows of one part type must agree on the content type too, because
// usualContentType() takes the first of them. The case of an extension does not matter to
// searches, but it is what a new Default element shows.
constexpr KnownType kKnownTypes[] = {
    {"rels", "application/vnd.openxmlformats-package.relationships+xml", ZO_PART_RELATIONSHIPS},
    {"fdseq", "application/vnd.ms-package.xps-fixeddocumentsequence+xml", ZO_PART_FIXED_DOCUMENT_SEQUENCE},
    {"xml", "application/vnd.ms-printing.printticket+xml", ZO_PART_PRINT_TICKET},
    {"fdoc", "application/vnd.ms-package.xps-fixeddocument+xml", ZO_PART_FIXED_DOCUMENT},
    {"fpage", "application/vnd.ms-package.xps-fixedpage+xml", ZO_PART_FIXED_PAGE},
    {"odttf", "application/vnd.ms-package.obfuscated-opentype", ZO_PART_FONT},
    {"ttf", kPlainFont, ZO_PART_FONT},
    {"JPG", "image/jpeg", ZO_PART_IMAGE},
    {"JPEG", "image/jpeg", ZO_PART_IMAGE},
    {"PNG", "image/png", ZO_PART_IMAGE},
    {"TIF", "image/tiff", ZO_PART_IMAGE},
    {"TIFF", "image/tiff", ZO_PART_IMAGE},
    {"frag", "application/vnd.ms-package.xps-storyfragments+xml", ZO_PART_STORY_FRAGMENTS},
    {"icc", "application/vnd.ms-color.iccprofile", ZO_PART_COLOR_PROFILE},
    {"icm", "application/vnd.ms-color.iccprofile", ZO_PART_COLOR_PROFILE},
    {"wdp", "image/vnd.ms-photo", ZO_PART_IMAGE},
    {"xaml", "application/vnd.ms-package.xps-resourcedictionary+xml", ZO_PART_RESOURCE_DICTIONARY},
    {"struct", "application/vnd.ms-package.xps-documentstructure+xml", ZO_PART_DOCUMENT_STRUCTURE},
    {"dict", "application/vnd.ms-package.xps-resourcedictionary+xml", ZO_PART_RESOURCE_DICTIONARY},
    {"coreprop", "application/vnd.openxmlformats-package.core-properties+xml", ZO_PART_CORE_PROPERTIES},
};

const KnownType* findKnownType(std::string_view KnownType::*column, std::string_view text)
{
    const auto row =
        std::ranges::find_if(kKnownTypes, [&](const KnownType& known) { return equalsIgnoreCase(known.*column, text); });
    return row == std::end(kKnownTypes) ? nullptr : row;
}

PartType partTypeForContentType(std::string_view contentType)
{
    const KnownType* known = findKnownType(&KnownType::contentType, contentType);
    return known ? known->partType : ZO_PART_OTHER;
}

} // namespace

// The extension counts only if it stands for the same part type: an image "a.png" gets image/png,
// while a font of that name falls through to the plain font type.
std::string_view usualContentType(PartType type, std::string_view name)
{
    const KnownType* byExtension = findKnownType(&KnownType::extension, extensionOf(name));
    if (byExtension && byExtension->partType == type)
        return byExtension->contentType;
    // Without this case the search by type would stop at the odttf row.
    if (type == ZO_PART_FONT)
        return kPlainFont;
    const auto byType = std::ranges::find(kKnownTypes, type, &KnownType::partType);
    // The part type alone does not tell an image's format, and the first image row would call it a
    // JPEG.
    return type == ZO_PART_IMAGE || byType == std::end(kKnownTypes) ? kUnknownContent : byType->contentType;
}

ZAContentTypesPart::ZAContentTypesPart(ZAPackage& package, std::string_view name)
    : ZAXMLPart(package, name, ZO_PART_CONTENT_TYPES)
{
}

void ZAContentTypesPart::refresh()
{
    // revision_ starts out empty, so the first call reads the document.
    if (revision_ == getDocument().getRevision())
        return;
    defaults_.clear();
    overrides_.clear();
    for (const XmlNavigator element : getRoot("Types", ERR_ACCESS_SYNTAX_ERROR).children()) {
        const bool isDefault = hasLocalName(element, "Default");
        if (!isDefault && !hasLocalName(element, "Override"))
            continue;
        // Defaults are keyed by extension and Overrides by part name; lookups must build their
        // keys with the same functions. Of two elements with the same key the first counts, as
        // try_emplace() leaves an existing row alone.
        const auto subject = readAttribute(element, isDefault ? "Extension" : "PartName");
        const auto contentType = readAttribute(element, "ContentType");
        if (!subject || !contentType)
            continue;
        (isDefault ? defaults_ : overrides_)
            .try_emplace(isDefault ? ZCommon::toLowerCopy(*subject) : partNameKey(*subject),
                         Row{*contentType, element.getSlot()});
    }
    // Recorded last, so that an exception on the way here makes the next call read everything
    // again.
    revision_ = getDocument().getRevision();
}

// An Override takes precedence over a Default. The pointer is good until its row is erased or a
// refresh clears the maps.
const ZAContentTypesPart::Row* ZAContentTypesPart::findRow(std::string_view name)
{
    refresh();
    if (const auto row = overrides_.find(partNameKey(name)); row != overrides_.end())
        return &row->second;
    const std::string_view extension = extensionOf(name);
    const auto row = extension.empty() ? defaults_.end() : defaults_.find(ZCommon::toLowerCopy(extension));
    return row == defaults_.end() ? nullptr : &row->second;
}

// A declared type settles the matter even when the table does not know it: the result is then
// ZO_PART_OTHER, whatever the extension. ZO_PART_REQUIRED_RESOURCE is left for names with neither
// a row nor a known extension.
PartType ZAContentTypesPart::getPartTypeForName(std::string_view name)
{
    if (const Row* row = findRow(name))
        return partTypeForContentType(row->contentType);
    const KnownType* known = findKnownType(&KnownType::extension, extensionOf(name));
    return known ? known->partType : ZO_PART_REQUIRED_RESOURCE;
}

std::string ZAContentTypesPart::getContentTypeOf(const ZAPart& part)
{
    const Row* row = findRow(part.getName());
    // An undeclared sort survives here: an unknown content type maps to ZO_PART_OTHER, and for a
    // part of that type it is returned as written.
    if (row && partTypeForContentType(row->contentType) == part.getType())
        return row->contentType;
    return std::string(usualContentType(part.getType(), part.getName()));
}

void ZAContentTypesPart::registerContentType(std::string_view name, std::string_view contentType)
{
    const Row* row = findRow(name);
    if (row && equalsIgnoreCase(row->contentType, contentType))
        return;

    const XmlNavigator root = getRoot("Types", ERR_ACCESS_SYNTAX_ERROR);
    const KnownType* known = findKnownType(&KnownType::extension, extensionOf(name));
    std::string key = partNameKey(name);
    // findRow() has just refreshed the maps and looks at Overrides first, so if the key is there,
    // row is that Override and not null.
    if (overrides_.contains(key)) {
        getCursorAt(row->slot).setAttributeValue("ContentType", contentType);
    } else if (!row && known && equalsIgnoreCase(known->contentType, contentType)) {
        // Reached only when nothing covers the name, so the extension is new to defaults_.
        addRow(defaults_, ZCommon::toLowerCopy(known->extension),
               insertListItem(root, kAppend, "Default",
                              {{"Extension", known->extension}, {"ContentType", known->contentType}}),
               known->contentType);
    } else {
        // Also the way for a name whose Default says something else: "a.png" registered as
        // image/tiff gets its own Override, and the Default for png stays as it is.
        addRow(overrides_, std::move(key),
               insertListItem(root, kAppend, "Override",
                              {{"ContentType", contentType}, {"PartName", withLeadingSlash(name)}}),
               contentType);
    }
}

// The caller inserts the element while it builds the arguments, so the revision read here already
// includes that insertion.
void ZAContentTypesPart::addRow(Rows& rows, std::string key, const XmlNavigator& element, std::string_view contentType)
{
    rows.emplace(std::move(key), Row{std::string(contentType), element.getSlot()});
    revision_ = getDocument().getRevision();
}

void ZAContentTypesPart::removeOverride(std::string_view name) noexcept
{
    // An exception that left a noexcept function would end the program, so even the refresh runs
    // inside errorOf().
    ZCommon::errorOf([&] {
    refresh();
    const auto row = overrides_.find(partNameKey(name));
    if (row == overrides_.end())
        return;
    // The slot is read from the row, so the element has to go before the row does.
    getCursorAt(row->second.slot).removeElement();
    overrides_.erase(row);
    revision_ = getDocument().getRevision();
    });
}

} // namespace ZolvyAccess
