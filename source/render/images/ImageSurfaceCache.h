#pragma once

#include "render/images/Image.h"
#include "render/images/Resampling.h"

#include <cairo.h>

#include <optional>
#include <unordered_map>

namespace ZolvyAccess {

class ZAImagePart;

/// An image as a source to paint with. The surface owns its pixels and JPEG bytes, so it may outlive the cache, the
/// decoded image and the package. It is ARGB32, or RGB24 when the image is opaque.
struct ImageSurface {
    std::shared_ptr<cairo_surface_t> surface;
    ImageInfo info;
    bool isJpeg = false;
};

/// What a target asks of its images.
struct ImageNeeds {
    bool jpegPassThrough = false; ///< for the PDF writer: a JPEG carries its bytes and is decoded only on demand
    bool opaque = false;          ///< flatten transparency over white
};

/// Makes one surface for each image part, however often it is drawn.
class ImageSurfaceCache {
public:
    ImageSurfaceCache() = default;

    /// Serves reduced copies of the images that exceed the limits. The parts stay as they are.
    explicit ImageSurfaceCache(const std::optional<ResampleLimits>& limits) : limits_(limits) {}

    /// Throws the decoder's error. All calls on one cache must state the same needs.
    ImageSurface get(ZAImagePart& part, const ImageNeeds& needs);

    /// Lets go of an image that will not be drawn again.
    void forget(const ZAImagePart& part) { surfaces_.erase(&part); }

    /// For a cache that serves several pages: each may decode a limited number of pixels.
    void beginPage() { decodedPixels_ = 0; }

private:
    ImageSurface makeSurface(ZAImagePart& part, const ImageNeeds& needs);
    ImageSurface makeSurface(std::shared_ptr<const ZAImageBase> image, const ImageNeeds& needs);

    int64_t decodedPixels_ = 0;
    std::optional<ResampleLimits> limits_;
    std::unordered_map<const ZAImagePart*, ImageSurface> surfaces_;
};

} // namespace ZolvyAccess
