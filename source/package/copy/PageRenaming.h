#pragma once

#include <cstddef>

namespace ZolvyAccess {

class ZAFixedDocumentPart;

/// Makes room for a page at `position`: each page from there on is named after the index that it is about to get, and
/// the documents and relationships that name it follow. A page keeps its name if a link holds that name, or if it could
/// not leave its folder without harm.
void shiftPageNames(ZAFixedDocumentPart& document, std::size_t position);

} // namespace ZolvyAccess
