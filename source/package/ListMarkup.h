#pragma once

// For the parts whose markup is a flat list of empty elements: relationships, content types, sequences, documents.

#include "xml/XmlNavigator.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace ZolvyAccess {

struct NewAttribute {
    std::string_view name;
    std::string_view value;
};

inline constexpr std::size_t kAppend = UINT32_MAX;

/// The children of a list's root element; ERR_INTERNAL_OVERFLOW when there are far too many.
ZolvyXML::XmlNavigator::Children listItemsOf(const ZolvyXML::XmlNavigator& root);

/// Adds a child in its parent's namespace, whole or not at all, and returns it. The attributes are written in order.
ZolvyXML::XmlNavigator insertListItem(ZolvyXML::XmlNavigator parent, std::size_t position, std::string_view name,
                                      std::initializer_list<NewAttribute> attributes);

inline bool hasLocalName(const ZolvyXML::XmlNavigator& element, std::string_view name)
{
    return element.getCurrentNode().getLocalName() == name;
}

/// The attribute's value with its references decoded.
std::optional<std::string> readAttribute(const ZolvyXML::XmlNavigator& element, std::string_view name);

} // namespace ZolvyAccess
