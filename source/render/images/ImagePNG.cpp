/*
 * Decodes PNG data into pixel words or into the channels of a raster, and encodes either of them,
 * through libpng. A PngReader reads the header and settles the transformations while it is
 * constructed, so getInfo() already describes the rows that readRows() delivers. For words,
 * palette files come as indexes that are looked up afterwards, while libpng builds the words of
 * the others. A PngWriter asks a callback for each row and collects the file in a string. Errors
 * inside libpng reach onError, which ends the running LibraryCall.
 */
#include "render/images/ImagePNG.h"

#include "common/Exception.h"
#include "render/images/LibraryCall.h"
#include "render/images/Pixel.h"

#include <png.h>

#include <array>
#include <bit>
#include <cstring>

namespace ZolvyAccess {
namespace {

constexpr double kMetresPerInch = 0.0254;

// Searched in both directions. A search by PNG type takes the first match, so Rgb has to stand
// before Palette, which shares its type. CMYK has no row and is therefore refused.
constexpr struct {
    ColorType ours;
    int png;
} kColorTypes[] = {
    {ColorType::Grey, PNG_COLOR_TYPE_GRAY},      {ColorType::GreyAlpha, PNG_COLOR_TYPE_GRAY_ALPHA},
    {ColorType::Rgb, PNG_COLOR_TYPE_RGB},        {ColorType::Palette, PNG_COLOR_TYPE_RGB},
    {ColorType::Rgba, PNG_COLOR_TYPE_RGB_ALPHA},
};

// libpng requires that its error handler does not return. The error pointer is the LibraryCall
// handed over when the struct was created.
[[noreturn]] void onError(png_structp png, png_const_charp)
{
    static_cast<LibraryCall*>(png_get_error_ptr(png))->fail();
}

void onWarning(png_structp, png_const_charp) {}

class PngReader {
public:
    enum class Layout { Channels, Words };

    PngReader(std::string_view data, Layout layout) : PngReader(data)
    {
        // libpng gives no info struct for a null read struct, so this one test covers a failure of
        // either.
        if (!info_)
            throw ZAException(ERR_ACCESS_IMAGE_PNG_ERROR);
        call_.run([&] { readHeader(layout); });
    }

    ~PngReader() { png_destroy_read_struct(&png_, &info_, nullptr); }

    // Taken from the file before any transformation, as the words carry an alpha byte in any case.
    // It does not promise that some pixel is transparent.
    bool mayHaveAlpha() const { return mayHaveAlpha_; }

    /// With words asked for, whether the rows come as palette indexes, a byte each, for `paletteWords` to look up.
    bool givesIndexes() const { return givesIndexes_; }

    /// The premultiplied word of each of the 256 indexes. As the library's own expansion does, an index beyond the
    /// palette is black, and one beyond the stated alphas opaque.
    std::array<uint32_t, 256> paletteWords() const
    {
        // These pointers refer to memory that libpng owns. Whatever the file lacks keeps a count
        // of 0.
        png_colorp colors = nullptr;
        int colorCount = 0;
        png_bytep alphas = nullptr;
        int alphaCount = 0;
        png_get_PLTE(png_, info_, &colors, &colorCount);
        if (png_get_valid(png_, info_, PNG_INFO_tRNS))
            png_get_tRNS(png_, info_, &alphas, &alphaCount, nullptr);
        std::array<uint32_t, 256> words{};
        for (int i = 0; i < 256; ++i) {
            const png_color color = i < colorCount ? colors[i] : png_color{};
            // With 3 colours and 1 alpha, index 0 takes that alpha, 1 and 2 are opaque, and 3 to
            // 255 are opaque black.
            const Pixel pixel{color.red, color.green, color.blue, i < alphaCount ? alphas[i] : 255u};
            words[i] = pixel.premultiplied().toWord();
        }
        return words;
    }

    ImageInfo getInfo() const
    {
        // Indexes are read only to be looked up as words, which every other layout gives as colour with alpha.
        const int colorType = givesIndexes_ ? PNG_COLOR_TYPE_RGB_ALPHA : png_get_color_type(png_, info_);
        const auto* known = std::ranges::find(kColorTypes, colorType, [](auto& row) { return row.png; });
        if (known == std::end(kColorTypes))
            throw ZAException(ERR_ACCESS_IMAGE_PNG_ERROR);
        // libpng gives 0 when the file states no resolution per metre, and fromStated() deals with
        // that. A stated 3780 gives about 96 per inch.
        return {static_cast<int>(png_get_image_width(png_, info_)), static_cast<int>(png_get_image_height(png_, info_)),
                Resolution::fromStated(png_get_x_pixels_per_meter(png_, info_) * kMetresPerInch,
                                       png_get_y_pixels_per_meter(png_, info_) * kMetresPerInch),
                known->ours};
    }

    void readRows(void* rows)
    {
        call_.run([&] {
            const size_t rowSize = png_get_rowbytes(png_, info_);
            const size_t height = png_get_image_height(png_, info_);
            // An interlaced image takes several passes, each filling in more pixels of the same
            // rows, so the rows must stay untouched between passes.
            for (int pass = 0; pass < passes_; ++pass)
                for (size_t y = 0; y < height; ++y)
                    png_read_row(png_, static_cast<png_bytep>(rows) + y * rowSize, nullptr);
            // Reads on to the closing chunk, so a file that is cut off after its pixels fails too.
            png_read_end(png_, nullptr);
        });
    }

private:
    // Once this constructor has run, the destructor does too, even if the public one throws.
    explicit PngReader(std::string_view data) : unread_(data)
    {
        call_.run([&] {
            png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, &call_, onError, onWarning);
            info_ = png_create_info_struct(png_);
        });
    }

    static void onRead(png_structp png, png_bytep target, size_t size)
    {
        // The view itself is the read position: it shrinks from the front with each read.
        auto& unread = *static_cast<std::string_view*>(png_get_io_ptr(png));
        // png_error does not return, so the copy below never runs past the data.
        if (size > unread.size())
            png_error(png, "truncated");
        std::memcpy(target, unread.data(), size);
        unread.remove_prefix(size);
    }

    void readHeader(Layout layout)
    {
        png_set_read_fn(png_, &unread_, onRead);
        // Texts and profiles are not used, and inflating them could take any amount of time.
        constexpr png_byte kResolutionChunk[] = "pHYs";
        // The -1 covers the chunks libpng knows as well, except the critical ones and tRNS. The
        // resolution chunk is therefore let back in afterwards, and both calls must come before
        // the header is read.
        png_set_keep_unknown_chunks(png_, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
        png_set_keep_unknown_chunks(png_, PNG_HANDLE_CHUNK_AS_DEFAULT, kResolutionChunk, 1);
        png_read_info(png_, info_);

        // Asked before png_read_update_info, which changes the colour type to that of the
        // transformed rows.
        mayHaveAlpha_ =
            (png_get_color_type(png_, info_) & PNG_COLOR_MASK_ALPHA) || png_get_valid(png_, info_, PNG_INFO_tRNS);
        givesIndexes_ = layout == Layout::Words && png_get_color_type(png_, info_) == PNG_COLOR_TYPE_PALETTE;
        if (givesIndexes_) {
            // Spreads indexes of 1, 2 or 4 bits to a byte each, which the lookup counts on.
            png_set_packing(png_);
        } else {
            // Together these two bring each channel to 8 bits: 16-bit samples lose their low byte,
            // small greys are widened, palettes become RGB and a transparent colour becomes alpha.
            png_set_strip_16(png_);
            png_set_expand(png_);
            if (layout == Layout::Words)
                askForWords();
        }
        // Has to come before the update below, which makes row size and colour type describe the
        // transformed rows. getInfo() and readRows() depend on that.
        passes_ = png_set_interlace_handling(png_);
        png_read_update_info(png_, info_);
    }

    void askForWords()
    {
        // Grey is widened first so that every row has three colours.
        png_set_gray_to_rgb(png_);
        if constexpr (std::endian::native == std::endian::little) {
            png_set_bgr(png_);
            // Bytes in the order blue, green, red, alpha read as 0xAARRGGBB on a little-endian
            // machine. Files with alpha keep their own. Unlike a plain filler, this also marks the
            // colour type as having alpha, which getInfo() looks up.
            png_set_add_alpha(png_, 255, PNG_FILLER_AFTER);
        } else {
            png_set_swap_alpha(png_);
            png_set_add_alpha(png_, 255, PNG_FILLER_BEFORE);
        }
    }

    LibraryCall call_{ERR_ACCESS_IMAGE_PNG_ERROR};
    // libpng holds pointers to this and to call_, so a reader must not be moved, and the caller's
    // data must last until the rows are read.
    std::string_view unread_;
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
    int passes_ = 1;
    bool mayHaveAlpha_ = false;
    bool givesIndexes_ = false;
};

class PngWriter {
public:
    ~PngWriter() { png_destroy_write_struct(&png_, &info_); }

    /// `rowAt(y)` gives the samples of a row, and must not throw.
    std::string write(const ImageInfo& image, int colorType, bool hurries, auto&& rowAt)
    {
        call_.run([&] {
            png_ = png_create_write_struct(PNG_LIBPNG_VER_STRING, &call_, onError, onWarning);
            info_ = png_create_info_struct(png_);
            if (!info_)
                call_.fail();
            png_set_write_fn(png_, this, onWrite, [](png_structp) {});
            png_set_IHDR(png_, info_, image.width, image.height, 8, colorType, PNG_INTERLACE_NONE,
                         PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
            png_set_pHYs(png_, info_, perMetre(image.resolution.x), perMetre(image.resolution.y), PNG_RESOLUTION_METER);
            // Fixing one filter spares libpng from trying several on each row, and the low level
            // shortens the search for repeats.
            if (hurries) {
                png_set_compression_level(png_, 2);
                png_set_filter(png_, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
            }
            png_write_info(png_, info_);
            for (int y = 0; y < image.height; ++y)
                png_write_row(png_, rowAt(static_cast<size_t>(y)));
            png_write_end(png_, nullptr);
        });
        return std::move(file_);
    }

private:
    static png_uint_32 perMetre(double perInch)
    {
        // Adding 0.5 rounds to the nearest: 96 per inch is 3779.53 per metre and is stored as
        // 3780. The cap is the largest integer that PNG allows.
        return static_cast<png_uint_32>(std::min<double>(perInch / kMetresPerInch + 0.5, PNG_UINT_31_MAX));
    }

    static void onWrite(png_structp png, png_bytep bytes, size_t size)
    {
        auto& self = *static_cast<PngWriter*>(png_get_io_ptr(png));
        // Appending may throw, and an exception must not travel through libpng's C code, so the
        // LibraryCall handles it.
        self.call_.allocating([&] { self.file_.append(reinterpret_cast<const char*>(bytes), size); });
    }

    LibraryCall call_{ERR_GENERIC_ERROR};
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
    std::string file_;
};

} // namespace

ZAImagePNG::ZAImagePNG(std::string_view data)
{
    PngReader reader(data, PngReader::Layout::Words);
    const std::span<uint32_t> pixels = allocate(reader.getInfo());
    if (!reader.givesIndexes()) {
        reader.readRows(pixels.data());
        // PNG keeps colours unmultiplied, while the words are premultiplied. Palette words already
        // are when they leave paletteWords(), so the path below only looks for transparency.
        if (reader.mayHaveAlpha())
            premultiply();
        return;
    }
    // The indexes are read into the last quarter of the pixels, and looked up from the front: each word written
    // ends at or before the index that was last read.
    uint8_t* const indexes = reinterpret_cast<uint8_t*>(pixels.data()) + 3 * pixels.size();
    reader.readRows(indexes);
    const std::array<uint32_t, 256> words = reader.paletteWords();
    // It must run forwards. With 4 pixels the indexes lie in bytes 12 to 15: pixel 2 fills bytes 8
    // to 11, and pixel 3 fills 12 to 15 just after its index was read from 15. Going backwards,
    // pixel 3 would wipe out the other indexes.
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = words[indexes[i]];
    if (reader.mayHaveAlpha())
        detectTransparency();
}

Raster readPngRaster(std::string_view data)
{
    PngReader reader(data, PngReader::Layout::Channels);
    Raster raster(reader.getInfo());
    reader.readRows(raster.samples.data());
    return raster;
}

ImageInfo readPngInfo(std::string_view data)
{
    // The same layout as in readPngRaster, so that both give the same colour type.
    return PngReader(data, PngReader::Layout::Channels).getInfo();
}

std::string encodePng(const Raster& raster)
{
    const auto* known = std::ranges::find(kColorTypes, raster.info.colorType, [](auto& row) { return row.ours; });
    if (known == std::end(kColorTypes))
        throw ZAException(ERR_ACCESS_IMAGE_PNG_ERROR);
    return PngWriter().write(raster.info, known->png, false,
                             [&](size_t y) { return &raster.samples[y * raster.rowSize()]; });
}

std::string encodePngQuickly(std::span<const uint32_t> pixels, const ImageInfo& info, bool hasAlpha)
{
    const auto width = static_cast<size_t>(info.width);
    // One buffer serves all rows, since libpng is done with a row when png_write_row returns.
    std::vector<uint8_t> row(4 * width);
    return PngWriter().write(info, hasAlpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, true, [&](size_t y) {
        uint8_t* next = row.data();
        for (const uint32_t word : pixels.subspan(y * width, width)) {
            const Pixel pixel = hasAlpha ? Pixel::fromWord(word).unpremultiplied() : Pixel::fromWord(word);
            next[0] = static_cast<uint8_t>(pixel.red);
            next[1] = static_cast<uint8_t>(pixel.green);
            next[2] = static_cast<uint8_t>(pixel.blue);
            // Without alpha this byte is overwritten by the next pixel, which starts 3 bytes on.
            // The last one falls just past the row, where the buffer of 4 bytes a pixel still has
            // room.
            next[3] = static_cast<uint8_t>(pixel.alpha);
            next += hasAlpha ? 4 : 3;
        }
        return row.data();
    });
}

} // namespace ZolvyAccess
