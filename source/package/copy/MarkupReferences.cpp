#include "package/copy/MarkupReferences.h"

#include "common/Text.h"
#include "package/ListMarkup.h"
#include "package/Package.h"
#include "xml/XmlEscaping.h"

#include <algorithm>
#include <bitset>
#include <set>

namespace ZolvyAccess {
namespace {

using ZolvyXML::XmlNavigator;

constexpr auto npos = std::string_view::npos;
constexpr std::string_view kBlanks = " \t\r\n";
constexpr std::string_view kHyperlink = "FixedPage.NavigateUri";
constexpr std::string_view kOutlineTarget = "OutlineTarget";

enum class Syntax {
    Uri,
    Color, ///< holds a URI only as "ContextColor profile channels"
    Image, ///< a URI, or "{ColorConvertedBitmap image profile}"
};

struct ReferringAttribute {
    std::string_view element; ///< empty for any
    std::string_view name;
    Syntax syntax;
    ReferenceKind kind = ReferenceKind::Resource;
};

constexpr ReferringAttribute kReferringAttributes[] = {
    {"ImageBrush", "ImageSource", Syntax::Image},
    {"Glyphs", "FontUri", Syntax::Uri},
    {"ResourceDictionary", "Source", Syntax::Uri},
    {"", "Fill", Syntax::Color},
    {"", "Stroke", Syntax::Color},
    {"", "Color", Syntax::Color},
    {"", kHyperlink, Syntax::Uri, ReferenceKind::Link},
    {"OutlineEntry", kOutlineTarget, Syntax::Uri, ReferenceKind::Link},
    {"PageContent", "Source", Syntax::Uri, ReferenceKind::Link},
};

bool namesPart(std::string_view uri)
{
    return !uri.empty() && !uri.starts_with('#') && !isUrl(uri);
}

std::optional<std::string> rewriteUri(std::string_view uri, ReferenceKind kind, const ReferenceRewriter& rewrite)
{
    return namesPart(uri) ? rewrite(uri, kind) : std::nullopt;
}

/// The stored value in the text behind an attribute's name; empty when no value follows.
std::string_view valueAtFrontOf(std::string_view text)
{
    const std::size_t open = text.find_first_not_of(" \t\r\n=");
    if (open == npos || (text[open] != '"' && text[open] != '\''))
        return {};
    return text.substr(open + 1, text.find(text[open], open + 1) - open - 1);
}

/// Rewrites the URIs that are the `count` words behind `keyword`.
std::optional<std::string> rewriteWords(std::string value, std::string_view keyword, int count,
                                        const ReferenceRewriter& rewrite)
{
    std::size_t end = value.find(keyword);
    if (end == npos)
        return std::nullopt;
    end += keyword.size();

    bool changed = false;
    for (std::size_t start; count-- > 0 && (start = value.find_first_not_of(kBlanks, end)) != npos;) {
        end = std::min({value.find_first_of(kBlanks, start), value.rfind('}'), value.size()});
        if (end <= start)
            break;
        if (auto uri = rewriteUri(value.substr(start, end - start), ReferenceKind::Resource, rewrite)) {
            for (std::size_t blank; (blank = uri->find(' ')) != npos;)
                uri->replace(blank, 1, "%20");
            value.replace(start, end - start, *uri);
            end = start + uri->size();
            changed = true;
        }
    }
    return changed ? std::optional(std::move(value)) : std::nullopt;
}

void rewriteAttribute(XmlNavigator element, const ReferringAttribute& attribute, const ReferenceRewriter& rewrite)
{
    const std::string value = *readAttribute(element, attribute.name);
    std::optional<std::string> rewritten;
    if (attribute.syntax == Syntax::Color)
        rewritten = rewriteWords(value, "ContextColor", 1, rewrite);
    else if (attribute.syntax == Syntax::Image && value.starts_with('{'))
        rewritten = rewriteWords(value, "ColorConvertedBitmap", 2, rewrite);
    else
        rewritten = rewriteUri(ZCommon::trimBlanks(value), attribute.kind, rewrite);

    if (!rewritten || *rewritten == value)
        return;
    if (!rewritten->empty())
        element.setAttributeValue(attribute.name, *rewritten);
    else if (attribute.name == kHyperlink)
        element.removeAttribute(attribute.name);
}

} // namespace

void rewriteReferences(ZolvyXML::XmlDocument& markup, const ReferenceRewriter& rewrite)
{
    // Changing or removing an attribute moves no token, so one pass over the table sees every attribute.
    const ZolvyXML::XmlTokenTable& tokens = markup.getTable();
    XmlNavigator element(markup);
    std::bitset<std::size(kReferringAttributes)> seen; // on this element, where only the first of a name counts
    for (std::uint32_t index = 1; index < tokens.getCount(); ++index) {
        const ZolvyXML::XmlToken& token = tokens[index];
        if (token.type == ZolvyXML::XmlTokenType::StartTag) {
            element = XmlNavigator(markup, token.slot);
            seen.reset();
        }
        if (token.type != ZolvyXML::XmlTokenType::AttributeName)
            continue;

        const auto attribute = std::ranges::find_if(kReferringAttributes, [&](const ReferringAttribute& candidate) {
            return candidate.name == markup.textOf(token.current) &&
                   (candidate.element.empty() || hasLocalName(element, candidate.element));
        });
        if (attribute == std::end(kReferringAttributes) || seen[attribute - kReferringAttributes])
            continue;
        seen.set(attribute - kReferringAttributes);
        if (attribute->syntax != Syntax::Color || markup.textOf(tokens[index + 1].current).find("ContextColor") != npos)
            rewriteAttribute(element, *attribute, rewrite);
    }
}

std::vector<std::string> findLinkedNames(std::string_view markup)
{
    std::set<std::string> names;
    for (const std::string_view attribute : {kHyperlink, kOutlineTarget}) {
        for (std::size_t at = 0; (at = markup.find(attribute, at)) != npos;) {
            at += attribute.size();
            std::string uri;
            ZolvyXML::decodeReferences(uri, ZCommon::trimBlanks(valueAtFrontOf(markup.substr(at))));
            if (namesPart(uri))
                names.insert(uri.substr(0, uri.rfind('#')));
        }
    }
    return {names.begin(), names.end()};
}

ReferencedPart findReferencedPart(std::string_view uri, const ZAPart& holder)
{
    const auto find = [&](std::string_view name) {
        return holder.getPackage().findPartByReference(PartReference(name, holder.getName()));
    };
    // A name that came from a file may itself hold a "#".
    if (ZAPart* part = find(uri))
        return {part};
    const std::size_t hash = uri.rfind('#');
    return hash == npos ? ReferencedPart() : ReferencedPart{find(uri.substr(0, hash)), uri.substr(hash)};
}

} // namespace ZolvyAccess
