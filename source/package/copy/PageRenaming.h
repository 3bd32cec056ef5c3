#pragma once

#include <cstddef>

namespace ZolvyAccess {

class ZAFixedDocumentPart;

/// Makes room for a page at `position`: each page from there on is named after the index that it is about to get, and
/// the documents and relationships that name it follow. A page that could not leave its folder without harm stays.
void shiftPageNames(ZAFixedDocumentPart& document, std::size_t position);

} // namespace ZolvyAccess
