/*
 * Decodes, converts and compares the stored text of a single token.
 */
#include "xml/XmlNodeRef.h"

#include "common/Exception.h"
#include "common/Numbers.h"
#include "common/Text.h"
#include "xml/XmlEscaping.h"

namespace ZolvyXML {

std::string XmlNodeRef::getDecodedText() const
{
    if (text_.find('&') == std::string_view::npos)
        return std::string(text_);
    std::string decoded;
    unescapeXml(decoded, text_);
    return decoded;
}

double XmlNodeRef::getNumber() const
{
    if (text_.empty())
        throw XMLException(ERR_STRING_INDEX_OUT_OF_BOUNDS);
    return getDouble();
}

double XmlNodeRef::getDouble() const
{
    std::string decoded;
    // The view may point into `decoded`, which therefore has to live until the number is parsed.
    return ZCommon::parseDouble(decodeLeniently(decoded, text_));
}

bool XmlNodeRef::isName(std::string_view name, bool caseSensitive, bool localOnly) const
{
    // For "a:b" the local name is "b"; without `localOnly` the prefix has to match too.
    const std::string_view own = localOnly ? getLocalName() : text_;
    return caseSensitive ? own == name : ZCommon::equalsIgnoreCase(own, name);
}

} // namespace ZolvyXML
