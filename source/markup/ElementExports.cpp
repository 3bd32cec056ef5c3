/*
 * Carries out the element operations that a host calls with a handle. guardedElement finds the
 * element through elementOf and gives the operation a view of kind ZAX_KIND_ANY; results go back
 * as an int, a new handle or a filled-in string. An error stays in the caller's handle, and
 * setters called with it afterwards do nothing.
 */
#include "markup/ElementExports.h"

#include "common/HostString.h"
#include "markup/XmlText.h"

namespace ZolvyAccess::Export {

using ZCommon::payloadOf;

ZolvyXML::XmlNavigator elementOf(const ElementHandle& element)
{
    // Slot 0 is the token above the root element: a child made there would stand beside the root, and deleting one of
    // its children would take all of the part's markup away.
    if (element.position == 0)
        throw ZolvyXML::XMLException(ERR_NAV_NO_CHILDS);
    return cursorFromHandle(element);
}

void getAttribute(ElementHandle* element, const TextAttribute& attribute, ZOString* value)
{
    // When payloadOf yields nothing to write to, the attribute is not looked up either, so its
    // absence goes unreported.
    if (std::string* text = payloadOf(value))
        guardedElement(element, [&](const ZAXBase& view) { *text = view.getAttribute(attribute); });
}

// A value with neither text nor error leaves the attribute as it was.
void setAttribute(ElementHandle* element, const TextAttribute& attribute, ZOString value)
{
    guardedElement(element, [&](const ZAXBase& view) {
        // A string that the host failed to make passes that failure on, so that the lost edit is noticed.
        if (const std::string* text = payloadOf(&value)) {
            // The check comes before the write, so that a refused text cannot reach the markup.
            requireXmlText(*text);
            view.setAttribute(attribute, *text);
        } else if (value.error != ERR_NONE) {
            throw ZAException(value.error);
        }
    });
}

void requireXmlTexts(ElementHandle* element, std::initializer_list<ZOString> values)
{
    guardedElement(element, [&](const ZAXBase&) {
        // A value without text is passed over even if it carries an error; setAttribute raises
        // that one.
        for (const ZOString& value : values)
            if (const std::string* text = payloadOf(&value))
                requireXmlText(*text);
    });
}

int hasAttribute(ElementHandle* element, const AttributeName& attribute)
{
    return guardedElement(element, [&](const ZAXBase& view) { return view.hasAttribute(attribute); });
}

int removeAttribute(ElementHandle* element, const AttributeName& attribute)
{
    return guardedElement(element, [&](const ZAXBase& view) { return view.removeAttribute(attribute); });
}

int countChildren(ElementHandle* element)
{
    return guardedElement(element, [](const ZAXBase& view) { return view.getNumChilds(); });
}

ElementHandle getChild(ElementHandle* element, ElementKind family, int index)
{
    // A view of kind ZAX_KIND_ANY does not know the family, so one is made with the caller's: its
    // rules then decide the child's kind.
    return guardedElement(
        element, [&](const ZAXBase& view) { return ZAXBase(family, view.getNavigator()).getChild(index).toHandle(); });
}

int countChildren(ElementHandle* element, const ChildRule& rule)
{
    return guardedElement(element, [&](const ZAXBase& view) { return view.countChildren(rule); });
}

ElementHandle getChild(ElementHandle* element, const ChildRule& rule, int index)
{
    return guardedElement(element, [&](const ZAXBase& view) { return view.getChild(rule, index).toHandle(); });
}

ElementHandle createChild(ElementHandle* element, const ChildRule& rule, int position)
{
    return guardedElement(element, [&](const ZAXBase& view) { return view.createChild(rule, position).toHandle(); });
}

int deleteChild(ElementHandle* element, const ChildRule& rule)
{
    return guardedElement(element, [&](const ZAXBase& view) { return view.deleteChild(rule); });
}

} // namespace ZolvyAccess::Export
