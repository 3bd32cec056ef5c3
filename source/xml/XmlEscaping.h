#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ZolvyXML {

/// Where an escaped text goes. An XML reader turns each tab, line feed and carriage return that stands as it is in an
/// attribute value into a blank, and a carriage return in content into a line feed; so a text that every reader is to
/// read back as it was set has those written as character references.
enum class EscapeFor : uint8_t {
    AttributeValue, ///< tab, line feed and carriage return become references
    Content,        ///< carriage return becomes a reference; tab and line feed survive as they are
    /// tab, line feed and carriage return stay as they are: for a value that stands in markup already and is put
    /// between other quotes, or for a writer that references them in a form of its own
    Verbatim,
};

/// Appends the text with the five special characters replaced by their entities, and with the characters that a reader
/// would change in that place replaced by character references.
void escapeXml(std::string& out, std::string_view text, EscapeFor place);

/// Appends the text with entities and character references decoded; unknown ones vanish. Fails with
/// ERR_PARSE_BUILTIN_ENTITY when a reference is not closed.
void decodeReferences(std::string& out, std::string_view text);

/// For a syntax that has no references of its own, such as a number's, whose blanks a host may have written as tabs or
/// line ends: the text decoded into `buffer`, or as it stands when it holds an "&" that no ";" closes.
std::string_view decodeLeniently(std::string& buffer, std::string_view text);

/// The same as `decodeReferences`, and drops a leading "{}": the markup's escape for a value that begins with "{".
void unescapeXml(std::string& out, std::string_view text);

} // namespace ZolvyXML
