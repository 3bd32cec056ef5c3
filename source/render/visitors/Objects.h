#pragma once

// Between the ids by which callers know the objects of a page and the elements behind them.

#include "markup/Elements.h"
#include "package/FixedPagePart.h"

namespace ZolvyAccess {

inline ObjectId objectIdOf(const ZAXBase& element)
{
    return static_cast<ObjectId>(element.getNavigator().getSlot());
}

/// A view of kind Glyphs, Path or Canvas, and of no kind for anything else. An id that names nothing, as that of a
/// removed element, fails with ERR_NAV_OUT_OF_TABLE.
inline ZAXBase objectAt(ZAFixedPagePart& page, ObjectId id)
{
    return page.makeElementView(static_cast<std::uint32_t>(id));
}

/// The same, but anything else is an error: ERR_OBJECT_TYPE_MISMATCH for an element, else ERR_NAV_NO_CHILDS.
inline ZAXBase requireObjectAt(ZAFixedPagePart& page, ObjectId id)
{
    const ZAXBase object = objectAt(page, id);
    if (object.getNavigator().getToken().type != ZolvyXML::XmlTokenType::StartTag)
        throw ZolvyXML::XMLException(ERR_NAV_NO_CHILDS);
    if (object.getKind() == ZAX_KIND_ANY)
        throw ZAException(ERR_OBJECT_TYPE_MISMATCH);
    return object;
}

} // namespace ZolvyAccess
