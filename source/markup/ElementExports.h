#pragma once

// What the exported element functions do between the host's records and the views. The generated exports only name the
// attribute or child.

#include "common/ExportGuard.h"
#include "markup/ElementView.h"

#include <initializer_list>

namespace ZolvyAccess::Export {

/// The element that a host's handle names. Fails with ERR_NAV_NO_CHILDS for the position 0, which no element has.
ZolvyXML::XmlNavigator elementOf(const ElementHandle& element);

/// Runs `operation` on the handle's element. The kind in the handle is never looked at.
template <class Operation>
auto guardedElement(ElementHandle* element, Operation&& operation) noexcept
{
    return ZCommon::guardedCall(element, [&] { return operation(ZAXBase(ZAX_KIND_ANY, elementOf(*element))); });
}

/// Booleans and enumerations cross the interface as int.
template <class Value>
using HostValue = std::conditional_t<std::is_same_v<Value, double>, double, int>;

// Kept out of line: each is called by many exports, which then are no more than a jump.

template <class Value>
[[gnu::noinline]] void getAttribute(ElementHandle* element, const Attribute<Value>& attribute, HostValue<Value>* value)
{
    if (value)
        guardedElement(element, [&](const ZAXBase& view) {
            *value = static_cast<HostValue<Value>>(view.getAttribute(attribute));
        });
}

template <class Value>
[[gnu::noinline]] void setAttribute(ElementHandle* element, const Attribute<Value>& attribute, HostValue<Value> value)
{
    guardedElement(element, [&](const ZAXBase& view) { view.setAttribute(attribute, static_cast<Value>(value)); });
}

void getAttribute(ElementHandle* element, const TextAttribute& attribute, ZOString* value);
/// A text that markup cannot hold is refused and changes nothing.
void setAttribute(ElementHandle* element, const TextAttribute& attribute, ZOString value);
/// The same check for an initializer's texts, before it sets any value: a refused text leaves its error in the handle,
/// so that the setters that follow do nothing.
void requireXmlTexts(ElementHandle* element, std::initializer_list<ZOString> values);
int hasAttribute(ElementHandle* element, const AttributeName& attribute);
int removeAttribute(ElementHandle* element, const AttributeName& attribute);

int countChildren(ElementHandle* element);
ElementHandle getChild(ElementHandle* element, ElementKind family, int index);
int countChildren(ElementHandle* element, const ChildRule& rule);
ElementHandle getChild(ElementHandle* element, const ChildRule& rule, int index);
ElementHandle createChild(ElementHandle* element, const ChildRule& rule, int position);
int deleteChild(ElementHandle* element, const ChildRule& rule);

} // namespace ZolvyAccess::Export
