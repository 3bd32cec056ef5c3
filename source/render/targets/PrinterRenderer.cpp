#include "render/targets/PrinterRenderer.h"

#include "drawing/Drawing.h"
#include "drawing/WriterSurface.h"
#include "package/FixedPagePart.h"
#include "render/VisitorRenderer.h"

namespace ZolvyAccess {
namespace {

Box boundsOf(cairo_surface_t* surface)
{
    const ZolvyDrawing::ContextRef context = ZolvyDrawing::createContext(surface);
    throwOnFailure(ZolvyDrawing::contextStatus(context.get()));
    Box bounds;
    cairo_clip_extents(context.get(), &bounds.left, &bounds.top, &bounds.right, &bounds.bottom);
    return bounds;
}

} // namespace

void printPage(cairo_surface_t* surface, ZAFixedPagePart& page)
{
    if (!surface)
        throw ZAException(ERR_GENERIC_ERROR);

    // The surface may be of any kind and resolution, so it gets scalable drawing and decoded images.
    TargetTraits traits = TargetTraits::scalable();
    traits.reflectsImages = false;
    ZAXVisitorRenderer(page.getPackage(), traits).renderFixedPage(page, {surface, boundsOf(surface)});
    ZolvyDrawing::showPage(surface);
    cairo_surface_flush(surface);
    throwOnFailure(ZolvyDrawing::surfaceStatus(surface));
}

} // namespace ZolvyAccess
