/*
 * Renders a page into memory. renderPageToImage() checks the request and picks the target: the
 * caller's own words, or a WhiteCanvas that is converted to RGB bytes afterwards. draw() maps the
 * page area to pixels and gives the renderer a cairo surface over just the part to show; with a
 * canvas, hooks on the device prepare the pixels as painting reaches them.
 */
#include "render/targets/ImageRenderer.h"

#include "package/FixedPagePart.h"
#include "render/VisitorRenderer.h"
#include "render/targets/WhiteCanvas.h"

namespace ZolvyAccess {
namespace {

/// Fits the area into the bounds, in the middle, at one scale for both axes.
Matrix fitted(const Box& area, const Box& bounds)
{
    // An area of 100 by 200 in bounds of 400 by 400 gets scale 2 and margins of 200 and 0, so it
    // starts at x = 100.
    const double scale = std::min(bounds.width() / area.width(), bounds.height() / area.height());
    const Point margins = Point{bounds.width(), bounds.height()} - Point{area.width(), area.height()} * scale;
    return {scale, 0, 0, scale, margins.x / 2 - scale * area.left, margins.y / 2 - scale * area.top};
}

/// Draws at `factor` times the requested size, on the canvas if there is one and else on the caller's pixels.
void draw(ZAFixedPagePart& page, ZASelectionBase* itemCollector, const ImageRequest& request, int factor,
          WhiteCanvas* canvas)
{
    const int width = request.width * factor;
    const Box bounds{0, 0, static_cast<double>(request.height * factor), static_cast<double>(width)};
    const PageSize size = page.getPageSize();
    const Box area = request.region.value_or(Box{0, 0, size.height, size.width});
    const Matrix pageToPixels = fitted(area, bounds);
    if (isEmpty(area) || !isDrawable(pageToPixels))
        return;

    // A region is clipped by giving cairo only its own pixels.
    Box shown = request.region ? intersection(snapped(pageToPixels.mapBox(area)), bounds) : bounds;
    if (isEmpty(shown))
        shown = {};
    uint32_t* const pixels = canvas ? canvas->pixels() : static_cast<uint32_t*>(request.pixels);
    // The surface is a window into the full rows: at a width of 100, left 10 and top 2 start it at
    // word 210, and the stride stays 400 bytes.
    const ZolvyDrawing::SurfaceRef surface(cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(pixels + static_cast<size_t>(shown.top * width + shown.left)),
        CAIRO_FORMAT_ARGB32, static_cast<int>(shown.width()), static_cast<int>(shown.height()), width * 4));

    Device device{surface.get(),
                  {0, 0, shown.height(), shown.width()},
                  pageToPixels.then(Matrix::translation(-shown.left, -shown.top))};
    if (canvas) {
        // The canvas counts from the corner of the whole output, the device from that of the shown
        // part. The offset is copied because it goes out of scope before the hooks run.
        const Point offset{shown.left, shown.top};
        device.beforePainting = [&, offset](const Box& box, const Box& covered) {
            canvas->prepare(box.movedBy(offset), covered.movedBy(offset));
        };
        device.afterCovering = [&] { canvas->confirmCover(); };
    }
    ZAXVisitorRenderer(page.getPackage(), {.oversampled = factor > 1, .wireframe = request.wireframe}, nullptr,
                       areaOf(shown))
        .renderFixedPage(page, device, itemCollector);
}

} // namespace

void renderPageToImage(ZAFixedPagePart& page, ZASelectionBase* itemCollector, const ImageRequest& request)
{
    if (request.width <= 0 || request.height <= 0)
        return;
    if (!request.pixels)
        throw ZAException(ERR_GENERIC_ERROR);
    const int factor = request.smooth && !request.useCallerBuffer ? 2 : 1;
    // Dividing the limit keeps the later product with the factor from overflowing; smooth drawing
    // allows 16383 a side.
    if (std::max(request.width, request.height) > kLargestSurface / factor)
        throw ZAException(ERR_OUT_OF_MEMORY);
    if (request.useCallerBuffer)
        return draw(page, itemCollector, request, factor, nullptr);

    // If draw() returns early, nothing is prepared and the output becomes all white.
    WhiteCanvas canvas(request.width, request.height, factor);
    try {
        draw(page, itemCollector, request, factor, &canvas);
    } catch (...) {
        // A cover still pending at the failure is made white here, so its uninitialised pixels do
        // not reach the caller.
        canvas.copyToRgb(static_cast<uint8_t*>(request.pixels));
        throw;
    }
    canvas.copyToRgb(static_cast<uint8_t*>(request.pixels));
}

} // namespace ZolvyAccess
