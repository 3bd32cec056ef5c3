/*
 * Reads, replaces and searches the text of a run, converting between the escaped form in the
 * attribute and the plain text that callers use.
 */
#include "render/visitors/RunText.h"

#include "common/Text.h"
#include "common/Unicode.h"
#include "markup/Elements.h"
#include "markup/XmlText.h"
#include "xml/XmlEscaping.h"

namespace ZolvyAccess {

namespace {

constexpr std::string_view kUnicodeString = "UnicodeString";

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
    // This must come before the first change, or a rejected text could leave the element half
    // edited.
    requireXmlText(text);
    ZolvyXML::XmlNavigator element = glyphs.getNavigator();
    // A leading brace would begin a markup extension, so "{x}" is stored as "{}{x}".
    element.setAttribute(kUnicodeString, (text.starts_with('{') ? "{}" : "") + std::string(text));
    element.setAttributeValue("Indices", "");
}

std::size_t findInRunText(std::string_view text, std::string_view search, std::size_t start)
{
    // The sum is compared because text.size() - search.size() would wrap around for a search
    // longer than the text.
    for (std::size_t at = start; at + search.size() <= text.size(); ++at) {
        if (ZCommon::equalsIgnoreCase(text.substr(at, search.size()), search) &&
            ZCommon::isCharacterBoundary(text, at) && ZCommon::isCharacterBoundary(text, at + search.size()))
            return at;
    }
    return std::string_view::npos;
}

} // namespace ZolvyAccess
