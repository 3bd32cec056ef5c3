/* Drawing a page. Every function here returns 0 whatever happens: the page handle tells of a failure.
 *
 * Pixel buffers are the caller's, with rows from the top and no gap between them. An RGB buffer has three bytes a pixel
 * (red, green, blue), an ARGB buffer one native 32-bit word 0xAARRGGBB with premultiplied alpha. Drawing into pixels
 * also records the boxes by which objects are selected. */
#ifndef ZOLVY_RENDERING_H
#define ZOLVY_RENDERING_H

#include <zolvy/types.h>

ZOLVY_BEGIN_DECLS

/* cairo_surface_t, for hosts that print. */
struct _cairo_surface;

/* Draws the page on white, fitted and centred, into an RGB buffer. With antialias it is drawn at twice the size and
 * averaged; with wireframe it is drawn as outlines. */
ZOLVY_API int ZOPage_renderToImage(ZOHandle* page, void* rgb, int width, int height, int antialias, int wireframe);

/* Draws the page, fitted and centred, over what an ARGB buffer holds. */
ZOLVY_API int ZOPage_renderToImageDirect(ZOHandle* page, void* argb, int width, int height);

/* ZOPage_renderToImage for a rectangle of the page, in page units. */
ZOLVY_API int ZOPage_renderToImagePartial(ZOHandle* page, void* rgb, int width, int height, double top, double left,
                                          double bottom, double right, int antialias, int wireframe);

/* ZOPage_renderToImageDirect for a rectangle of the page, in page units. */
ZOLVY_API int ZOPage_renderToImageDirectPartial(ZOHandle* page, void* argb, int width, int height, double top,
                                                double left, double bottom, double right);

/* Draws the page as ZOPage_renderToImage does into a new TIFF file. The resolution, in dots per inch, is only recorded
 * in the file. */
ZOLVY_API int ZOPage_renderToTiff(ZOHandle* page, const char* path, int width, int height, unsigned resolution,
                                  int antialias);

/* Draws the page on the host's cairo surface, one page unit to one unit of the surface. It takes the ADDRESS of the
 * cairo_surface_t*. It ends the page (cairo_show_page), so each call prints one; finishing the surface is left to
 * the host. */
ZOLVY_API int ZOPage_renderToGDI(ZOHandle* page, struct _cairo_surface* const* deviceContext);

/* Writes the page to an SVG file. */
ZOLVY_API int ZOPage_exportToSVG(ZOHandle* page, const char* path);

ZOLVY_END_DECLS

#endif
