#include "render/targets/ImageRenderer.h"

#include "package/FixedPagePart.h"
#include "render/VisitorRenderer.h"
#include "render/targets/Oversampling.h"

#include <cstring>

namespace ZolvyAccess {
namespace {

/// The pixels that the page is drawn into.
struct Canvas {
    uint32_t* pixels;
    int width;
    int height;

    Box bounds() const { return {0, 0, static_cast<double>(height), static_cast<double>(width)}; }
};

/// Fits the area into the bounds, in the middle, at one scale for both axes.
Matrix fitted(const Box& area, const Box& bounds)
{
    const double scale = std::min(bounds.width() / area.width(), bounds.height() / area.height());
    return {scale,
            0,
            0,
            scale,
            (bounds.width() - scale * area.width()) / 2 - scale * area.left,
            (bounds.height() - scale * area.height()) / 2 - scale * area.top};
}

void draw(ZAFixedPagePart& page, ZASelectionBase* itemCollector, const ImageRequest& request, const Canvas& canvas)
{
    const PageSize size = page.getPageSize();
    const Box area = request.region.value_or(Box{0, 0, size.height, size.width});
    const Matrix pageToCanvas = fitted(area, canvas.bounds());
    if (isEmpty(area) || !isDrawable(pageToCanvas))
        return;

    // A region is clipped by giving cairo only its own pixels.
    Box shown = request.region ? intersection(snapped(pageToCanvas.mapBox(area)), canvas.bounds()) : canvas.bounds();
    if (isEmpty(shown))
        shown = {};
    uint32_t* corner = canvas.pixels + static_cast<size_t>(shown.top * canvas.width + shown.left);
    const ZolvyDrawing::SurfaceRef surface(cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(corner), CAIRO_FORMAT_ARGB32, static_cast<int>(shown.width()),
        static_cast<int>(shown.height()), canvas.width * 4));

    ZAXVisitorRenderer renderer(page.getPackage(), {.wireframe = request.wireframe}, nullptr, areaOf(shown));
    renderer.renderFixedPage(page,
                             {surface.get(),
                              {0, 0, shown.height(), shown.width()},
                              pageToCanvas.then(Matrix::translation(-shown.left, -shown.top))},
                             itemCollector);
}

} // namespace

void renderPageToImage(ZAFixedPagePart& page, ZASelectionBase* itemCollector, const ImageRequest& request)
{
    if (request.width <= 0 || request.height <= 0)
        return;
    if (!request.pixels)
        throw ZAException(ERR_GENERIC_ERROR);
    const int factor = request.smooth && !request.useCallerBuffer ? 2 : 1;
    if (std::max(request.width, request.height) > kLargestSurface / factor)
        throw ZAException(ERR_OUT_OF_MEMORY);
    if (request.useCallerBuffer)
        return draw(page, itemCollector, request,
                    {static_cast<uint32_t*>(request.pixels), request.width, request.height});

    const int width = request.width * factor;
    const int height = request.height * factor;
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    const auto pixels = std::make_unique_for_overwrite<uint32_t[]>(count);
    std::memset(pixels.get(), 0xFF, count * sizeof(uint32_t));

    const auto deliver = [&] {
        const auto columns = static_cast<size_t>(request.width);
        for (size_t row = 0; row < static_cast<size_t>(request.height); ++row)
            copyRowToRgb(&pixels[row * columns * factor * factor], factor,
                         static_cast<uint8_t*>(request.pixels) + row * columns * 3, columns);
    };
    try {
        draw(page, itemCollector, request, {pixels.get(), width, height});
    } catch (...) {
        deliver();
        throw;
    }
    deliver();
}

} // namespace ZolvyAccess
