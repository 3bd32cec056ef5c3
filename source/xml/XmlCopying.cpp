// Copying an element, within a document or between two.

#include "xml/XmlEscaping.h"
#include "xml/XmlNavigator.h"

#include <map>
#include <set>

namespace ZolvyXML {
namespace {

/// An element apart from its document, so that it can be copied even into itself. Texts are as stored.
struct ElementCopy {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::optional<std::string> text;
    std::vector<ElementCopy> children;
};

using Prefixes = std::set<std::string, std::less<>>;

constexpr std::string_view kDeclarationPrefix = "xmlns";

/// A stored value, made fit to stand between double quotes. Its references stay as they are.
std::string requoted(std::string_view value)
{
    std::string result;
    for (size_t ampersand; (ampersand = value.find('&')) != std::string_view::npos;
         value.remove_prefix(ampersand + 1)) {
        escapeXml(result, value.substr(0, ampersand));
        result += '&';
    }
    escapeXml(result, value);
    return result;
}

/// Also adds to `undeclared` the prefixes that the element uses and does not declare.
ElementCopy readElement(const XmlNavigator& source, Prefixes& undeclared)
{
    ElementCopy copy{std::string(source.getCurrentNode().getText())};
    if (source.hasCharacterData())
        copy.text = source.getCharacterDataNode().getText();

    Prefixes used;
    for (const XmlNavigator child : source.children())
        copy.children.push_back(readElement(child, used));
    const auto noteUse = [&](const XmlNodeRef& name) {
        if (!name.getPrefix().empty())
            used.emplace(name.getPrefix());
    };
    noteUse(source.getCurrentNode());
    source.forEachAttribute([&](const XmlAttribute& attribute) {
        noteUse(attribute.name);
        copy.attributes.emplace_back(attribute.name.getText(), requoted(attribute.value.getText()));
    });
    source.forEachAttribute([&](const XmlAttribute& attribute) {
        if (attribute.name.getPrefix() == kDeclarationPrefix)
            used.erase(std::string(attribute.name.getLocalName()));
    });
    undeclared.merge(used);
    return copy;
}

/// The namespace of each prefix in force at an element.
std::map<std::string, std::string> namespacesAt(XmlNavigator element)
{
    std::map<std::string, std::string> namespaces;
    for (; element.getSlot() != 0; element.toParent()) {
        element.forEachAttribute([&](const XmlAttribute& attribute) {
            if (attribute.name.getPrefix() == kDeclarationPrefix)
                namespaces.emplace(attribute.name.getLocalName(), requoted(attribute.value.getText()));
        });
    }
    return namespaces;
}

void declareForTarget(ElementCopy& copy, const Prefixes& prefixes, const XmlNavigator& source,
                      const XmlNavigator& target)
{
    auto atTarget = namespacesAt(target);
    for (const auto& [prefix, uri] : namespacesAt(source)) {
        if (prefixes.contains(prefix) && atTarget[prefix] != uri)
            copy.attributes.emplace_back(std::string(kDeclarationPrefix) + ':' + prefix, uri);
    }
}

void fillElement(XmlNavigator& element, const ElementCopy& copy)
{
    for (const auto& [name, value] : copy.attributes)
        element.addAttribute(name, value, Escape::No);
    if (copy.text)
        element.setCharacterData(*copy.text, Escape::No);
    for (const ElementCopy& childCopy : copy.children) {
        XmlNavigator child = element;
        child.appendChild(childCopy.name, Move::Yes);
        fillElement(child, childCopy);
    }
}

} // namespace

XmlNavigator XmlNavigator::appendChildCopy(const XmlNavigator& source)
{
    // Any other token would become an element that cannot be parsed again.
    source.elementIndex();
    Prefixes undeclared;
    ElementCopy copy = readElement(source, undeclared);
    undeclared.erase(std::string(kDeclarationPrefix));
    undeclared.erase("xml");
    if (!undeclared.empty())
        declareForTarget(copy, undeclared, source, *this);

    XmlNavigator element = *this;
    element.appendChild(copy.name, Move::Yes);
    try {
        fillElement(element, copy);
    } catch (...) {
        element.removeElement();
        throw;
    }
    return element;
}

} // namespace ZolvyXML
