#pragma once

#include "common/Geometry.h"

#include <optional>

namespace ZolvyAccess {

class ZAFixedPagePart;
class ZASelectionBase;

/// cairo's limit, in pixels a side. A larger output is ERR_OUT_OF_MEMORY.
inline constexpr int kLargestSurface = 32767;

/// A caller's pixels, top row first and without gaps, and how to draw into them.
struct ImageRequest {
    void* pixels = nullptr;
    int width = 0;
    int height = 0;
    /// The pixels are premultiplied 0xAARRGGBB words to draw over. Otherwise they are red, green and blue bytes, which
    /// get the page on white.
    bool useCallerBuffer = false;
    /// Draws at twice the size and averages; not with useCallerBuffer.
    bool smooth = false;
    bool wireframe = false;
    /// The rectangle of the page to show, and nothing beside it; otherwise the whole page.
    std::optional<ZCommon::Box> region;
};

/// Draws the page fitted and centred. An output, page or region without area draws nothing and is no error. When the
/// page fails, the pixels hold what was drawn until then.
void renderPageToImage(ZAFixedPagePart& page, ZASelectionBase* itemCollector, const ImageRequest& request);

} // namespace ZolvyAccess
