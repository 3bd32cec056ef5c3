// The operations by which a page draws itself.

#include "package/FixedPagePart.h"
#include "render/TiffWriter.h"
#include "render/targets/ImageRenderer.h"
#include "render/targets/PrinterRenderer.h"
#include "render/targets/SvgRenderer.h"

namespace ZolvyAccess {

// Clears the object boxes first, because the selection is handed on as the item collector and
// would otherwise still hold those of an earlier rendering.
void ZAFixedPagePart::renderToImage(const ImageRequest& request)
{
    getSelection().clearObjectBoxes();
    renderPageToImage(*this, &getSelection(), request);
}

void ZAFixedPagePart::renderToTiff(const std::string& path, int width, int height, unsigned resolution, bool smooth)
{
    // renderPageToImage() returns quietly on an empty size, but here that would leave no image to
    // write.
    if (width <= 0 || height <= 0)
        throw ZAException(ERR_FILE_CANNOT_WRITE);
    if (std::max(width, height) > kLargestSurface)
        throw ZAException(ERR_OUT_OF_MEMORY);
    const auto columns = static_cast<uint32_t>(width);
    const auto rows = static_cast<uint32_t>(height);
    // Rendering sets every pixel, if only to white, before the file is written, so the array needs
    // no initial value.
    const auto rgb = std::make_unique_for_overwrite<uint8_t[]>(size_t{3} * columns * rows);
    renderToImage({.pixels = rgb.get(), .width = width, .height = height, .smooth = smooth});
    writeTiffFile(path, {rgb.get(), columns, rows, static_cast<double>(resolution), true, false});
}

void ZAFixedPagePart::renderToGDI(cairo_surface_t* surface)
{
    printPage(surface, *this);
}

void ZAFixedPagePart::exportToSVG(const std::string& path)
{
    exportPageToSVG(path, *this);
}

} // namespace ZolvyAccess
