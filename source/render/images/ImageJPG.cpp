/*
 * Decodes JPEG data into channel rows or pixel words, and encodes grey or RGB rasters, both
 * through libjpeg. A JpegReader parses the header while it is constructed, so its size, colour
 * type and resolution can be asked before the pixels are read into a buffer of the caller's.
 * Marker callbacks gather resolutions during that parse, and getInfo() weighs them against the
 * JFIF density. A JpegWriter is its own libjpeg destination and collects the file in a string.
 * Library work that can fail runs inside errors_.call, which the callbacks end through fail().
 */
#include "render/images/ImageJPG.h"

#include "common/Exception.h"
#include "common/Limits.h"
#include "render/images/JpegResolution.h"
#include "render/images/LibraryCall.h"
#include "render/images/Pixel.h"

#include <array>
#include <bit>
#include <cstdio>

#include <jpeglib.h>

namespace ZolvyAccess {
namespace {

/// An error manager that prints nothing and ends the call on a fatal error.
struct JpegErrors : jpeg_error_mgr {
    explicit JpegErrors(ZOError code) : call(code)
    {
        // This fills in every handler with its default, so the two replacements below have to come
        // after it.
        jpeg_std_error(this);
        // libjpeg requires that error_exit never returns to it. The cast back holds because `err`
        // is set to a JpegErrors.
        error_exit = [](j_common_ptr state) { static_cast<JpegErrors*>(state->err)->call.fail(); };
        output_message = [](j_common_ptr) {};
    }

    LibraryCall call;
};

class JpegReader {
public:
    explicit JpegReader(std::string_view data) : JpegReader()
    {
        errors_.call.run([&] {
            jpeg_create_decompress(&state_);
            // Creating the decompressor clears the struct except for `err` and `client_data`, so
            // the progress manager can be attached only now.
            state_.progress = &progress_;
            jpeg_mem_src(&state_, reinterpret_cast<const unsigned char*>(data.data()), data.size());
            // The handlers have to be in place before the header is read, since that is when
            // libjpeg meets these markers and would otherwise skip them.
            jpeg_set_marker_processor(&state_, kExifMarker, onMarker);
            jpeg_set_marker_processor(&state_, kPhotoshopMarker, onMarker);
            jpeg_read_header(&state_, TRUE);
        });
    }

    // state_ starts out zeroed, and libjpeg destroys a struct without a memory manager by doing
    // nothing, so this also holds when creation failed.
    ~JpegReader() { jpeg_destroy_decompress(&state_); }

    /// The colour type is that of the file's own channels.
    ImageInfo getInfo() const
    {
        // This is the count stored in the file, which stays the same when readWords() asks for
        // another output colour space. Two channels, for example, have no colour type here and are
        // refused.
        const int components = state_.num_components;
        if (components != 1 && components != 3 && components != 4)
            throw ZAException(ERR_ACCESS_IMAGE_PNG_ERROR);
        return {static_cast<int>(state_.image_width),
                static_cast<int>(state_.image_height),
                {resolutionOf(&Resolution::x, state_.X_density), resolutionOf(&Resolution::y, state_.Y_density)},
                components == 1   ? ColorType::Grey
                : components == 3 ? ColorType::Rgb
                                  : ColorType::Cmyk,
                components == 4 && state_.saw_Adobe_marker};
    }

    // Rows are packed without padding: at 100 RGB pixels a row takes 300 bytes, and row 2 starts
    // at byte 600. The buffer must hold the full height. The output sizes are valid only after
    // jpeg_start_decompress.
    void readRows(void* rows)
    {
        errors_.call.run([&] {
            jpeg_start_decompress(&state_);
            const size_t rowSize = size_t{state_.output_width} * state_.output_components;
            while (state_.output_scanline < state_.output_height) {
                JSAMPROW row = static_cast<JSAMPROW>(rows) + state_.output_scanline * rowSize;
                jpeg_read_scanlines(&state_, &row, 1);
            }
        });
    }

    void readWords(uint32_t* pixels)
    {
        const ImageInfo info = getInfo();
        if (info.colorType != ColorType::Cmyk) {
            // Either order makes the word 0xAARRGGBB in native byte order, with an opaque alpha
            // filled in by the library. It must be chosen after the header is read and before
            // decompression starts.
            state_.out_color_space = std::endian::native == std::endian::little ? JCS_EXT_BGRA : JCS_EXT_ARGB;
            return readRows(pixels);
        }
        // CMYK also takes four bytes a pixel, so the samples fit the word buffer and are converted
        // in place.
        readRows(pixels);
        for (uint32_t& word : std::span(pixels, checkedPixelCount(info.width, info.height))) {
            // Inverting the word inverts each byte on its own, so a stored 255 becomes 0 ink. The
            // cast gives the bytes back in memory order, whatever the endianness.
            const auto ink = std::bit_cast<std::array<uint8_t, 4>>(info.invertedCmyk ? ~word : word);
            word = Pixel::fromCmyk(ink[0], ink[1], ink[2], ink[3]).toWord();
        }
    }

private:
    static constexpr int kExifMarker = JPEG_APP0 + 1;
    static constexpr int kPhotoshopMarker = JPEG_APP0 + 13;

    // Once this constructor has run, the destructor does too, even if the public one throws.
    JpegReader()
    {
        state_.err = &errors_;
        state_.client_data = this;
        progress_.progress_monitor = onProgress;
    }

    /// The whole file is in memory, so a marker is read where it lies.
    static boolean onMarker(j_decompress_ptr state)
    {
        auto& self = *static_cast<JpegReader*>(state->client_data);
        jpeg_source_mgr& source = *state->src;
        if (source.bytes_in_buffer < 2)
            self.errors_.call.fail();
        // The big-endian length includes its own two bytes: 00 0A means 10, of which 8 are
        // content. The lower bound keeps `length - 2` from wrapping, the upper one keeps the view
        // inside the buffer.
        const size_t length =
            std::clamp<size_t>(source.next_input_byte[0] << 8 | source.next_input_byte[1], 2, source.bytes_in_buffer);
        const std::string_view marker(reinterpret_cast<const char*>(source.next_input_byte) + 2, length - 2);
        // The handler must consume the marker itself, as libjpeg goes on parsing from here.
        source.next_input_byte += length;
        source.bytes_in_buffer -= length;

        const bool isExif = state->unread_marker == kExifMarker;
        // Of several markers of a kind, the last that yields a resolution counts; one that yields
        // none leaves the earlier value alone.
        if (const auto found = isExif ? readExifResolution(marker) : readPhotoshopResolution(marker))
            (isExif ? self.exif_ : self.photoshop_) = found;
        return TRUE;
    }

    /// A progressive file can hold any number of scans, each a few bytes that cost a pass over the whole image.
    static void onProgress(j_common_ptr state)
    {
        auto& self = *static_cast<JpegReader*>(state->client_data);
        const int64_t pixels = int64_t{self.state_.image_width} * self.state_.image_height;
        // Dividing the limit avoids multiplying scans by pixels. With a limit of 1,000 million, an
        // image of 10 million pixels could have 100 scans.
        if (self.state_.input_scan_number > ZCommon::Limits::kMaxJpegScannedPixels / pixels)
            self.errors_.call.fail();
    }

    // Exif goes first and is final even when its value is unusable. A JFIF density above 1 comes
    // next, and Photoshop's value is asked only when JFIF states none.
    double resolutionOf(double Resolution::*axis, int jfifDensity) const
    {
        constexpr int kNoUnit = 0, kPerCentimetre = 2;
        const double unstated = Resolution{}.*axis;
        if (exif_)
            return *exif_.*axis > 1 ? *exif_.*axis : unstated;
        // Without a unit the densities give only the shape of a pixel, not its size.
        if (jfifDensity > 1 && state_.density_unit == kNoUnit)
            return unstated;
        // 100 per centimetre becomes 254 per inch.
        if (jfifDensity > 1)
            return state_.density_unit == kPerCentimetre ? jfifDensity * 2.54 : jfifDensity;
        return photoshop_ && *photoshop_.*axis > 0 ? *photoshop_.*axis : unstated;
    }

    // state_ points to errors_, to progress_ and back to the reader, so a reader must stay where
    // it was built.
    JpegErrors errors_{ERR_ACCESS_IMAGE_PNG_ERROR};
    jpeg_decompress_struct state_{};
    jpeg_progress_mgr progress_{};
    std::optional<Resolution> exif_;
    std::optional<Resolution> photoshop_;
};

class JpegWriter : jpeg_destination_mgr {
public:
    JpegWriter()
    {
        state_.err = &errors_;
        init_destination = [](j_compress_ptr state) { grow(state); };
        empty_output_buffer = grow;
        term_destination = [](j_compress_ptr) {};
    }

    ~JpegWriter() { jpeg_destroy_compress(&state_); }

    // Good for one call, since the file is moved out at the end.
    std::string write(const Raster& raster)
    {
        errors_.call.run([&] {
            jpeg_create_compress(&state_);
            // Set after creation, which clears the struct.
            state_.dest = this;
            describe(raster.info);
            jpeg_start_compress(&state_, TRUE);
            while (state_.next_scanline < state_.image_height) {
                auto row = const_cast<JSAMPROW>(&raster.samples[state_.next_scanline * raster.rowSize()]);
                jpeg_write_scanlines(&state_, &row, 1);
            }
            jpeg_finish_compress(&state_);
        });
        // The string is as long as the buffer, so its unused tail is cut off: 8192 bytes with 1000
        // free leave a file of 7192.
        file_.resize(file_.size() - free_in_buffer);
        return std::move(file_);
    }

private:
    // Serves both as the start and as the refill. libjpeg asks for a refill when the buffer is
    // full, so all of file_ counts as used: the size goes from 0 to 4096 to 8192. Both pointers
    // are set anew because resizing may move the data.
    static boolean grow(j_compress_ptr state)
    {
        auto& self = *static_cast<JpegWriter*>(state->dest);
        const size_t used = self.file_.size();
        self.errors_.call.allocating([&] { self.file_.resize(std::max<size_t>(2 * used, 4096)); });
        self.next_output_byte = reinterpret_cast<JOCTET*>(self.file_.data()) + used;
        self.free_in_buffer = self.file_.size() - used;
        return TRUE;
    }

    void describe(const ImageInfo& info)
    {
        constexpr int kPerInch = 1;
        state_.image_width = info.width;
        state_.image_height = info.height;
        state_.input_components = static_cast<int>(bytesPerPixel(info.colorType));
        state_.in_color_space = info.colorType == ColorType::Grey ? JCS_GRAYSCALE : JCS_RGB;
        // The defaults depend on the input colour space set above, and they overwrite the density
        // set below.
        jpeg_set_defaults(&state_);
        state_.density_unit = kPerInch;
        // The field has 16 bits, so larger values are capped, and a fraction is dropped.
        state_.X_density = static_cast<UINT16>(std::min<double>(info.resolution.x, UINT16_MAX));
        state_.Y_density = static_cast<UINT16>(std::min<double>(info.resolution.y, UINT16_MAX));
    }

    JpegErrors errors_{ERR_GENERIC_ERROR};
    jpeg_compress_struct state_{};
    std::string file_;
};

/// RGB that has been widened to words counts as RGBA.
ImageInfo asWords(ImageInfo info)
{
    if (info.colorType == ColorType::Rgb)
        info.colorType = ColorType::Rgba;
    return info;
}

} // namespace

ZAImageJPG::ZAImageJPG(std::string_view data)
{
    JpegReader reader(data);
    reader.readWords(allocate(asWords(reader.getInfo())).data());
}

ImageInfo readJpegInfo(std::string_view data)
{
    return JpegReader(data).getInfo();
}

Raster readJpegRaster(std::string_view data)
{
    JpegReader reader(data);
    Raster raster(reader.getInfo());
    // No output colour space is asked for, so libjpeg delivers as many channels as the raster was
    // sized for.
    reader.readRows(raster.samples.data());
    return raster;
}

std::string encodeJpeg(const Raster& raster)
{
    const size_t components = bytesPerPixel(raster.info.colorType);
    // describe() knows just two colour spaces, so other channel counts are turned away here.
    if (components != 1 && components != 3)
        throw ZAException(ERR_GENERIC_ERROR);
    return JpegWriter().write(raster);
}

} // namespace ZolvyAccess
