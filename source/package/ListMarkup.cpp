/*
 * Reads and extends flat XML lists: it bounds the number of children, inserts an item with its
 * attributes, and decodes attribute values. An item whose attributes cannot all be written is
 * removed again before the error goes on to the caller.
 */
#include "package/ListMarkup.h"

#include "common/Exception.h"
#include "common/Limits.h"
#include "xml/XmlEscaping.h"

#include <algorithm>

namespace ZolvyAccess {

ZolvyXML::XmlNavigator::Children listItemsOf(const ZolvyXML::XmlNavigator& root)
{
    if (root.getNumberOfChilds() > ZCommon::Limits::kMaxListItems)
        throw ZAException(ERR_INTERNAL_OVERFLOW);
    return root.children();
}

ZolvyXML::XmlNavigator insertListItem(ZolvyXML::XmlNavigator parent, std::size_t position, std::string_view name,
                                      std::initializer_list<NewAttribute> attributes)
{
    // Under a parent written as x:List, the name Item becomes x:Item; without a prefix the colon
    // is left out too.
    std::string qualified(parent.getCurrentNode().getPrefix());
    qualified.append(qualified.empty() ? "" : ":").append(name);

    ZolvyXML::XmlNavigator item = parent;
    // The position is capped before it is narrowed, since 4294967296 would otherwise wrap to 0 and
    // insert in front. The move puts the cursor on the new child, which the calls below act on.
    item.insertChild(qualified, static_cast<std::uint32_t>(std::min(position, kAppend)), ZolvyXML::Move::Yes);
    try {
        // Each attribute goes in front of those before it.
        for (auto attribute = std::rbegin(attributes); attribute != std::rend(attributes); ++attribute)
            item.addAttribute(attribute->name, attribute->value);
    } catch (...) {
        item.removeElement();
        throw;
    }
    return item;
}

std::optional<std::string> readAttribute(const ZolvyXML::XmlNavigator& element, std::string_view name)
{
    const std::optional<std::string_view> stored = element.findAttribute(name);
    if (!stored)
        return std::nullopt;
    std::string value;
    ZolvyXML::decodeReferences(value, *stored);
    return value;
}

} // namespace ZolvyAccess
