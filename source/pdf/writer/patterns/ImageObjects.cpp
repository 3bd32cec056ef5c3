/*
 * Turns images into image XObjects and writes one with a nonzero id only once. objectOf looks the
 * image up by id and, when it has no number yet, passes its JPEG data through unchanged or writes
 * its pixels as RGB samples. Pixels are read through PixelReader, which hides the surface's format
 * behind premultiplied words, and writeRows hands them to the file row by row. Transparency goes
 * into a soft mask, which has to be a finished stream before the image's own is opened, because
 * the image's entries hold its number.
 */
#include "pdf/writer/patterns/ImageObjects.h"

#include "render/images/ImageJPG.h"
#include "render/images/Pixel.h"

#include <bit>
#include <cstring>

namespace ZolvyPdf {
namespace {

/// Reads the pixels of an image surface of any format that a recording holds.
struct PixelReader {
    explicit PixelReader(cairo_surface_t* surface)
        : format(cairo_image_surface_get_format(surface)), width(cairo_image_surface_get_width(surface)),
          height(cairo_image_surface_get_height(surface)), stride(cairo_image_surface_get_stride(surface)),
          data(cairo_image_surface_get_data(surface))
    {
    }

    /// Premultiplied 0xAARRGGBB. The formats without colour are black.
    std::uint32_t at(std::ptrdiff_t x, std::ptrdiff_t y) const
    {
        const unsigned char* row = data + y * stride;
        if (format == CAIRO_FORMAT_A8)
            return std::uint32_t{row[x]} << 24;
        // Cairo packs A1 pixels in the machine's bit order: pixel 0 is the lowest bit of its byte
        // on a little-endian machine and the highest on a big-endian one.
        if (format == CAIRO_FORMAT_A1)
            return row[x / 8] >> (std::endian::native == std::endian::little ? x % 8 : 7 - x % 8) & 1 ? 0xFF000000 : 0;
        std::uint32_t pixel;
        std::memcpy(&pixel, row + 4 * x, 4);
        // Cairo leaves the top byte of an RGB24 pixel undefined, so it is forced to full alpha
        // here.
        return format == CAIRO_FORMAT_ARGB32 ? pixel : pixel | 0xFF000000;
    }

    cairo_format_t format;
    int width, height, stride;
    const unsigned char* data;
};

std::string imageEntries(int width, int height, std::string_view colorSpace, int bits, std::string_view decode = "")
{
    return formatted("   /Type /XObject\n   /Subtype /Image\n   /Width %d\n   /Height %d\n%s   /ColorSpace /%s\n"
                     "   /BitsPerComponent %d\n",
                     width, height, decode, colorSpace, bits);
}

/// Writes a compressed stream a row at a time; fillRow(row, y) gets a row of zeros.
PdfResource writeRows(PdfFile& file, std::string_view entries, std::size_t rowSize, int height, auto&& fillRow)
{
    const StreamObjects objects = file.reserveStream();
    file.openSampleStream(objects, entries);
    std::string row;
    for (int y = 0; y < height; ++y) {
        row.assign(rowSize, '\0');
        fillRow(row.data(), y);
        file.writeStreamData(row);
    }
    file.closeStream();
    return objects.stream;
}

std::string_view bytesOf(const JpegData& jpeg)
{
    return {reinterpret_cast<const char*>(jpeg.bytes.data()), jpeg.bytes.size()};
}

bool isCmyk(const JpegData& jpeg)
{
    return jpeg.kind == PDF_JPEG_CMYK || jpeg.kind == PDF_JPEG_INVERTED_CMYK;
}

} // namespace

PdfResource ImageObjects::objectOf(const Image& image)
{
    // A number of 0 marks an id that is not written yet. A write that throws leaves it at 0, so
    // the next call tries again.
    PdfResource& object = written_[image.id];
    if (object == 0 || image.id == 0) {
        // The output intent of a PDF/A file is sRGB, which leaves no room for inks.
        const bool passesThrough = image.jpeg && !(file_.isPdfA() && isCmyk(*image.jpeg));
        object = passesThrough ? writeJpeg(image) : writeSamples(pixelsOf(image).get());
    }
    return object;
}

PdfResource ImageObjects::writeJpeg(const Image& image)
{
    const JpegData& jpeg = *image.jpeg;
    const char* space = isCmyk(jpeg) ? "DeviceCMYK" : jpeg.kind == PDF_JPEG_GRAY ? "DeviceGray" : "DeviceRGB";
    // Each pair 1 0 turns one ink around: a sample of 255 reads as none and a sample of 0 as full
    // ink.
    const char* decode = jpeg.kind == PDF_JPEG_INVERTED_CMYK ? "   /Decode [ 1 0 1 0 1 0 1 0 ] \n" : "";
    const std::string entries = imageEntries(image.width, image.height, space, 8, decode) + "   /Filter /DCTDecode\n";
    // The data is compressed already, and /DCTDecode is the one filter that the entries name.
    return file_.writeStream(false, entries, bytesOf(jpeg));
}

PdfResource ImageObjects::writeSamples(cairo_surface_t* pixels)
{
    const PixelReader image(pixels);
    std::string entries = imageEntries(image.width, image.height, "DeviceRGB", 8);
    if (!isOpaque(pixels))
        appendFormat(entries, "   /SMask %d 0 R\n", writeSoftMask(pixels));
    return writeRows(file_, entries, std::size_t{3} * image.width, image.height, [image](char* row, int y) {
        for (int x = 0; x < image.width; ++x) {
            // Where nothing shows, a host's stray colour stays out of the file.
            const std::uint32_t word = image.at(x, y);
            // PDF keeps colour and alpha apart, so the colour is divided by its alpha: 0x80800000
            // gives 255 0 0 here and 0x80 in the mask.
            const auto pixel = ZolvyAccess::Pixel::fromWord(word < 0x01000000 ? 0 : word).unpremultiplied();
            *row++ = static_cast<char>(pixel.red);
            *row++ = static_cast<char>(pixel.green);
            *row++ = static_cast<char>(pixel.blue);
        }
    });
}

PdfResource ImageObjects::writeSoftMask(cairo_surface_t* pixels)
{
    const PixelReader image(pixels);
    const bool oneBit = image.format == CAIRO_FORMAT_A1;
    const std::string entries = imageEntries(image.width, image.height, "DeviceGray", oneBit ? 1 : 8);
    // Each row starts on a new byte: ten one-bit pixels take (10 + 7) / 8 = 2 bytes.
    const std::size_t rowSize = oneBit ? (image.width + 7) / 8 : image.width;
    return writeRows(file_, entries, rowSize, image.height, [image, oneBit](char* row, int y) {
        for (int x = 0; x < image.width; ++x) {
            const std::uint32_t alpha = image.at(x, y) >> 24;
            // The alpha of an A1 pixel is 0 or 255, so the shifted bit alone decides. PDF wants
            // the leftmost pixel in the highest bit: pixel 10 sets 0x20 in byte 1. Bits are only
            // ever added, which relies on the row starting out as zeros.
            if (oneBit)
                row[x / 8] |= static_cast<char>(alpha & 0x80 >> x % 8);
            else
                row[x] = static_cast<char>(alpha);
        }
    });
}

bool isOpaque(cairo_surface_t* pixels)
{
    const PixelReader image(pixels);
    for (int y = 0; y < image.height && image.format != CAIRO_FORMAT_RGB24; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.at(x, y) < 0xFF000000)
                return false;
    return true;
}

SurfaceRef pixelsOf(const Image& image)
{
    if (!image.jpeg)
        return image.pixels;
    const auto decoded = std::make_shared<const ZolvyAccess::ZAImageJPG>(bytesOf(*image.jpeg));
    SurfaceRef pixels = createImageSurface(decoded->getPixels().data(), CAIRO_FORMAT_RGB24, decoded->getWidth(),
                                           decoded->getHeight(), 4 * decoded->getWidth(), decoded);
    // Cairo reports a failed creation through the surface's status and not through a null pointer,
    // so it is checked before a caller reads the pixels.
    if (cairo_surface_status(pixels.get()) != CAIRO_STATUS_SUCCESS)
        throw std::bad_alloc();
    return pixels;
}

} // namespace ZolvyPdf
