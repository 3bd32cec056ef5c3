/*
 * Reads and writes the core properties, which are child elements of one root, addressed by their
 * position in a fixed table of names. Reading gives nothing if the root or the element is missing,
 * whereas writing creates whichever is missing and then sets the text.
 */
#include "package/CorePropertiesPart.h"

#include "package/ListMarkup.h"
#include "xml/XmlEscaping.h"

#include <array>

namespace ZolvyAccess {
namespace {

using ZolvyXML::XmlNavigator;

constexpr std::string_view kRoot = "coreProperties";
constexpr std::string_view kDublinCore = "dc:";

/// By id, as a new element is named.
constexpr std::array<std::string_view, 16> kPropertyNames = {
    "category",      "contentStatus", "contentType", "dc:created",     "dc:creator",  "dc:description",
    "dc:identifier", "keywords",      "dc:language", "lastModifiedBy", "lastPrinted", "dc:modified",
    "revision",      "dc:subject",    "dc:title",    "version"};

bool isPropertyId(int id)
{
    return id >= 0 && id < std::ssize(kPropertyNames);
}

// Searches without the prefix: "dc:title" is looked up as "title". For "category" find() returns
// npos, and npos + 1 wraps to 0, which keeps the whole name.
std::optional<XmlNavigator> findProperty(XmlNavigator root, std::string_view name)
{
    const bool found = root.toChildWithName(name.substr(name.find(':') + 1), /*caseSensitive=*/false);
    return found ? std::optional(root) : std::nullopt;
}

bool declaresDublinCore(const XmlNavigator& root)
{
    bool declared = false;
    root.forEachAttribute([&](const auto& attribute) { declared |= attribute.name.getText() == "xmlns:dc"; });
    return declared;
}

XmlNavigator appendProperty(XmlNavigator root, std::string_view name)
{
    if (!name.starts_with(kDublinCore))
        return insertListItem(root, kAppend, name, {});
    // The dc prefix has to be bound on the root before a child uses it, and an attribute may
    // appear only once on an element.
    if (!declaresDublinCore(root))
        root.addAttribute("xmlns:dc", "http://purl.org/dc/elements/1.1/");
    // The move puts this copy of the cursor on the new child, so what is returned is the property
    // and not the root.
    root.appendChild(name, ZolvyXML::Move::Yes);
    return root;
}

} // namespace

ZACorePropertiesPart::ZACorePropertiesPart(ZAPackage& package, std::string_view name)
    : ZAXMLPart(package, name, ZO_PART_CORE_PROPERTIES)
{
}

std::optional<std::string> ZACorePropertiesPart::getProperty(int id)
{
    // The id is checked first; with a bad one root stays empty and the table is not indexed.
    const auto root = isPropertyId(id) ? findRoot(kRoot) : std::nullopt;
    const auto property = root ? findProperty(*root, kPropertyNames[id]) : std::nullopt;
    // An element without text counts as absent.
    if (!property || !property->hasCharacterData())
        return std::nullopt;
    std::string text;
    ZolvyXML::decodeReferences(text, property->getCharacterDataNode().getText());
    return text;
}

bool ZACorePropertiesPart::setProperty(int id, std::string_view text)
{
    if (!isPropertyId(id))
        return false;
    std::optional<XmlNavigator> root = findRoot(kRoot);
    if (!root)
        root = insertListItem(getCursor(), kAppend, kRoot, {});
    std::optional<XmlNavigator> property = findProperty(*root, kPropertyNames[id]);
    if (!property)
        property = appendProperty(*root, kPropertyNames[id]);
    return property->setCharacterData(text);
}

} // namespace ZolvyAccess
