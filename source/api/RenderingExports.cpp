/*
 * Turns C calls on a page handle into drawing and export calls on the page part behind it. The
 * four image exports differ just in the ImageRequest they build and share one helper; the TIFF,
 * surface and SVG exports call the part directly. The one value returned is 0, so the result says
 * nothing about whether the work succeeded.
 */
#include "api/Guard.h"
#include "package/FixedPagePart.h"
#include "render/targets/ImageRenderer.h"

using namespace ZolvyAccess;
using namespace ZolvyObjects;

namespace {

int render(ZOHandle* page, const ImageRequest& request)
{
    guarded<ZAFixedPagePart>(page, [&](auto& part) { part.renderToImage(request); });
    return 0;
}

} // namespace

int ZOPage_renderToImage(ZOHandle* page, void* rgb, int width, int height, int antialias, int wireframe)
{
    return render(page, {rgb, width, height, false, antialias != 0, wireframe != 0});
}

int ZOPage_renderToImageDirect(ZOHandle* page, void* argb, int width, int height)
{
    // Smoothing and wireframe are left to ImageRequest's own defaults here, while the partial form
    // below sets both to false.
    return render(page, {argb, width, height, true});
}

int ZOPage_renderToImagePartial(ZOHandle* page, void* rgb, int width, int height, double top, double left,
                                double bottom, double right, int antialias, int wireframe)
{
    return render(page, {rgb, width, height, false, antialias != 0, wireframe != 0, {{top, left, bottom, right}}});
}

int ZOPage_renderToImageDirectPartial(ZOHandle* page, void* argb, int width, int height, double top, double left,
                                      double bottom, double right)
{
    return render(page, {argb, width, height, true, false, false, {{top, left, bottom, right}}});
}

int ZOPage_renderToTiff(ZOHandle* page, const char* path, int width, int height, unsigned resolution, int antialias)
{
    // A C++ string must not be built from null, so a null path is passed on as an empty one.
    guarded<ZAFixedPagePart>(
        page, [&](auto& part) { part.renderToTiff(path ? path : "", width, height, resolution, antialias != 0); });
    return 0;
}

int ZOPage_renderToGDI(ZOHandle* page, struct _cairo_surface* const* deviceContext)
{
    // The host gives the address of its surface pointer, so the surface is null either when there
    // is no address or when it holds null.
    guarded<ZAFixedPagePart>(page, [&](auto& part) { part.renderToGDI(deviceContext ? *deviceContext : nullptr); });
    return 0;
}

int ZOPage_exportToSVG(ZOHandle* page, const char* path)
{
    guarded<ZAFixedPagePart>(page, [&](auto& part) { part.exportToSVG(path ? path : ""); });
    return 0;
}
