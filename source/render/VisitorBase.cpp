/*
 * Keeps the resource scope in step with the walk, with a frame opened on entering the page or a
 * canvas and dropped on leaving it.
 */
#include "render/VisitorBase.h"

#include "package/FixedPagePart.h"

namespace ZolvyAccess {

void ZAXVisitorBase::walk(ZAFixedPagePart& page)
{
    scope_.reset(&page);
    page.getFixedPage().accept(*this);
}

bool ZAXVisitorBase::visitFixedPage(ZAXFixedPage page)
{
    const std::optional<ZAXCP_Resources> resources = page.findFixedPageResources();
    scope_.push(resources ? resources->findResourceDictionary() : std::nullopt);
    return true;
}

void ZAXVisitorBase::leaveFixedPage(ZAXFixedPage)
{
    scope_.reset();
}

bool ZAXVisitorBase::visitCanvas(ZAXCanvas canvas)
{
    // A canvas without resources still pushes a frame, because leaveCanvas pops one
    // unconditionally.
    const std::optional<ZAXCP_Resources> resources = canvas.findCanvasResources();
    scope_.push(resources ? std::optional(resources->getResourceDictionary(0)) : std::nullopt);
    return true;
}

void ZAXVisitorBase::leaveCanvas(ZAXCanvas)
{
    scope_.pop();
}

} // namespace ZolvyAccess
