#pragma once

#include "xml/XmlToken.h"

#include <string>
#include <vector>

namespace ZolvyXML {

struct XmlParseResult {
    std::vector<XmlToken> tokens; ///< the root token first; no slots yet
    uint32_t contentStart = 0;    ///< the first byte behind the XML declaration
};

/// Finds the tokens of UTF-8 markup in one pass. It is no validator: it decodes nothing, resolves no namespace and does
/// not match end tags with start tags. Fails with ERR_PARSE, or ERR_PARSE_INTERNAL_OVERFLOW for markup too deep.
XmlParseResult tokenizeXml(const std::string& text);

} // namespace ZolvyXML
