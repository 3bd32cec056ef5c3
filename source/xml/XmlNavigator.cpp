/*
 * Moves a cursor through the token table and looks up text and attributes from where it stands. A
 * move turns the stored slot into an index, lets the table search from there, and stores the slot
 * of the token found. The table's searches report a miss by the token count, which becomes false
 * or an exception here.
 */
#include "xml/XmlNavigator.h"

#include "common/Exception.h"

namespace ZolvyXML {

bool XmlNavigator::moveTo(uint32_t index)
{
    if (index == table().getCount())
        return false;
    // The slot is kept rather than the index, because insertions and removals shift indexes but
    // not slots.
    slot_ = table()[index].slot;
    return true;
}

bool XmlNavigator::toParent()
{
    return moveTo(table().getParent(index()));
}

bool XmlNavigator::toChild(uint32_t n)
{
    return moveTo(table().getChild(index(), n));
}

bool XmlNavigator::toNamedChild(ElementNameId name, uint32_t n)
{
    const uint32_t parent = index();
    XmlTokenTable::ChildPlace& recent = table().recentNamedChildOf(parent, name);
    // With match 2 remembered, a request for 3 starts on that child, counts it as 2 and goes on to
    // the next match; a request for 1 counts from the first child again.
    const bool resumes = recent.index != 0 && recent.ordinal <= n;
    uint32_t ordinal = resumes ? recent.ordinal : 0;
    uint32_t child = resumes ? recent.index : table().getChild(parent, 0);
    for (; child != table().getCount(); child = table().getNextSibling(child)) {
        if (XmlNodeRef(*document_, child).isElement(name) && ordinal++ == n) {
            recent = {parent, n, child};
            return moveTo(child);
        }
    }
    return false;
}

bool XmlNavigator::toSibling()
{
    return moveTo(table().getNextSibling(index()));
}

bool XmlNavigator::toChildWithName(std::string_view name, bool caseSensitive, bool localOnly)
{
    for (bool onChild = toChild(0); onChild; onChild = toSibling()) {
        if (getCurrentNode().isName(name, caseSensitive, localOnly))
            return true;
    }
    return false;
}

bool XmlNavigator::toNextElementWithName(std::string_view name, bool localOnly)
{
    // Tokens stand in document order, so a scan by index reaches the descendants first and then
    // what follows the element.
    for (uint32_t next = index() + 1; next < table().getCount(); ++next) {
        if (table()[next].type == XmlTokenType::StartTag && XmlNodeRef(*document_, next).isName(name, true, localOnly))
            return moveTo(next);
    }
    return false;
}

bool XmlNavigator::hasCharacterData() const
{
    return table().findCharacterData(index()) != table().getCount();
}

XmlNodeRef XmlNavigator::getCharacterDataNode() const
{
    if (!hasCharacterData())
        throw XMLException(ERR_NAV_NO_CHARACTER_DATA);
    return {*document_, table().findCharacterData(index())};
}

XmlNodeRef XmlNavigator::getAttributeNode(std::string_view name) const
{
    const uint32_t value = findAttributeValue(name);
    if (value == table().getCount())
        throw XMLException(ERR_NAV_ATTRIBUTE_NOT_FOUND);
    return {*document_, value};
}

uint32_t XmlNavigator::getAttributeSlot(std::string_view name) const
{
    const uint32_t value = findAttributeValue(name);
    if (value == table().getCount())
        throw XMLException(ERR_PARSE);
    return table()[value].slot;
}

} // namespace ZolvyXML
