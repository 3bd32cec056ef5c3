/*
 * Turns plain text into XML text and back, appending to a string that the caller supplies.
 * Escaping replaces the five predefined characters everywhere, and whitespace depending on where
 * the text will stand. Decoding runs once from left to right and never looks at its own output
 * again, so "&amp;lt;" yields "&lt;" and not "<".
 */
#include "xml/XmlEscaping.h"

#include "common/Exception.h"
#include "common/Unicode.h"

#include <algorithm>
#include <charconv>
#include <span>

namespace ZolvyXML {
namespace {

struct Entity {
    char character;
    std::string_view reference;
};

constexpr Entity kEntities[] = {{'"', "&quot;"}, {'&', "&amp;"}, {'\'', "&apos;"}, {'<', "&lt;"}, {'>', "&gt;"}};

/// Readers change these in an attribute value; in content only the last.
constexpr Entity kWhitespace[] = {{'\t', "&#x9;"}, {'\n', "&#xA;"}, {'\r', "&#xD;"}};

std::span<const Entity> referencedWhitespace(EscapeFor place)
{
    switch (place) {
    case EscapeFor::AttributeValue:
        return kWhitespace;
    case EscapeFor::Content:
        // The last entry is the carriage return, which a parser would otherwise turn into a line
        // feed.
        return std::span(kWhitespace).last(1);
    case EscapeFor::Verbatim:
        break;
    }
    return {};
}

/// The reference that stands for the character, or nothing.
std::string_view referenceTo(char character, std::span<const Entity> entities)
{
    const auto entity = std::ranges::find(entities, character, &Entity::character);
    return entity == entities.end() ? std::string_view() : entity->reference;
}

/// `reference` runs from "&" through ";".
void appendReferent(std::string& out, std::string_view reference)
{
    if (reference.starts_with("&#")) {
        const bool hexadecimal = reference[2] == 'x';
        const char* const digitsEnd = &reference.back();
        uint32_t codePoint = 0;
        const auto read = std::from_chars(&reference[hexadecimal ? 3 : 2], digitsEnd, codePoint, hexadecimal ? 16 : 10);
        // A number too large for 32 bits leaves codePoint at 0, as does one without digits, so
        // both add nothing. "&#x41;" reads 41 as hexadecimal and adds "A".
        if (read.ptr == digitsEnd && codePoint != 0 && ZCommon::isScalarValue(codePoint))
            ZCommon::appendUtf8(out, codePoint);
    } else if (const auto* entity = std::ranges::find(kEntities, reference, &Entity::reference);
               entity != std::end(kEntities)) {
        // An unknown name adds nothing and raises no error.
        out += entity->character;
    }
}

} // namespace

// An "&" is escaped even where it starts a reference, so "&amp;" becomes "&amp;amp;". Stored text
// must not be passed through twice.
void escapeXml(std::string& out, std::string_view text, EscapeFor place)
{
    const std::span<const Entity> whitespace = referencedWhitespace(place);
    for (const char character : text) {
        if (const std::string_view entity = referenceTo(character, kEntities); !entity.empty())
            out += entity;
        else if (const std::string_view reference = referenceTo(character, whitespace); !reference.empty())
            out += reference;
        else
            out += character;
    }
}

void decodeReferences(std::string& out, std::string_view text)
{
    for (size_t start; (start = text.find('&')) != std::string_view::npos;) {
        const size_t end = text.find(';', start);
        // Text decoded before the unclosed "&" is already in `out` when this throws.
        if (end == std::string_view::npos)
            throw XMLException(ERR_PARSE_BUILTIN_ENTITY);
        out += text.substr(0, start);
        appendReferent(out, text.substr(start, end + 1 - start));
        text.remove_prefix(end + 1);
    }
    out += text;
}

// Gives back `text` itself when it has no reference or its last "&" is unclosed, and otherwise a
// view of `buffer`, which lasts until the buffer changes. `text` must not be a view of `buffer`,
// which is cleared first.
std::string_view decodeLeniently(std::string& buffer, std::string_view text)
{
    // When the last "&" is closed, so is every one before it.
    const size_t last = text.rfind('&');
    if (last == std::string_view::npos || text.find(';', last) == std::string_view::npos)
        return text;
    buffer.clear();
    decodeReferences(buffer, text);
    return buffer;
}

void unescapeXml(std::string& out, std::string_view text)
{
    // A leading "{}" is the XAML escape for a literal brace and is dropped: "{}{a}" gives "{a}".
    decodeReferences(out, text.substr(text.starts_with("{}") ? 2 : 0));
}

} // namespace ZolvyXML
