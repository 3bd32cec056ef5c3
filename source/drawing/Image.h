#pragma once

#include "drawing/CairoRef.h"

#include <zolvy/pdf_writer.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

namespace ZolvyDrawing {

/// The bytes that an image was decoded from, for the PDF writer to embed as they are.
struct JpegData {
    std::span<const unsigned char> bytes;
    PdfJpegKind kind = PDF_JPEG_RGB;
    std::shared_ptr<const void> owner; ///< keeps the bytes alive; null when they are a host's
};

/// An image surface over pixels that never change and that `owner` keeps alive for as long as cairo needs them.
/// Recording such a surface copies nothing. Like cairo's functions, it returns a surface in error for a bad size.
SurfaceRef createImageSurface(const void* pixels, cairo_format_t format, int width, int height, int stride,
                              std::shared_ptr<const void> owner);

/// A JPEG image without pixels. It can be drawn on writer surfaces only; they decode it if they ever have to.
SurfaceRef createJpegSurface(JpegData jpeg, int width, int height);

/// Has the PDF writer embed `jpeg` in place of an image surface's pixels.
cairo_status_t setJpegData(cairo_surface_t* image, JpegData jpeg);

/// The number by which a writer knows an image or JPEG surface. Giving a new surface the number of a released one
/// that showed the same picture spares a second copy in the document.
std::uint64_t& imageIdOf(cairo_surface_t* image);

/// An image as it was when it was drawn on a writer surface.
struct Image {
    std::uint64_t id = 0; ///< the same for every drawing of one picture, and never used for another
    int width = 0, height = 0;
    SurfaceRef pixels; ///< ARGB32, RGB24, A8 or A1; null when there is JPEG data
    std::optional<JpegData> jpeg;
};

/// Null when the surface is neither an image nor a JPEG surface.
std::shared_ptr<const Image> snapshotImage(cairo_surface_t* surface);

} // namespace ZolvyDrawing
