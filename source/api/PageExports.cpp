/*
 * Answers a host's questions about a page: its document, its number, its size and the elements of
 * its markup. The guard supplies the ZAFixedPagePart behind the handle, and elements go to the
 * host as handles made by toHandle.
 */
#include "api/Guard.h"
#include "api/Records.h"
#include "markup/Elements.h"
#include "package/FixedDocumentPart.h"
#include "package/FixedPagePart.h"

using namespace ZolvyAccess;
using namespace ZolvyObjects;

ZOHandle ZOPage_getDocument(ZOHandle* page)
{
    return guarded<ZAFixedPagePart>(page, [](auto& part) { return handleOf(part.getOwnerDocument()); });
}

int ZOPage_getPageNumber(ZOHandle* page)
{
    // The index counts within the owning document, not across the package.
    return guarded<ZAFixedPagePart>(page,
                                    [](auto& part) { return part.getOwnerDocument().getPageIndex(part.getId()); });
}

void ZOPage_getPageSize(ZOHandle* page, double* width, double* height)
{
    guarded<ZAFixedPagePart>(page, [&](auto& part) {
        const PageSize size = part.getPageSize();
        store(width, size.width);
        store(height, size.height);
    });
}

ElementHandle ZOPage_getFixedPage(ZOHandle* page)
{
    return guarded<ZAFixedPagePart>(page, [](auto& part) { return part.getFixedPage().toHandle(); });
}

ElementHandle ZOPage_createFixedPage(ZOHandle* page)
{
    // Creates nothing itself; both exports give the same result.
    return ZOPage_getFixedPage(page);
}

ElementHandle ZOPage_getStoryFragments(ZOHandle* page)
{
    return guarded<ZAFixedPagePart>(page, [](auto& part) { return part.getStoryFragments().toHandle(); });
}

void ZOPage_getObject(ZOHandle* page, int objectId, ElementHandle* object)
{
    // The handle is made before store runs, so when makeElementView throws, the host's variable
    // keeps its value.
    guarded<ZAFixedPagePart>(page, [&](auto& part) { store(object, part.makeElementView(objectId).toHandle()); });
}
