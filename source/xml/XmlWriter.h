#pragma once

#include "xml/XmlDocument.h"

namespace ZolvyXML {

/// Writes the tokens from `first` up to `end` and the stretch `source` of the source text in which they stand.
/// Untouched bytes are copied in runs; edit tokens get their XML syntax around them.
void writeXmlTokens(const XmlDocument& document, uint32_t first, uint32_t end, XmlSpan source,
                    ZCommon::ZOutputStream& stream);

} // namespace ZolvyXML
