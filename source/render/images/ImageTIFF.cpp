#include "render/images/ImageTIFF.h"

#include "common/Exception.h"
#include "common/Limits.h"
#include "render/images/Pixel.h"
#include "render/images/Tiff.h"

namespace ZolvyAccess {
namespace {

class StoredTiff : public TiffMemoryFile {
public:
    explicit StoredTiff(std::string_view data) : data_(data) {}

private:
    std::string_view bytes() const noexcept override { return data_; }

    std::string_view data_;
};

template <class Value>
Value getField(TIFF* tiff, uint32_t tag)
{
    Value value{};
    TIFFGetField(tiff, tag, &value);
    return value;
}

/// Tiles and samples can make the stored data any multiple of the picture, so the pixel count alone bounds nothing.
bool isWithinLimits(TIFF* tiff, uint32_t width, uint32_t height)
{
    // JBIG data states a size of its own, and its library decodes whatever that says.
    if (getField<uint16_t>(tiff, TIFFTAG_COMPRESSION) == COMPRESSION_JBIG)
        return false;
    const bool tiled = TIFFIsTiled(tiff);
    const uint64_t pieces = tiled ? TIFFNumberOfTiles(tiff) : TIFFNumberOfStrips(tiff);
    const uint64_t pieceSize = tiled ? TIFFTileSize64(tiff) : TIFFStripSize64(tiff);
    return width > 0 && height > 0 && pieces > 0 && width <= ZCommon::Limits::kMaxImagePixels / height &&
           pieceSize <= ZCommon::Limits::kMaxTiffDataSize / pieces;
}

Resolution readResolution(TIFF* tiff)
{
    const double scale = getField<uint16_t>(tiff, TIFFTAG_RESOLUTIONUNIT) == RESUNIT_CENTIMETER ? 2.54 : 1;
    return Resolution::fromStated(static_cast<float>(getField<float>(tiff, TIFFTAG_XRESOLUTION) * scale),
                                  static_cast<float>(getField<float>(tiff, TIFFTAG_YRESOLUTION) * scale));
}

/// libtiff multiplies by an alpha that the file calls unassociated, except in interleaved grey. It leaves the colours
/// alone under an alpha of unstated kind.
bool arrivesPremultiplied(TIFF* tiff)
{
    uint16_t count = 0;
    const uint16_t* kinds = nullptr;
    if (!TIFFGetField(tiff, TIFFTAG_EXTRASAMPLES, &count, &kinds) || count == 0)
        return false;
    const bool interleavedGrey = getField<uint16_t>(tiff, TIFFTAG_PHOTOMETRIC) <= PHOTOMETRIC_MINISBLACK &&
                                 getField<uint16_t>(tiff, TIFFTAG_PLANARCONFIG) != PLANARCONFIG_SEPARATE;
    return kinds[0] == EXTRASAMPLE_ASSOCALPHA || (kinds[0] == EXTRASAMPLE_UNASSALPHA && !interleavedGrey);
}

} // namespace

ZAImageTIFF::ZAImageTIFF(std::string_view data)
{
    StoredTiff file(data);
    const TiffPtr opened = file.open("r");
    TIFF* tiff = opened.get();
    if (!tiff)
        throw ZAException(ERR_ACCESS_IMAGE_TIFF_ERROR);
    const auto width = getField<uint32_t>(tiff, TIFFTAG_IMAGEWIDTH);
    const auto height = getField<uint32_t>(tiff, TIFFTAG_IMAGELENGTH);
    if (!isWithinLimits(tiff, width, height))
        throw ZAException(ERR_ACCESS_IMAGE_TIFF_ERROR);

    const std::span<uint32_t> pixels =
        allocate({static_cast<int>(width), static_cast<int>(height), readResolution(tiff)});
    std::ranges::fill(pixels, 0); // libtiff skips what it cannot decode
    if (!TIFFReadRGBAImageOriented(tiff, width, height, pixels.data(), ORIENTATION_TOPLEFT, 0))
        throw ZAException(ERR_ACCESS_IMAGE_TIFF_ERROR);

    const bool premultiplied = arrivesPremultiplied(tiff);
    for (uint32_t& word : pixels) {
        Pixel pixel{TIFFGetR(word), TIFFGetG(word), TIFFGetB(word), TIFFGetA(word)};
        if (pixel.alpha != 255)
            pixel = premultiplied ? pixel.clampedToAlpha() : pixel.premultiplied();
        word = pixel.toWord();
    }
    detectTransparency();
}

} // namespace ZolvyAccess
