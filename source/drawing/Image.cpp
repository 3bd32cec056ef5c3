/*
 * Attaches to a cairo surface what cairo has no field for: a number, the owner of its pixels, JPEG
 * data and a link to its latest snapshot. Creating or tagging a surface fills these additions in,
 * and snapshotImage later turns them into the immutable Image that recordings share.
 */
#include "drawing/Image.h"

#include "drawing/UserData.h"

#include <atomic>

namespace ZolvyDrawing {
namespace {

std::uint64_t nextImageId()
{
    // Incrementing first makes 1 the first number, which leaves 0 to an Image without one. The
    // counter is atomic, so threads cannot draw the same number.
    static std::atomic<std::uint64_t> last = 0;
    return ++last;
}

struct ImageAdditions {
    std::uint64_t id = nextImageId();
    std::shared_ptr<const void> pixelOwner;
    std::optional<JpegData> jpeg;
    std::weak_ptr<const Image> snapshot; ///< shared by all drawings on the page in progress
};

bool isImage(cairo_surface_t* surface)
{
    return cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS &&
           cairo_surface_get_type(surface) == CAIRO_SURFACE_TYPE_IMAGE;
}

/// The host may change or free its pixels before the page ends.
SurfaceRef copyPixels(cairo_surface_t* image, int width, int height)
{
    cairo_format_t format = cairo_image_surface_get_format(image);
    // Other formats, such as CAIRO_FORMAT_RGB16_565, are converted to RGB24 by the paint below, so
    // that a snapshot has one of four formats.
    if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_A8 && format != CAIRO_FORMAT_A1)
        format = CAIRO_FORMAT_RGB24;
    SurfaceRef copy(cairo_image_surface_create(format, width, height));
    const ContextRef cr(cairo_create(copy.get()));
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr.get(), image, 0, 0);
    cairo_paint(cr.get());
    if (cairo_status(cr.get()) == CAIRO_STATUS_NO_MEMORY)
        throw std::bad_alloc();
    return copy;
}

} // namespace

SurfaceRef createImageSurface(const void* pixels, cairo_format_t format, int width, int height, int stride,
                              std::shared_ptr<const void> owner)
{
    auto* data = static_cast<unsigned char*>(const_cast<void*>(pixels));
    SurfaceRef surface(cairo_image_surface_create_for_data(data, format, width, height, stride));
    // A surface in error refuses user data, and ensure would throw bad_alloc instead of letting
    // the caller see the surface's status.
    if (isImage(surface.get()))
        UserData<ImageAdditions>::ensure(surface.get()).pixelOwner = std::move(owner);
    return surface;
}

SurfaceRef createJpegSurface(JpegData jpeg, int width, int height)
{
    const cairo_rectangle_t extents{0, 0, double(width), double(height)};
    // The extents carry the picture's size: 640 by 480 goes in here and snapshotImage reads it
    // back from them.
    SurfaceRef surface(cairo_recording_surface_create(CAIRO_CONTENT_COLOR, &extents));
    UserData<ImageAdditions>::ensure(surface.get()).jpeg = std::move(jpeg);
    return surface;
}

cairo_status_t setJpegData(cairo_surface_t* image, JpegData jpeg)
{
    if (!isImage(image))
        return CAIRO_STATUS_SURFACE_TYPE_MISMATCH;
    UserData<ImageAdditions>::ensure(image).jpeg = std::move(jpeg);
    return CAIRO_STATUS_SUCCESS;
}

std::uint64_t& imageIdOf(cairo_surface_t* image)
{
    return UserData<ImageAdditions>::ensure(image).id;
}

std::shared_ptr<const Image> snapshotImage(cairo_surface_t* surface)
{
    // A JPEG surface is a recording surface, so it is recognised by its additions and not by its
    // type.
    if (!isImage(surface) && !UserData<ImageAdditions>::of(surface))
        return nullptr;
    ImageAdditions& additions = UserData<ImageAdditions>::ensure(surface);
    // While a recording still holds the snapshot, drawing the image again costs no copy. Once the
    // last holder lets go, the weak pointer is empty and a new snapshot is made.
    if (auto known = additions.snapshot.lock())
        return known;

    auto image = std::make_shared<Image>(Image{.id = additions.id, .jpeg = additions.jpeg});
    if (isImage(surface)) {
        image->width = cairo_image_surface_get_width(surface);
        image->height = cairo_image_surface_get_height(surface);
    } else if (cairo_rectangle_t extents; cairo_recording_surface_get_extents(surface, &extents)) {
        image->width = int(extents.width);
        image->height = int(extents.height);
    }
    // JPEG data makes pixels unnecessary. Pixels with an owner never change, so a reference is
    // enough; others are copied.
    if (!image->jpeg)
        image->pixels =
            additions.pixelOwner ? SurfaceRef::share(surface) : copyPixels(surface, image->width, image->height);
    additions.snapshot = image;
    return image;
}

} // namespace ZolvyDrawing
