#pragma once

#include <string>
#include <string_view>

namespace ZolvyXML {

/// Appends the text with the five special characters replaced by their entities.
void escapeXml(std::string& out, std::string_view text);

/// Appends the text with entities and character references decoded; unknown ones vanish. Fails with
/// ERR_PARSE_BUILTIN_ENTITY when a reference is not closed.
void decodeReferences(std::string& out, std::string_view text);

/// The same, and drops a leading "{}": the markup's escape for a value that begins with "{".
void unescapeXml(std::string& out, std::string_view text);

} // namespace ZolvyXML
