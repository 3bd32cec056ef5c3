/*
 * Gives an element its behaviour from a kind and a cursor: familyOf looks up the rules of the
 * kind, and the cursor does the reading and editing in the document. Children found by position
 * get their kind from classify, which needs the parent's rules, while those found or made through
 * a rule take it from that rule. Methods that move do so on a copy of the cursor, which keeps the
 * view itself on its element.
 */
#include "markup/ElementView.h"

namespace ZolvyAccess {

using namespace ZolvyXML;

XmlNavigator cursorFromHandle(const ElementHandle& handle)
{
    // The cast does not check: owner must point to an XmlDocument, which is what toHandle puts
    // there.
    return XmlNavigator(*static_cast<XmlDocument*>(handle.owner), static_cast<uint32_t>(handle.position));
}

ElementHandle ZAXBase::toHandle() const
{
    return {&element_.getDocument(), kind_, static_cast<int32_t>(element_.getSlot()), ERR_NONE};
}

const XmlNavigator& ZAXBase::requireKind(ElementKind kind) const
{
    if (kind_ != kind)
        throw ZAException(ERR_OBJECT_TYPE_MISMATCH);
    return element_;
}

ZAXBase ZAXBase::classify(ElementKind parent, const XmlNavigator& child)
{
    const ElementNameId name = child.getNameId();
    for (const ChildRule& rule : familyOf(parent).children) {
        if (rule.id == name)
            return {rule.kind, child};
    }
    throw ZAException(ERR_OBJECT_PARSE_ERROR);
}

void ZAXBase::accept(ZAXVisitor& visitor) const
{
    const Family& family = familyOf(kind_);
    // A visitor that returns false gets neither the children nor the call to leave.
    if (!family.visit || !family.visit(visitor, element_))
        return;

    if (!family.children.empty()) {
        // The count keeps a visitor that adds siblings as it goes from walking for ever.
        uint32_t remaining = element_.getNumberOfChilds();
        for (const XmlNavigator child : element_.children()) {
            classify(kind_, child).accept(visitor);
            if (--remaining == 0)
                break;
        }
    }
    family.leave(visitor, element_);
}

AttributeText ZAXBase::findAttribute(const AttributeName& attribute) const
{
    const auto stored = element_.findAttribute(attribute.name);
    if (!stored)
        return {};
    // Every reference begins with an ampersand, so without one the stored bytes can be returned as
    // they are.
    if (stored->find('&') == std::string_view::npos)
        return AttributeText(*stored);
    return AttributeText(element_.getAttributeNode(attribute.name).getDecodedText());
}

std::string ZAXBase::getAttribute(const TextAttribute& attribute) const
{
    const AttributeText text = findAttribute(attribute);
    if (!text)
        throw ZAException(ERR_OBJECT_ATTRIBUTE_NOT_FOUND);
    return std::string(*text);
}

void ZAXBase::setText(const AttributeName& attribute, std::string_view text) const
{
    XmlNavigator(element_).setAttribute(attribute.name, text);
}

bool ZAXBase::removeAttribute(const AttributeName& attribute) const
{
    return XmlNavigator(element_).removeAttribute(attribute.name);
}

ZAXBase ZAXBase::getChild(int index) const
{
    XmlNavigator child = element_;
    // A negative index turns into a very large one, -1 into 4294967295.
    if (!child.toChild(static_cast<uint32_t>(index)))
        throw ZAException(ERR_OBJECT_NOT_FOUND);
    return classify(kind_, child);
}

std::vector<ZAXBase> ZAXBase::getChildren() const
{
    std::vector<ZAXBase> children;
    for (const XmlNavigator child : element_.children())
        children.push_back(classify(kind_, child));
    return children;
}

ZAXBase ZAXBase::createChild(int position, std::string_view name) const
{
    XmlNavigator child = element_;
    child.insertChild(name, static_cast<uint32_t>(position), Move::Yes);
    return {ZAX_KIND_ANY, child};
}

int ZAXBase::countChildren(const ChildRule& rule) const
{
    int count = 0;
    for (const XmlNavigator child : element_.children())
        count += child.getNameId() == rule.id;
    return count;
}

ZAXBase ZAXBase::getChild(const ChildRule& rule, int index) const
{
    XmlNavigator child = element_;
    // Among children A, B, A, index 1 of the rule for A finds the third.
    if (!child.toNamedChild(rule.id, static_cast<uint32_t>(index)))
        throw ZAException(ERR_OBJECT_NOT_FOUND);
    return {rule.kind, child};
}

ZAXBase ZAXBase::createChild(const ChildRule& rule, int position) const
{
    ZAXBase child = createChild(position, nameOf(rule.id));
    if (rule.bare)
        return child;
    // The attributes exist with empty text from the start, so hasAttribute is true for them before
    // a value is set.
    for (const AttributeName& attribute : familyOf(rule.kind).requiredAttributes)
        child.element_.addAttribute(attribute.name, "");
    return {rule.kind, child.element_};
}

bool ZAXBase::deleteChild(const ChildRule& rule) const
{
    XmlNavigator child = element_;
    // The removal is tried only once the cursor stands on a match, so it cannot hit the parent.
    return child.toNamedChild(rule.id, 0) && child.removeElement();
}

} // namespace ZolvyAccess
