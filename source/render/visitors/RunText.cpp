#include "render/visitors/RunText.h"

#include "common/Text.h"
#include "common/Unicode.h"
#include "markup/Elements.h"
#include "markup/XmlText.h"
#include "xml/XmlEscaping.h"

namespace ZolvyAccess {

namespace {

constexpr std::string_view kUnicodeString = "UnicodeString";

std::string toStoredForm(std::string_view text)
{
    std::string stored = text.starts_with('{') ? "{}" : "";
    for (const char& c : text) {
        // XML readers turn these into blanks when they stand in an attribute as they are.
        if (c == '\t' || c == '\n' || c == '\r')
            stored += "&#" + std::to_string(int{c}) + ";";
        else
            ZolvyXML::escapeXml(stored, {&c, 1});
    }
    return stored;
}

} // namespace

std::optional<std::string> readRunText(const ZAXGlyphs& glyphs)
{
    const std::optional<std::string_view> stored = glyphs.getNavigator().findAttribute(kUnicodeString);
    if (!stored)
        return std::nullopt;
    std::string text;
    ZolvyXML::unescapeXml(text, *stored);
    return text;
}

void writeRunText(const ZAXGlyphs& glyphs, std::string_view text)
{
    requireXmlText(text);
    ZolvyXML::XmlNavigator element = glyphs.getNavigator();
    element.setAttribute(kUnicodeString, toStoredForm(text), ZolvyXML::Escape::No);
    element.setAttributeValue("Indices", "");
}

std::size_t findInRunText(std::string_view text, std::string_view search, std::size_t start)
{
    for (std::size_t at = start; at + search.size() <= text.size(); ++at) {
        if (ZCommon::equalsIgnoreCase(text.substr(at, search.size()), search) &&
            ZCommon::isCharacterBoundary(text, at) && ZCommon::isCharacterBoundary(text, at + search.size()))
            return at;
    }
    return std::string_view::npos;
}

} // namespace ZolvyAccess
