#pragma once

#include "render/images/Image.h"
#include "render/images/Resampling.h"

#include <cairo.h>

#include <map>
#include <optional>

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
    bool png = false;             ///< carry a PNG file of the pixels, which cairo would take far longer to make
};

/// Makes one surface for each image part, however often it is drawn.
class ImageSurfaceCache {
public:
    /// For one page. The images stay decoded in their parts, ready for the next rendering.
    ImageSurfaceCache() = default;

    /// For an export, which leaves the parts as they are. Images beyond the limits are served reduced.
    explicit ImageSurfaceCache(const std::optional<ResampleLimits>& limits) : limits_(limits), isExport_(true) {}

    /// Throws the decoder's error. All calls on one cache must agree about JPEG pass-through.
    ImageSurface get(ZAImagePart& part, const ImageNeeds& needs);

    /// Lets go of images that take more memory than they are worth. One that is drawn again is decoded again, and a
    /// writer still knows it for the same.
    void endPage();

private:
    /// A part, and whether it is flattened.
    using Key = const ZAImagePart*;

    struct Entry {
        ImageSurface image;
        bool recurs = false; ///< it was let go before, and needed again
        int page = 0;        ///< the last that drew it
    };

    ImageSurface makeSurface(ZAImagePart& part, const ImageNeeds& needs);
    ImageSurface makeSurface(std::shared_ptr<const ZAImageBase> image, const ImageNeeds& needs);
    void countDecoded(size_t pixels, double weight);

    std::optional<ResampleLimits> limits_;
    bool isExport_ = false;
    std::map<Key, Entry> entries_;
    std::map<Key, uint64_t> imageIds_;
    int page_ = 0;
    int64_t heldPixels_ = 0;
    double pixelsDecodedForPage_ = 0;
    double weightedPixels_ = 0; ///< of all pages
    uint64_t packageBytes_ = 0; ///< by which the limits grow
};

} // namespace ZolvyAccess
