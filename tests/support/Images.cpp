/*
 * Makes test pictures and encodes them as PNG, JPEG, TIFF or HD Photo files in a string. Each
 * encoder uses its layout as an index into a table of its own, so table rows and enumerators must
 * keep the same order. The table names the channels as letters, samplesOf turns them into packed
 * bytes, and the format's library encodes these; a paletted PNG gets its indexes from setPalette
 * instead. Three libraries write to a temporary file that `written` reads back, while HD Photo
 * goes straight into memory.
 */
#include "support/Images.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string_view>

#include <jpeglib.h>
#include <png.h>
#include <tiffio.h>
#include <unistd.h>

// Last, because its macros break standard headers.
#include <JXRGlue.h>
#undef min
#undef max

namespace ZolvyTest {
namespace {

/// One byte for each letter of `channels`: r, g, b, a; R, G, B premultiplied; c, m, y, k; C, M, Y, K inverted.
std::vector<uint8_t> samplesOf(const TestImage& image, std::string_view channels)
{
    // A letter's place here is the index of its value in `values`, so the two change together, and
    // `channels` may hold no other letter.
    constexpr std::string_view kLetters = "rgbaRGBcmykCMYK";
    std::vector<uint8_t> samples;
    for (const uint32_t pixel : image.pixels) {
        const uint32_t a = pixel >> 24, r = pixel >> 16 & 255, g = pixel >> 8 & 255, b = pixel & 255;
        // At least 1, because the inks divide by it. Black thus gives c, m and y 255 and k 254.
        const uint32_t light = std::max({r, g, b, 1u});
        // 0xFF000080 has a light of 128, which gives c 255, m 255, y 0 and k 127.
        const uint32_t c = 255 - r * 255 / light, m = 255 - g * 255 / light, y = 255 - b * 255 / light, k = 255 - light;
        // The colours of 0x80FF8000 premultiply to 128, 64 and 0. An inverted ink has its high
        // bits set until the cast to a byte leaves 255 minus the ink.
        const uint32_t values[] = {r, g, b, a, r * a / 255, g * a / 255, b * a / 255, c, m, y, k, ~c, ~m, ~y, ~k};
        // A doubled letter makes a 16-bit sample of two equal bytes. 0x80 becomes 0x8080, the same
        // share of the full range, and reads alike in either byte order.
        for (const char channel : channels)
            samples.push_back(static_cast<uint8_t>(values[kLetters.find(channel)]));
    }
    return samples;
}

/// The bytes that `write` puts into a nameless temporary file.
template <class Write>
std::string written(Write write)
{
    FILE* file = std::tmpfile();
    if (!file)
        throw std::runtime_error("cannot make a temporary file");
    write(file);
    std::fseek(file, 0, SEEK_END);
    std::string bytes(std::ftell(file), '\0');
    std::rewind(file);
    // Cut to what was really read, so that a short read leaves no zero bytes at the end.
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
    std::fclose(file);
    return bytes;
}

// Gives each distinct ARGB value a palette entry in order of first appearance and returns one
// index per pixel. Alpha counts, so one colour at two opacities takes two entries. The picture
// needs at least one pixel and at most 256 distinct values, since an index is one byte.
std::vector<uint8_t> setPalette(png_structp png, png_infop info, const TestImage& image)
{
    std::vector<uint32_t> seen;
    std::vector<png_color> colors;
    std::vector<uint8_t> alphas, indexes;
    for (const uint32_t pixel : image.pixels) {
        // For a new value find stops at the end, so the index equals seen.size(), and the entry is
        // added below at that very place.
        indexes.push_back(static_cast<uint8_t>(std::ranges::find(seen, pixel) - seen.begin()));
        if (indexes.back() == seen.size()) {
            seen.push_back(pixel);
            colors.push_back({png_byte(pixel >> 16), png_byte(pixel >> 8), png_byte(pixel)});
            alphas.push_back(pixel >> 24);
        }
    }
    png_set_PLTE(png, info, colors.data(), static_cast<int>(colors.size()));
    if (std::ranges::min(alphas) < 255)
        png_set_tRNS(png, info, alphas.data(), static_cast<int>(alphas.size()), nullptr);
    return indexes;
}

} // namespace

TestImage solidImage(int width, int height, uint32_t argb)
{
    return {width, height, std::vector<uint32_t>(size_t(width) * height, argb)};
}

// Integer division sends an odd middle row or column to the top or left half. With a height of 5,
// rows 0 to 2 give index 0, and rows 3 and 4 give 1.
TestImage quadrantImage(int width, int height)
{
    constexpr uint32_t kColors[2][2] = {{0xFFFF0000, 0xFF00FF00}, {0xFF0000FF, 0xFFFFFF00}};
    TestImage image{width, height};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.pixels.push_back(kColors[2 * y / height][2 * x / width]);
    return image;
}

std::string pngFile(const TestImage& image, PngLayout layout)
{
    constexpr struct {
        int colorType;
        const char* channels;
    } kLayouts[] = {{PNG_COLOR_TYPE_RGBA, "rgba"}, {PNG_COLOR_TYPE_RGB, "rgb"},  {PNG_COLOR_TYPE_GRAY, "g"},
                    {PNG_COLOR_TYPE_GA, "ga"},     {PNG_COLOR_TYPE_PALETTE, ""}, {PNG_COLOR_TYPE_RGBA, "rrggbbaa"}};
    const int colorType = kLayouts[static_cast<int>(layout)].colorType;
    const char* const channels = kLayouts[static_cast<int>(layout)].channels;
    const bool deep = layout == PngLayout::Rgba16Interlaced;

    return written([&](FILE* file) {
        png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        png_init_io(png, file);
        png_set_IHDR(png, info, image.width, image.height, deep ? 16 : 8, colorType,
                     deep ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        // PNG counts pixels per metre: 96 dots per inch are 3779.5, stored as 3780.
        if (image.xResolution > 0 || image.yResolution > 0)
            png_set_pHYs(png, info, std::lround(image.xResolution / 0.0254), std::lround(image.yResolution / 0.0254),
                         PNG_RESOLUTION_METER);
        // libpng keeps pointers into this buffer, so it and `rows` must live until png_write_png
        // returns.
        auto samples = layout == PngLayout::Palette ? setPalette(png, info, image) : samplesOf(image, channels);
        // The size divided by the height is the row length in any layout: 3 x 2 pixels of RGBA are
        // 24 bytes, 12 a row. An interlaced file takes whole rows too, and libpng picks the pixels
        // of each pass.
        std::vector<png_bytep> rows;
        for (int y = 0; y < image.height; ++y)
            rows.push_back(&samples[samples.size() / image.height * y]);
        png_set_rows(png, info, rows.data());
        png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
        png_destroy_write_struct(&png, &info);
    });
}

std::string jpegFile(const TestImage& image, JpegLayout layout)
{
    constexpr struct {
        J_COLOR_SPACE space;
        std::string_view channels;
    } kLayouts[] = {{JCS_RGB, "rgb"}, {JCS_RGB, "rgb"}, {JCS_GRAYSCALE, "g"}, {JCS_CMYK, "cmyk"}, {JCS_CMYK, "CMYK"}};
    const J_COLOR_SPACE space = kLayouts[static_cast<int>(layout)].space;
    const std::string_view channels = kLayouts[static_cast<int>(layout)].channels;

    return written([&](FILE* file) {
        jpeg_error_mgr errors;
        jpeg_compress_struct jpeg{};
        jpeg.err = jpeg_std_error(&errors);
        jpeg_create_compress(&jpeg);
        jpeg_stdio_dest(&jpeg, file);
        jpeg.image_width = image.width;
        jpeg.image_height = image.height;
        jpeg.input_components = static_cast<int>(channels.size());
        jpeg.in_color_space = space;
        // Derives its settings from in_color_space, which must be set before. The changes below
        // must follow, or the defaults would overwrite them.
        jpeg_set_defaults(&jpeg);
        jpeg_set_quality(&jpeg, 100, TRUE);
        // The defaults turn this marker on for CMYK, so the plain Cmyk layout has to turn it off.
        jpeg.write_Adobe_marker = layout == JpegLayout::AdobeCmyk;
        if (layout == JpegLayout::Progressive)
            jpeg_simple_progression(&jpeg);
        if (image.xResolution > 0) {
            // The density is stored in the JFIF header, which the defaults leave out for CMYK. The
            // casts cut fractions, so 96.5 becomes 96.
            jpeg.write_JFIF_header = TRUE;
            jpeg.density_unit = 1;
            jpeg.X_density = static_cast<UINT16>(image.xResolution);
            jpeg.Y_density = static_cast<UINT16>(image.yResolution);
        }
        jpeg_start_compress(&jpeg, TRUE);
        auto samples = samplesOf(image, channels);
        for (int y = 0; y < image.height; ++y) {
            JSAMPROW row = &samples[samples.size() / image.height * y];
            jpeg_write_scanlines(&jpeg, &row, 1);
        }
        jpeg_finish_compress(&jpeg);
        jpeg_destroy_compress(&jpeg);
    });
}

std::string tiffFile(const TestImage& image, TiffLayout layout)
{
    constexpr struct {
        std::string_view channels;
        uint16_t alphaKind;
    } kLayouts[] = {{"rgba", EXTRASAMPLE_UNASSALPHA},
                    {"RGBa", EXTRASAMPLE_ASSOCALPHA},
                    {"rgba", EXTRASAMPLE_UNSPECIFIED},
                    {"rgb"},
                    {"ga", EXTRASAMPLE_UNASSALPHA},
                    {"rgb"},
                    {"ggaa", EXTRASAMPLE_UNASSALPHA},
                    {"cmyka", EXTRASAMPLE_UNASSALPHA},
                    {"ccmmyykk"}};
    const std::string_view channels = kLayouts[static_cast<int>(layout)].channels;
    const uint16_t alphaKind = kLayouts[static_cast<int>(layout)].alphaKind;
    // Two equal letters at the start mean doubled bytes. "ggaa" has 16 bits and 4 / 2 = 2 samples
    // per pixel, "cmyka" has 8 bits and 5 samples.
    const int sampleSize = channels[0] == channels[1] ? 2 : 1;
    const int photometric = channels[0] == 'g'   ? PHOTOMETRIC_MINISBLACK
                            : channels[0] == 'c' ? PHOTOMETRIC_SEPARATED
                                                 : PHOTOMETRIC_RGB;
    // 96 dots per inch are 96 / 2.54 = 37.8 per centimetre.
    const double unit = layout == TiffLayout::RgbPerCentimetre ? 2.54 : 1;

    return written([&](FILE* file) {
        // TIFFClose closes the descriptor it was given. The duplicate leaves that of `file` open,
        // from which `written` still has to read.
        TIFF* tiff = TIFFFdOpen(dup(fileno(file)), "image", "w");
        TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, image.width);
        TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, image.height);
        TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8 * sampleSize);
        TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, static_cast<int>(channels.size()) / sampleSize);
        TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, photometric);
        TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
        if (channels.ends_with('a'))
            TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, &alphaKind);
        if (image.xResolution > 0 || image.yResolution > 0) {
            TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, unit == 1 ? RESUNIT_INCH : RESUNIT_CENTIMETER);
            TIFFSetField(tiff, TIFFTAG_XRESOLUTION, image.xResolution / unit);
            TIFFSetField(tiff, TIFFTAG_YRESOLUTION, image.yResolution / unit);
        }
        auto samples = samplesOf(image, channels);
        // The rows per strip are left at their default, which puts the whole image into strip 0.
        TIFFWriteEncodedStrip(tiff, 0, samples.data(), static_cast<tmsize_t>(samples.size()));
        TIFFClose(tiff);
    });
}

std::string hdPhotoFile(const TestImage& image, HdPhotoLayout layout)
{
    // The letters follow the byte order of the pixel format. ThreeChannels stores the same bytes
    // as Rgb, but as components without a colour space.
    const struct {
        const GUID& format;
        COLORFORMAT colors;
        std::string_view channels;
    } layouts[] = {
        {GUID_PKPixelFormat32bppBGRA, YUV_444, "bgra"},  {GUID_PKPixelFormat32bppPBGRA, YUV_444, "BGRa"},
        {GUID_PKPixelFormat24bppRGB, YUV_444, "rgb"},    {GUID_PKPixelFormat24bppBGR, YUV_444, "bgr"},
        {GUID_PKPixelFormat8bppGray, Y_ONLY, "g"},       {GUID_PKPixelFormat48bppRGB, YUV_444, "rrggbb"},
        {GUID_PKPixelFormat32bppCMYK, CMYK, "cmyk"},     {GUID_PKPixelFormat64bppPRGBA, YUV_444, "RRGGBBaa"},
        {GUID_PKPixelFormat64bppCMYK, CMYK, "ccmmyykk"}, {GUID_PKPixelFormat24bpp3Channels, NCOMPONENT, "rgb"}};
    const auto& [format, colors, channels] = layouts[static_cast<int>(layout)];

    CWMIStrCodecParam settings{};
    settings.cfColorFormat = colors;
    settings.bdBitDepth = BD_LONG;
    settings.olOverlap = OL_ONE;
    settings.uAlphaMode = channels.ends_with('a') ? 2 : 0;
    settings.uiDefaultQPIndex = settings.uiDefaultQPIndexAlpha = 1;

    auto samples = samplesOf(image, channels);
    // The stream writes into this fixed buffer, so it must be large enough from the start. 16 x 16
    // pixels of BGRA are 1024 bytes and get 2048 + 65536.
    std::string file(2 * samples.size() + 65536, '\0');
    WMPStream* stream = nullptr;
    PKImageEncode* encoder = nullptr;
    CreateWS_Memory(&stream, file.data(), file.size());
    PKImageEncode_Create_WMP(&encoder);
    encoder->Initialize(encoder, stream, &settings, sizeof settings);
    encoder->SetPixelFormat(encoder, format);
    encoder->SetSize(encoder, image.width, image.height);
    encoder->SetResolution(encoder, static_cast<float>(image.xResolution), static_cast<float>(image.yResolution));
    const ERR result = encoder->WritePixels(encoder, image.height, samples.data(), samples.size() / image.height);
    // The file ends where the later of the image and alpha planes ends. The encoder holds these
    // numbers, so they are read before Release frees it.
    file.resize(
        std::max(encoder->WMP.nOffImage + encoder->WMP.nCbImage, encoder->WMP.nOffAlpha + encoder->WMP.nCbAlpha));
    encoder->Release(&encoder);
    if (Failed(result))
        throw std::runtime_error("cannot encode the HD Photo image");
    return file;
}

} // namespace ZolvyTest
