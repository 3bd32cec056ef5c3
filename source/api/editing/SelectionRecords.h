#pragma once

// What stands behind a host's ZOSelection and ZOTextSelection.

#include "api/Records.h"
#include "package/FixedPagePart.h"

namespace ZolvyObjects {

struct ZOTextSelectionItem {
    ZolvyAccess::ObjectId objectId;
    ZolvyAccess::ZATextSelectionEntry entry;
};

template <>
struct Payload<ZOSelection> {
    using Type = std::vector<ElementHandle>;
};
template <>
struct Payload<ZOTextSelection> {
    using Type = std::vector<ZOTextSelectionItem>;
};

/// A new record, which the host frees, with the element handles of these objects.
ZOSelection makeSelection(ZolvyAccess::ZAFixedPagePart& page, const std::set<ZolvyAccess::ObjectId>& ids);

/// A new record, which the host frees, with the page's text selection.
ZOTextSelection makeTextSelection(ZolvyAccess::ZAFixedPagePart& page);

} // namespace ZolvyObjects
