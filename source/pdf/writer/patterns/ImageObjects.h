#pragma once

#include "pdf/writer/Frame.h"
#include "pdf/writer/PdfFile.h"

#include <unordered_map>

namespace ZolvyPdf {

/// The image XObjects of a document. It remembers their numbers and keeps none of their pixels.
class ImageObjects {
public:
    explicit ImageObjects(PdfFile& file) : file_(file) {}

    /// Writes the image unless the document has it already. One with the id 0 is always new.
    PdfResource objectOf(const Image& image);

private:
    PdfResource writeJpeg(const Image& image);
    PdfResource writeSamples(cairo_surface_t* pixels);
    PdfResource writeSoftMask(cairo_surface_t* pixels);

    PdfFile& file_;
    std::unordered_map<std::uint64_t, PdfResource> written_;
};

/// Whether every pixel of an image surface is opaque.
bool isOpaque(cairo_surface_t* pixels);

/// The image's pixels, decoded from its JPEG data if it has that.
SurfaceRef pixelsOf(const Image& image);

} // namespace ZolvyPdf
