#include "render/visitors/RunText.h"

#include "common/Text.h"
#include "common/Unicode.h"
#include "markup/Elements.h"
#include "xml/XmlEscaping.h"

namespace ZolvyAccess {

namespace {

constexpr std::string_view kUnicodeString = "UnicodeString";

/// Other readers refuse a page whose markup is not UTF-8 or holds a character that XML forbids even as a reference.
void requireXmlText(std::string_view text)
{
    for (std::string_view rest = text; !rest.empty();) {
        const char32_t character = ZCommon::takeCodePoint(rest);
        if ((character < 0x20 && character != '\t' && character != '\n' && character != '\r') || character == 0xFFFE ||
            character == 0xFFFF)
            throw ZAException(ERR_CANNOT_CONVERT_TO_UTF8);
    }
}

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
