// Copying elements, within a document or between two.

#include "xml/XmlChecks.h"
#include "xml/XmlEscaping.h"
#include "xml/XmlNavigator.h"

#include <map>
#include <set>

namespace ZolvyXML {
namespace {

using enum XmlTokenType;
using Prefixes = std::set<std::string_view>;
using Namespaces = std::map<std::string, std::string, std::less<>>;

constexpr std::string_view kDeclarationPrefix = "xmlns";

/// A stored value, made fit to stand between double quotes. Its references stay as they are.
std::string requoted(std::string_view value)
{
    std::string result;
    for (size_t ampersand; (ampersand = value.find('&')) != std::string_view::npos;
         value.remove_prefix(ampersand + 1)) {
        escapeXml(result, value.substr(0, ampersand), EscapeFor::Verbatim);
        result += '&';
    }
    escapeXml(result, value, EscapeFor::Verbatim);
    return result;
}

/// Elements apart from their document, so that they can be copied even into themselves.
struct Copies {
    /// Also adds to `undeclared` the prefixes that the element uses and does not declare.
    void addElement(const XmlNavigator& source, size_t depth, Prefixes& undeclared)
    {
        Prefixes used{source.getCurrentNode().getPrefix()};
        const size_t startTag = tokens.size();
        add(StartTag, depth, source.getCurrentNode().getText(), source.getToken().prefixLength);

        std::vector<XmlAttribute> attributes;
        source.forEachAttribute([&](const XmlAttribute& attribute) { attributes.push_back(attribute); });
        // Not std::views::reverse, which clang 14 cannot apply to this vector.
        for (auto attribute = attributes.rbegin(); attribute != attributes.rend(); ++attribute) {
            const auto& [name, value] = *attribute;
            used.insert(name.getPrefix());
            add(AttributeName, depth, name.getText(), name.getPrefix().size());
            add(AttributeValue, depth, requoted(value.getText()));
        }

        const size_t content = tokens.size();
        if (source.hasCharacterData())
            add(CharacterData, depth + 1, source.getCharacterDataNode().getText());
        for (const XmlNavigator child : source.children())
            addElement(child, depth + 1, used);
        if (tokens.size() > content)
            tokens.emplace_back(XmlToken(tokens[startTag])).type = EndTag;

        for (const auto& [name, value] : attributes)
            if (name.getPrefix() == kDeclarationPrefix)
                used.erase(name.getLocalName());
        undeclared.merge(used);
    }

    void add(XmlTokenType type, size_t depth, std::string_view piece, size_t prefixLength = 0)
    {
        XmlToken token{{}, {static_cast<uint32_t>(text.size()), static_cast<uint32_t>(piece.size())}};
        token.type = type;
        token.depth = toTokenByte(depth);
        token.prefixLength = toTokenByte(prefixLength);
        tokens.push_back(token);
        text += piece;
    }

    std::vector<XmlToken> tokens; ///< without anchors; their spans are those of `text`
    std::string text;
};

/// The namespace of each prefix in force at an element.
Namespaces namespacesAt(XmlNavigator element)
{
    Namespaces namespaces;
    for (; element.getSlot() != 0; element.toParent()) {
        element.forEachAttribute([&](const XmlAttribute& attribute) {
            if (attribute.name.getPrefix() == kDeclarationPrefix)
                namespaces.emplace(attribute.name.getLocalName(), requoted(attribute.value.getText()));
        });
    }
    return namespaces;
}

/// The declarations that give the prefixes at `target` the meaning that they have around `source`.
Copies declarationsFor(const Prefixes& prefixes, XmlNavigator source, const XmlNavigator& target)
{
    Copies declarations;
    source.toParent();
    Namespaces atTarget = namespacesAt(target);
    for (const auto& [prefix, uri] : namespacesAt(source)) {
        if (prefixes.contains(prefix) && atTarget[prefix] != uri) {
            const size_t depth = target.getToken().depth;
            declarations.add(AttributeName, depth, std::string(kDeclarationPrefix) + ':' + prefix,
                             kDeclarationPrefix.size());
            declarations.add(AttributeValue, depth, uri);
        }
    }
    return declarations;
}

} // namespace

void XmlNavigator::appendChildCopies(std::span<const XmlNavigator> sources)
{
    if (sources.empty())
        return;
    const uint32_t element = elementIndex();
    Copies content, declarations;
    allocating([&] {
        Prefixes undeclared;
        for (const XmlNavigator& source : sources) {
            source.elementIndex(); // any other token would become an element that cannot be parsed again
            content.addElement(source, getToken().depth + 1u, undeclared);
        }
        declarations = declarationsFor(undeclared, sources.front(), *this);
    });

    const auto takeText = [&](Copies& copies) {
        const uint32_t offset = document_->appendText(copies.text).offset;
        for (XmlToken& token : copies.tokens)
            token.current.offset += offset;
    };
    const auto insert = [&](Copies& copies, uint32_t place, uint32_t anchor) {
        for (XmlToken& token : copies.tokens)
            token.source.offset = anchor;
        document_->editTable().insertTokens(place, copies.tokens);
    };
    takeText(content);
    takeText(declarations);
    document_->editTable().reserveInsertions(
        static_cast<uint32_t>(content.tokens.size() + declarations.tokens.size() + 1));
    const uint32_t endTag = requireEndToken(element);
    insert(content, endTag, anchorAt(endTag));
    insert(declarations, element + 1, getToken().source.end());
}

} // namespace ZolvyXML
