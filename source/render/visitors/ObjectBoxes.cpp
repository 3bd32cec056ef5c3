/*
 * Obtains the boxes of a page's objects by drawing the page once into a scratch image that is then
 * dropped; boxes that are already there are kept.
 */
#include "common/Numbers.h"
#include "package/FixedPagePart.h"
#include "render/targets/ImageRenderer.h"

#include <memory>

namespace ZolvyAccess {

void ZAFixedPagePart::collectObjectBoxes()
{
    if (selection_.hasObjectBoxes())
        return;

    // One pixel for each page unit, but an outsized page gives its boxes from a smaller rendering.
    constexpr double kLargestSide = 4096;
    const PageSize size = getPageSize();
    // The limit is among the sides compared, so the scale never exceeds 1: 8192 by 1000 units
    // become 4096 by 500 pixels.
    const double scale = kLargestSide / std::max({size.width, size.height, kLargestSide});
    const auto pixelsFor = [=](double length) { return std::max(ZCommon::saturateToInt(length * scale + 0.5), 1); };
    const int width = pixelsFor(size.width);
    const int height = pixelsFor(size.height);

    // Three bytes a pixel; at 4096 by 4096 the product is 50331648, which still fits an int.
    const auto scratch = std::make_unique_for_overwrite<std::uint8_t[]>(static_cast<std::size_t>(3 * width * height));
    renderToImage({.pixels = scratch.get(),
                   .width = width,
                   .height = height,
                   .smooth = true,
                   .region = ZCommon::Box{0, 0, size.height, size.width}});
}

} // namespace ZolvyAccess
