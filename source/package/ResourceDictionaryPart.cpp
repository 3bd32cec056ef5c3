/*
 * Finds the keyed children of a ResourceDictionary root, either to list their keys or to hand one
 * of them to a visitor. Both walks start from getRoot and keep no index, so they follow the
 * current markup.
 */
#include "package/ResourceDictionaryPart.h"

#include "markup/Elements.h"
#include "package/ListMarkup.h"

namespace ZolvyAccess {

using ZolvyXML::XmlNavigator;

ZAResourceDictionaryPart::ZAResourceDictionaryPart(ZAPackage& package, std::string_view name)
    : ZAXMLPart(package, name, ZO_PART_RESOURCE_DICTIONARY)
{
}

std::vector<std::string> ZAResourceDictionaryPart::getKeys()
{
    std::vector<std::string> keys;
    // Children without x:Key are skipped, so an index into the result need not be a child
    // position.
    for (const XmlNavigator resource : getRoot("ResourceDictionary", ERR_ACCESS_SYNTAX_ERROR).children())
        if (std::optional<std::string> key = readAttribute(resource, "x:Key"))
            keys.push_back(std::move(*key));
    return keys;
}

void ZAResourceDictionaryPart::acceptResourceByKey(ZAXVisitor& visitor, std::string_view key)
{
    for (const XmlNavigator resource : getRoot("ResourceDictionary", ERR_ACCESS_SYNTAX_ERROR).children())
        if (resource.findAttribute("x:Key") == key)
            return ZAXResourceDictionary::viewOfChild(resource).accept(visitor);
}

} // namespace ZolvyAccess
