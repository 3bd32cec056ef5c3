/*
 * Turns image parts into cairo surfaces and keeps them for later pages. A request is answered from
 * the held entries or by making a surface: the image is sampled down, wrapped as JPEG bytes or
 * decoded to words, and the work is charged to budgets that throw once exceeded. Each surface
 * holds on to the memory it draws from. endPage() has to follow each page, as it drops entries and
 * restarts the budget of the page.
 */
#include "render/images/ImageSurfaceCache.h"

#include "common/Limits.h"
#include "drawing/Image.h"
#include "package/Package.h"
#include "render/images/ImageDecoding.h"
#include "render/images/ImageJPG.h"
#include "render/images/ImagePNG.h"

namespace ZolvyAccess {
namespace {

/// pixman's coordinates end at 32767, and it looks beyond an image's edge by as much as one pixel of the output spans.
constexpr int kMaxSurfaceSide = 30000;

// Up to this total, 16 MB at four bytes a pixel, endPage() drops nothing.
constexpr int64_t kPixelsWorthKeeping = 4'000'000;

/// Inflating this much of a file, which may be mostly padding, costs as much as decoding a pixel.
constexpr size_t kFileBytesPerPixel = 3;

// What decoding HD Photo costs beyond the other formats, in pixels of those.
constexpr size_t kChildProcessPixels = 500'000;
constexpr size_t kHdPhotoExtraWeight = 2;
constexpr size_t kForkedBytesPerPixel = 100;

int64_t pixelCountOf(const ImageSurface& image)
{
    return int64_t{image.info.width} * image.info.height;
}

/// What compressing a pixel costs, in plain ones, when it repeats neither the one to its left nor the one above.
constexpr double kBusyPixelWeight = 10;

// In rows of 3, the pixels 1 1 2 and then 1 3 3 give 1: the second row's first pixel equals the
// one above, its second equals neither neighbour, its third equals the one to the left. The first
// row is not counted.
size_t countBusyPixels(std::span<const uint32_t> pixels, size_t width)
{
    // Deflate looks back 32 KiB, so it does not see the row above a longer one.
    constexpr size_t kWidestRow = 10'000;
    // For wider rows both comparisons look at the pixel to the left.
    const size_t above = width <= kWidestRow ? width : 1;
    size_t count = 0;
    for (size_t i = above; i < pixels.size(); ++i)
        count += pixels[i] != pixels[i - 1] && pixels[i] != pixels[i - above];
    return count;
}

std::shared_ptr<cairo_surface_t> share(ZolvyDrawing::SurfaceRef surface)
{
    // cairo reports a failed creation by a surface in an error state rather than by null, so the
    // status is checked before ownership passes on.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        throw ZAException(ERR_OUT_OF_MEMORY);
    return {surface.release(), cairo_surface_destroy};
}

void attachPng(cairo_surface_t* surface, std::string png)
{
    auto file = std::make_unique<std::string>(std::move(png));
    const auto destroy = [](void* owned) { delete static_cast<std::string*>(owned); };
    // cairo does not copy the bytes; it calls `destroy` when it lets go of them. Until it has
    // accepted them the unique_ptr still owns the string, hence the release afterwards.
    if (cairo_surface_set_mime_data(surface, CAIRO_MIME_TYPE_PNG, reinterpret_cast<const unsigned char*>(file->data()),
                                    file->size(), destroy, file.get()) != CAIRO_STATUS_SUCCESS)
        throw ZAException(ERR_OUT_OF_MEMORY);
    file.release();
}

PdfJpegKind jpegKindOf(const ImageInfo& info)
{
    if (info.colorType == ColorType::Cmyk)
        return info.invertedCmyk ? PDF_JPEG_INVERTED_CMYK : PDF_JPEG_CMYK;
    return info.colorType == ColorType::Grey ? PDF_JPEG_GRAY : PDF_JPEG_RGB;
}

template <class Bytes>
ImageSurface makeJpegSurface(Bytes bytes)
{
    // The bytes move to their final place first, because the span taken next points into them.
    const auto owner = std::make_shared<const Bytes>(std::move(bytes));
    const std::span data(reinterpret_cast<const unsigned char*>(owner->data()), owner->size());
    const ImageInfo info = readJpegInfo(asChars(data));
    checkedPixelCount(info.width, info.height);
    const ZolvyDrawing::JpegData jpeg{.bytes = data, .kind = jpegKindOf(info), .owner = owner};
    return {share(ZolvyDrawing::createJpegSurface(jpeg, info.width, info.height)), info, true};
}

/// Leaves out rows and columns until cairo can take the image, which `info` then describes.
std::vector<uint32_t> thinOut(std::span<const uint32_t> pixels, ImageInfo& info)
{
    const size_t width = std::min(info.width, kMaxSurfaceSide);
    const size_t height = std::min(info.height, kMaxSurfaceSide);
    std::vector<uint32_t> kept(width * height);
    for (size_t y = 0; y < height; ++y) {
        // The division comes before the multiplication by the width, so that it yields a whole
        // row: when 60,000 rows shrink to 30,000, row 1 is taken from row 2.
        const auto row = pixels.subspan(y * info.height / height * info.width);
        for (size_t x = 0; x < width; ++x)
            kept[y * width + x] = row[x * info.width / width];
    }
    // Must precede the new sizes, which it divides by the old ones. 60,000 pixels at 300 per inch
    // become 30,000 at 150, so the printed size stays the same.
    info.resolution = {info.resolution.x * width / info.width, info.resolution.y * height / info.height};
    info.width = static_cast<int>(width);
    info.height = static_cast<int>(height);
    return kept;
}

} // namespace

ImageSurface ImageSurfaceCache::get(ZAImagePart& part, const ImageNeeds& needs)
{
    const Key key = &part;
    auto known = entries_.find(key);
    if (known == entries_.end()) {
        // countDecoded() scales its limits by this, so it is set before a surface is made.
        packageBytes_ = part.getPackage().getSourceSize();
        const ImageSurface image = makeSurface(part, needs);
        uint64_t& id = ZolvyDrawing::imageIdOf(image.surface.get());
        // A part keeps the id of its first surface, even when that was dropped and made again. An
        // id already present also shows that the image recurs, which protects the new entry in
        // endPage().
        const auto [firstId, isNew] = imageIds_.try_emplace(key, id);
        id = firstId->second;
        known = entries_.emplace(key, Entry{image, !isNew}).first;
        heldPixels_ += pixelCountOf(image);
    }
    // Marked on each use, found or new, so that endPage() can tell what this page drew.
    known->second.page = page_;
    return known->second.image;
}

void ImageSurfaceCache::endPage()
{
    if (heldPixels_ > kPixelsWorthKeeping) {
        // What this page drew may be a background, which the next one draws too; so may what has come back before.
        const bool isFull = static_cast<size_t>(heldPixels_) * sizeof(uint32_t) > ZCommon::Limits::kMaxCachedImageBytes;
        std::erase_if(entries_, [&](const auto& known) {
            return known.second.page != page_ && (isFull || !known.second.recurs);
        });
        heldPixels_ = 0;
        for (const auto& [key, entry] : entries_)
            heldPixels_ += pixelCountOf(entry.image);
    }
    // Only after the entries were compared with the old number. The weighted count is not reset,
    // as it runs over the whole export.
    ++page_;
    pixelsDecodedForPage_ = 0;
}

ImageSurface ImageSurfaceCache::makeSurface(ZAImagePart& part, const ImageNeeds& needs)
{
    // Charged before the data is read: a part of 3,000,000 bytes counts as 1,000,000 pixels.
    countDecoded(part.getStoredSize() / kFileBytesPerPixel, 1);
    // Once the name has given a kind, unrecognisable bytes fail with that format's error.
    part.getImageKind();
    const ImageKind kind = part.sniffData();
    const bool isJpeg = kind == ImageKind::Jpeg;
    const bool passThrough = isJpeg && needs.jpegPassThrough;

    ImageSurface result;
    if (auto reduced = limits_ ? resampleImage(asChars(part.readData()), *limits_) : std::nullopt) {
        // The reduction had to go through all the original pixels, so they are what is charged.
        countDecoded(reduced->originalPixels, 2);
        result = passThrough ? makeJpegSurface(std::move(reduced->data))
                             : makeSurface(decodeImage(kind, reduced->data), needs);
        // The resolution that belongs to the reduced pixels replaces the one read from the new
        // data.
        result.info.resolution = reduced->resolution;
    } else if (passThrough) {
        result = makeJpegSurface(part.readData());
    } else {
        // Asked before getImage(), which decodes. When exporting, an image decoded just for this
        // surface is released from the part again, while the local pointer keeps it alive.
        const bool keepsImage = part.isDecoded() || !isExport_;
        auto image = part.getImage();
        if (!keepsImage)
            part.releaseImage();
        // With 100,000,000 bytes in use, an image of 1,000,000 pixels costs 500,000 + 1,000,000 +
        // 2,000,000 pixels here, besides its ordinary charge.
        if (kind == ImageKind::HdPhoto)
            countDecoded(kChildProcessPixels + ZAImageBase::getBytesInUse() / kForkedBytesPerPixel + kHdPhotoExtraWeight * image->getPixels().size(), 1);
        result = makeSurface(std::move(image), needs);
    }
    result.isJpeg = isJpeg;
    return result;
}

ImageSurface ImageSurfaceCache::makeSurface(std::shared_ptr<const ZAImageBase> image, const ImageNeeds& needs)
{
    if (isExport_)
        weightedPixels_ +=
            kBusyPixelWeight * static_cast<double>(countBusyPixels(image->getPixels(), image->getWidth()));
    countDecoded(image->getPixels().size(), image->isOpaque() ? 1 : 2);
    ImageInfo info = image->getInfo();
    std::span<const uint32_t> pixels = image->getPixels();
    const cairo_format_t format = image->isOpaque() ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32;
    // Format, size and pixels are taken before this move empties `image`. The surface gets the
    // owner, so the words outlive this call.
    std::shared_ptr<const void> owner = std::move(image);
    if (std::max(info.width, info.height) > kMaxSurfaceSide) {
        const auto kept = std::make_shared<const std::vector<uint32_t>>(thinOut(pixels, info));
        pixels = *kept;
        // The thinned copy takes over as owner, as `pixels` now points into it.
        owner = kept;
    }
    const auto surface = share(ZolvyDrawing::createImageSurface(pixels.data(), format, info.width, info.height, 4 * info.width, std::move(owner)));
    // Encoded from the pixels the surface shows, thinned or not, so that both have the same size.
    if (needs.png)
        attachPng(surface.get(), encodePngQuickly(pixels, info, format == CAIRO_FORMAT_ARGB32));
    return {surface, info};
}

// Keeps two counts: plain pixels for the page, and weighted ones that are limited only when
// exporting. 1,000,000 pixels at weight 2 add 1,000,000 to the first and 2,000,000 to the second.
void ImageSurfaceCache::countDecoded(size_t pixels, double weight)
{
    pixelsDecodedForPage_ += static_cast<double>(pixels);
    weightedPixels_ += static_cast<double>(pixels) * weight;
    using namespace ZCommon::Limits;
    if (pixelsDecodedForPage_ > kMaxPageImagePixels * memoryFactor(packageBytes_) ||
        (isExport_ && weightedPixels_ > kMaxExportImagePixels * timeFactor(packageBytes_)))
        throw ZAException(ERR_OUT_OF_MEMORY);
}

} // namespace ZolvyAccess
