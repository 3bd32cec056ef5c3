#pragma once

#include "common/Numbers.h"
#include "markup/AttributeText.h"
#include "markup/ChildRange.h"
#include "markup/Family.h"
#include "markup/Values.h"
#include "xml/XmlNavigator.h"

#include <vector>

namespace ZolvyAccess {

/// A view on one element of a part's markup, and the behaviour of all element families; the classes in Elements.h only
/// put names to it. A view owns nothing and always stays on its element, so like a const pointer it can still edit.
class ZAXBase {
public:
    ZAXBase(ElementKind kind, const ZolvyXML::XmlNavigator& element) : element_(element), kind_(kind) {}

    ElementKind getKind() const { return kind_; }
    template <class View>
    bool is() const
    {
        return kind_ == View::kKind;
    }
    /// The element, once it is known to be viewed as that kind. Fails with ERR_OBJECT_TYPE_MISMATCH.
    const ZolvyXML::XmlNavigator& requireKind(ElementKind kind) const;

    const ZolvyXML::XmlNavigator& getNavigator() const { return element_; }
    ElementHandle toHandle() const;

    /// Shows the visitor this element and, if it asks, the children in document order. A child that the family does not
    /// accept ends the walk with ERR_OBJECT_PARSE_ERROR; a family that accepts none ignores whatever it holds.
    void accept(ZAXVisitor& visitor) const;

    // Attributes. Reading an absent one that has no default fails with ERR_OBJECT_ATTRIBUTE_NOT_FOUND.

    AttributeText findAttribute(const AttributeName& attribute) const;
    std::string getAttribute(const TextAttribute& attribute) const;
    template <class Value>
    Value getAttribute(const Attribute<Value>& attribute) const;

    void setAttribute(const TextAttribute& attribute, std::string_view text) const { setText(attribute, text); }
    template <class Value>
    requires std::is_scalar_v<Value>
    void setAttribute(const Attribute<Value>& attribute, Value value) const { setText(attribute, toText(value)); }

    bool hasAttribute(const AttributeName& attribute) const { return element_.hasAttribute(attribute.name); }
    bool removeAttribute(const AttributeName& attribute) const;

    // Children. Asking for one that is not there fails with ERR_OBJECT_NOT_FOUND, and viewing one that the family does
    // not accept with ERR_OBJECT_PARSE_ERROR.

    int getNumChilds() const { return static_cast<int>(element_.getNumberOfChilds()); }
    ZAXBase getChild(int index) const;
    std::vector<ZAXBase> getChildren() const;
    /// An empty element before the child at `position`; where there is none, as at -1, behind the last.
    ZAXBase createChild(int position, std::string_view name) const;

    int countChildren(const ChildRule& rule) const;
    /// `index` counts only the children that the rule names.
    ZAXBase getChild(const ChildRule& rule, int index) const;
    /// `position` counts all children.
    ZAXBase createChild(const ChildRule& rule, int position) const;
    /// Removes the first child that the rule names; false when there is none.
    bool deleteChild(const ChildRule& rule) const;

protected:
    /// The view that an element gets as the child of a `parent` element.
    static ZAXBase classify(ElementKind parent, const ZolvyXML::XmlNavigator& child);

private:
    void setText(const AttributeName& attribute, std::string_view text) const;

    ZolvyXML::XmlNavigator element_;
    ElementKind kind_;
};

/// The element that a host's handle names, in its document's current version. The handle must have an owner.
ZolvyXML::XmlNavigator cursorFromHandle(const ElementHandle& handle);

template <class Value>
Value ZAXBase::getAttribute(const Attribute<Value>& attribute) const
{
    // Numbers are decoded first; words must stand in the markup letter for letter.
    if constexpr (std::is_same_v<Value, double>) {
        if (const AttributeText text = findAttribute(attribute))
            return ZCommon::parseDouble(*text);
    } else if constexpr (std::is_same_v<Value, int>) {
        if (const AttributeText text = findAttribute(attribute))
            return ZCommon::parseInt(*text);
    } else if (const auto stored = element_.findAttribute(attribute.name)) {
        if constexpr (std::is_same_v<Value, bool>)
            return parseBoolean(*stored);
        else
            return parseWord<Value>(*stored);
    }
    if (!attribute.fallback)
        throw ZAException(ERR_OBJECT_ATTRIBUTE_NOT_FOUND);
    return *attribute.fallback;
}

} // namespace ZolvyAccess
