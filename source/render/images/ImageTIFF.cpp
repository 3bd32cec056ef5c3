/*
 * Decodes a TIFF held in memory into premultiplied ARGB words, alpha in the top byte. The
 * constructor opens the data through libtiff and checks its sizes before it takes memory for
 * pixels. Samples then decides the route: libtiff's own RGBA conversion, or a scanline reader for
 * the grey and CMYK layouts which that conversion would refuse or strip of alpha. Both routes fill
 * the same span, and errors on either leave as ERR_ACCESS_IMAGE_TIFF_ERROR.
 */
#include "render/images/ImageTIFF.h"

#include "common/Exception.h"
#include "common/Limits.h"
#include "render/images/Pixel.h"
#include "render/images/Tiff.h"

#include <optional>
#include <vector>

namespace ZolvyAccess {
namespace {

class StoredTiff : public TiffMemoryFile {
public:
    // Keeps a view, not a copy, so the caller's data must stay alive while the TIFF is open.
    explicit StoredTiff(std::string_view data) : data_(data) {}

private:
    std::string_view bytes() const noexcept override { return data_; }

    std::string_view data_;
};

template <class Value>
Value getField(TIFF* tiff, uint32_t tag)
{
    // An absent tag leaves the variable untouched, so it reads as zero. Value must be the exact
    // type that libtiff stores for the tag, since the call is variadic and nothing checks the
    // pointer.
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
    // Dividing the limit avoids a product that could overflow, and the tests for zero must come
    // first to protect the divisions. With a limit of 100 and a height of 30, the quotient is 3: a
    // width of 3 passes and 4 fails.
    return width > 0 && height > 0 && pieces > 0 && width <= ZCommon::Limits::kMaxImagePixels / height &&
           pieceSize <= ZCommon::Limits::kMaxTiffDataSize / pieces;
}

Resolution readResolution(TIFF* tiff)
{
    // Dots per centimetre become dots per inch: 100 becomes 254. An absent or undefined unit
    // counts as inches.
    const double scale = getField<uint16_t>(tiff, TIFFTAG_RESOLUTIONUNIT) == RESUNIT_CENTIMETER ? 2.54 : 1;
    return Resolution::fromStated(static_cast<float>(getField<float>(tiff, TIFFTAG_XRESOLUTION) * scale),
                                  static_cast<float>(getField<float>(tiff, TIFFTAG_YRESOLUTION) * scale));
}

/// How a file stores one pixel.
struct Samples {
    explicit Samples(TIFF* tiff)
        : count(getField<uint16_t>(tiff, TIFFTAG_SAMPLESPERPIXEL)),
          bits(getField<uint16_t>(tiff, TIFFTAG_BITSPERSAMPLE)),
          photometric(getField<uint16_t>(tiff, TIFFTAG_PHOTOMETRIC)),
          areInterleaved(getField<uint16_t>(tiff, TIFFTAG_PLANARCONFIG) != PLANARCONFIG_SEPARATE),
          areTiled(TIFFIsTiled(tiff))
    {
        uint16_t extras = 0;
        const uint16_t* kinds = nullptr;
        // Only the first extra sample is taken as alpha. A kind of "unspecified" is stored as
        // zero, which still differs from an empty optional, so tests for alpha must ask whether
        // there is a value.
        if (TIFFGetField(tiff, TIFFTAG_EXTRASAMPLES, &extras, &kinds) && extras > 0)
            alphaKind = kinds[0];
    }

    bool areGrey() const { return photometric <= PHOTOMETRIC_MINISBLACK; }
    // With alpha a fifth sample is required, so convertPixel can read index 4.
    bool areCmyk() const { return photometric == PHOTOMETRIC_SEPARATED && count >= (alphaKind ? 5 : 4); }

    /// libtiff's conversion to RGBA refuses deep CMYK, and drops the alpha of CMYK and of deep grey.
    bool defeatLibtiff() const
    {
        // The scanline reader can't handle separate planes or tiles, so these stay with libtiff
        // whatever it loses.
        if (!areInterleaved || areTiled || count > 5)
            return false;
        // CMYK of 16 bits is always read here, but that of 8 bits only when it has alpha. Grey
        // needs a second sample, because convertPixel takes alpha from index 1.
        return bits == 16 ? areCmyk() || (areGrey() && alphaKind && count > 1) : bits == 8 && areCmyk() && alphaKind;
    }

    uint16_t count;
    uint16_t bits;
    uint16_t photometric;
    bool areInterleaved;
    bool areTiled;
    std::optional<uint16_t> alphaKind;
};

/// libtiff multiplies by an alpha that the file calls unassociated, except in interleaved grey. It leaves the colours
/// alone under an alpha of unstated kind.
bool arrivesPremultiplied(const Samples& samples)
{
    return samples.alphaKind == EXTRASAMPLE_ASSOCALPHA ||
           (samples.alphaKind == EXTRASAMPLE_UNASSALPHA && !(samples.areGrey() && samples.areInterleaved));
}

void readThroughLibtiff(TIFF* tiff, const Samples& samples, std::span<uint32_t> pixels, uint32_t width)
{
    std::ranges::fill(pixels, 0); // libtiff skips what it cannot decode
    const auto height = static_cast<uint32_t>(pixels.size() / width);
    // The zero at the end tells libtiff to carry on after a decoding error, so a damaged piece
    // leaves transparent pixels instead of failing the image.
    if (!TIFFReadRGBAImageOriented(tiff, width, height, pixels.data(), ORIENTATION_TOPLEFT, 0))
        throw ZAException(ERR_ACCESS_IMAGE_TIFF_ERROR);

    const bool premultiplied = arrivesPremultiplied(samples);
    // Converts in place, as libtiff packs red into the lowest byte and toWord puts blue there. For
    // a red of 200 under an alpha of 100, clamping gives 100 and premultiplying gives 78.
    for (uint32_t& word : pixels) {
        Pixel pixel{TIFFGetR(word), TIFFGetG(word), TIFFGetB(word), TIFFGetA(word)};
        if (pixel.alpha != 255)
            pixel = premultiplied ? pixel.clampedToAlpha() : pixel.premultiplied();
        word = pixel.toWord();
    }
}

/// `sample(i)` gives the samples of a grey or CMYK pixel as bytes.
Pixel convertPixel(const Samples& samples, const auto& sample)
{
    const uint32_t alpha = samples.alphaKind ? sample(samples.areGrey() ? 1 : 4) : 255;
    const auto straight = [&](int i) {
        // Inverting grey and converting CMYK need straight values, so associated alpha is divided
        // out first and multiplied back at the end. A sample of 50 under alpha 100 becomes 127,
        // and returns as 49 after rounding down. Zero alpha is left alone to avoid dividing by it.
        const bool isAssociated = samples.alphaKind == EXTRASAMPLE_ASSOCALPHA && alpha > 0;
        return isAssociated ? std::min(sample(i) * 255 / alpha, 255u) : sample(i);
    };
    const uint32_t grey = samples.photometric == PHOTOMETRIC_MINISWHITE ? 255 - straight(0) : straight(0);
    Pixel pixel = samples.areGrey() ? Pixel{grey, grey, grey}
                                    : Pixel::fromCmyk(straight(0), straight(1), straight(2), straight(3));
    pixel.alpha = alpha;
    return pixel.premultiplied();
}

void readScanlines(TIFF* tiff, const Samples& samples, std::span<uint32_t> pixels, uint32_t width)
{
    // Room for 16-bit samples, and aligned for them. Rows of 8-bit samples fill the first half and
    // are read through the byte pointer.
    std::vector<uint16_t> line(size_t{width} * samples.count);
    const auto* bytes = reinterpret_cast<const uint8_t*>(line.data());
    for (uint32_t y = 0; y < pixels.size() / width; ++y) {
        // Rows are asked for in ascending order, which compressed strips need. Here a row that
        // fails ends the decoding.
        if (TIFFReadScanline(tiff, line.data(), y, 0) < 0)
            throw ZAException(ERR_ACCESS_IMAGE_TIFF_ERROR);
        for (size_t x = 0; x < width; ++x) {
            const auto sample = [&](int i) -> uint32_t {
                const size_t at = x * samples.count + i;
                // libtiff delivers 16-bit samples in the machine's byte order, so the shift keeps
                // the high byte for either order of file: 0xABCD gives 0xAB.
                return samples.bits == 16 ? line[at] >> 8 : bytes[at];
            };
            pixels[size_t{y} * width + x] = convertPixel(samples, sample).toWord();
        }
    }
}

} // namespace

ZAImageTIFF::ZAImageTIFF(std::string_view data)
{
    StoredTiff file(data);
    // Declared after the file so that it is destroyed first: libtiff still calls the file while
    // closing.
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
    const Samples samples(tiff);
    if (samples.defeatLibtiff())
        readScanlines(tiff, samples, pixels, width);
    else
        readThroughLibtiff(tiff, samples, pixels, width);
    detectTransparency();
}

} // namespace ZolvyAccess
