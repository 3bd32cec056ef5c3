#pragma once

#include "package/FixedDocumentPart.h"
#include "package/FixedPagePart.h"

#include <span>
#include <string_view>

namespace ZolvyRunner {

/// A Glyphs element of the template, and the column of the data that fills it.
struct MergeField {
    ZolvyAccess::ObjectId object;
    int32_t column;
    ZolvyAccess::Alignment alignment;
};

/// Appends to `target` a filled copy of the page for each row of the CSV text. The first row settles the columns; one
/// that a row lacks, or that lies outside them, is empty. The page stays as it was, its versions included.
void mergeMail(ZolvyAccess::ZAFixedPagePart& page, std::span<const MergeField> fields, std::string_view csv,
               ZolvyAccess::ZAFixedDocumentPart& target);

} // namespace ZolvyRunner
