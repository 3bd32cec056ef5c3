#pragma once

#include "xml/ElementNames.h"

#include <zolvy/elements.h>

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace ZolvyXML {
class XmlNavigator;
}

namespace ZolvyAccess {

class ZAXVisitor;

// The rows of the tables in families/, as the generator hands them to the hand-written code.

struct AttributeName {
    std::string_view name;
};

template <class Value>
struct Attribute : AttributeName {
    std::optional<Value> fallback; ///< what an absent attribute reads as
};

/// No text attribute has a default.
template <>
struct Attribute<std::string> : AttributeName {
};

using TextAttribute = Attribute<std::string>;

/// A child element that a family accepts.
struct ChildRule {
    ZolvyXML::ElementNameId id;
    ElementKind kind;
    bool bare; ///< created without its required attributes, and handed out as ZAX_KIND_ANY
};

struct Family {
    std::span<const ChildRule> children;
    std::span<const AttributeName> requiredAttributes;

    /// Both null for a family that visitors do not see.
    bool (*visit)(ZAXVisitor&, const ZolvyXML::XmlNavigator&) = nullptr;
    void (*leave)(ZAXVisitor&, const ZolvyXML::XmlNavigator&) = nullptr;
};

const Family& familyOf(ElementKind kind);

} // namespace ZolvyAccess
