/*
 * Encodes small known pictures in many layouts of PNG, JPEG, TIFF and HD Photo, decodes them
 * through one common function type and compares pixels, alpha, resolution and errors. Tables pair
 * each file with its decoder and the expected result. Helpers build JPEG markers, Exif blocks and
 * bare TIFF directories byte by byte for cases that need exact control. The last test damages
 * files at random and checks that decoding stays silent and gives back all counted image memory.
 */
#include "render/images/ImageHDPhoto.h"
#include "render/images/ImageJPG.h"
#include "render/images/ImagePNG.h"
#include "render/images/ImageTIFF.h"
#include "support/Expect.h"
#include "support/Images.h"

#include <random>

using namespace ZolvyAccess;
using namespace ZolvyTest;
using namespace std::string_literals;

namespace {

using Decoder = std::unique_ptr<ZAImageBase> (*)(std::string_view);

// Gives every image class the same signature, so that tables can hold decoders as plain function
// pointers. Tests of unusable files do nothing beyond this call, so a decoder has to report its
// errors while the image is constructed.
template <class Image>
std::unique_ptr<ZAImageBase> decode(std::string_view data)
{
    return std::make_unique<Image>(data);
}

constexpr Decoder png = decode<ZAImagePNG>, jpeg = decode<ZAImageJPG>, tiff = decode<ZAImageTIFF>,
                  hdPhoto = decode<ZAImageHDPhoto>;

int largestChannelDifference(uint32_t a, uint32_t b)
{
    int largest = 0;
    // The shifts 0, 8, 16 and 24 take in alpha as well as the colours. The casts to int keep a
    // negative difference from wrapping round.
    for (int shift = 0; shift < 32; shift += 8)
        largest = std::max(largest, std::abs(int(a >> shift & 255) - int(b >> shift & 255)));
    return largest;
}

// Writes the lowest size bytes, highest first: 0x1234 in two bytes gives 12 34. Higher bytes are
// dropped without notice, and size must not exceed 4.
std::string bigEndian(uint32_t value, int size)
{
    std::string bytes;
    while (size-- > 0)
        bytes += static_cast<char>(value >> 8 * size);
    return bytes;
}

std::string withMarker(std::string file, char code, const std::string& data)
{
    // Offset 2 is just behind the JPEG start marker, so the new segment comes before those already
    // there. Its length field counts its own two bytes, so 35 bytes of data are stated as 37.
    return file.insert(2, "\xFF"s + code + bigEndian(data.size() + 2, 2) + data);
}

/// Big-endian Exif with the first `entries` of: the horizontal resolution, the vertical one, the unit.
std::string exif(int entries, uint32_t x, uint32_t y, int unit = 2)
{
    // An entry takes 12 bytes: tag, type, a count of one, and either the value or its offset.
    const auto entry = [](int tag, int type, uint32_t value) {
        return bigEndian(tag, 2) + bigEndian(type, 2) + bigEndian(1, 4) + bigEndian(value, 4);
    };
    // Offsets count from the MM: 8 bytes of header, 2 of entry count and three entries of 12 put
    // the horizontal fraction at 46 and the vertical one at 54. All three entries are written
    // whatever count is stated, so these offsets hold. The horizontal value is stored as 2x over
    // 2, which a reader ignoring denominators would double. The unit is a 16-bit number, which
    // big-endian files keep in the upper half of the value field, hence the shift.
    return "Exif\0\0MM\0*\0\0\0\x08"s + bigEndian(entries, 2) + entry(282, 5, 46) + entry(283, 5, 54) +
           entry(296, 3, unit << 16) + bigEndian(2 * x, 4) + bigEndian(2, 4) + bigEndian(y, 4) + bigEndian(1, 4);
}

/// A TIFF of these fields, all stated as single 32-bit numbers.
std::string tiffOf(const std::vector<std::pair<int, uint32_t>>& fields)
{
    // The directory follows the 8-byte header. The zeros at the end supply its closing offset,
    // meaning no further directory, and some bytes to spare.
    std::string file = "MM\0*\0\0\0\x08"s + bigEndian(fields.size(), 2);
    for (const auto& [tag, value] : fields)
        file += bigEndian(tag, 2) + bigEndian(4, 2) + bigEndian(1, 4) + bigEndian(value, 4);
    return file + std::string(64, '\0');
}

TEST(Decoders, EveryColourLayoutGivesTheSamePicture)
{
    const TestImage picture = quadrantImage(48, 32);
    // Only the two CMYK JPEGs are expected to report a CMYK colour type; CMYK in TIFF and HD Photo
    // is reported as RGBA.
    const struct {
        const char* name;
        Decoder decode;
        std::string file;
        ColorType colorType = ColorType::Rgba;
    } cases[] = {
        {"RGB PNG", png, pngFile(picture, PngLayout::Rgb)},
        {"RGBA PNG", png, pngFile(picture)},
        {"palette PNG", png, pngFile(picture, PngLayout::Palette)},
        {"interlaced 16-bit PNG", png, pngFile(picture, PngLayout::Rgba16Interlaced)},
        {"JPEG", jpeg, jpegFile(picture)},
        {"progressive JPEG", jpeg, jpegFile(picture, JpegLayout::Progressive)},
        {"CMYK JPEG", jpeg, jpegFile(picture, JpegLayout::Cmyk), ColorType::Cmyk},
        {"inverted CMYK JPEG", jpeg, jpegFile(picture, JpegLayout::AdobeCmyk), ColorType::Cmyk},
        {"RGB TIFF", tiff, tiffFile(picture, TiffLayout::Rgb)},
        {"deep CMYK TIFF", tiff, tiffFile(picture, TiffLayout::Cmyk16)},
        {"BGRA HD Photo", hdPhoto, hdPhotoFile(picture)},
        {"RGB HD Photo", hdPhoto, hdPhotoFile(picture, HdPhotoLayout::Rgb)},
        {"BGR HD Photo", hdPhoto, hdPhotoFile(picture, HdPhotoLayout::Bgr)},
        {"48-bit HD Photo", hdPhoto, hdPhotoFile(picture, HdPhotoLayout::Rgb48)},
        {"CMYK HD Photo", hdPhoto, hdPhotoFile(picture, HdPhotoLayout::Cmyk)},
        {"deep CMYK HD Photo", hdPhoto, hdPhotoFile(picture, HdPhotoLayout::Cmyk64)},
        {"three-channel HD Photo", hdPhoto, hdPhotoFile(picture, HdPhotoLayout::ThreeChannels)},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        const auto image = each.decode(each.file);
        ASSERT_EQ(image->getWidth(), 48);
        ASSERT_EQ(image->getHeight(), 32);
        EXPECT_EQ(image->getColorType(), each.colorType);
        EXPECT_TRUE(image->isOpaque());
        // These are the first and last pixels of the first and last rows: 0, 47, 1488 and 1535. A
        // difference of 2 per channel leaves room for lossy coding and colour conversion.
        for (const size_t corner : {0, 47, 31 * 48, 31 * 48 + 47})
            EXPECT_LE(largestChannelDifference(image->getPixels()[corner], picture.pixels[corner]), 2) << corner;
    }
}

TEST(Decoders, GreyIsOpaqueAndAlphaIsPremultipliedOnce)
{
    // Colours are given with straight alpha. For grey, 200 * 128 / 255 rounds down to 100, or
    // 0x64, and white behind adds 255 - 128 = 127, giving 227, or 0xE3. Red becomes 0x80, and over
    // white 0xFF with 0x7F in the other channels. The HD Photo with colour but zero alpha gets its
    // largest channel, 0x40, as alpha, so white adds 191 to each channel. In rows of 17, the last
    // pixel, which is the one checked, falls outside any group of 4, 8 or 16.
    const TestImage grey = solidImage(17, 16, 0x80C8C8C8), red = solidImage(17, 16, 0x80FF0000);
    const struct {
        const char* name;
        Decoder decode;
        std::string file;
        uint32_t pixel;
        uint32_t overWhite;
    } cases[] = {
        {"grey PNG", png, pngFile(grey, PngLayout::Grey), 0xFFC8C8C8, 0xFFC8C8C8},
        {"grey JPEG", jpeg, jpegFile(grey, JpegLayout::Grey), 0xFFC8C8C8, 0xFFC8C8C8},
        {"grey HD Photo", hdPhoto, hdPhotoFile(grey, HdPhotoLayout::Grey), 0xFFC8C8C8, 0xFFC8C8C8},
        {"grey PNG with alpha", png, pngFile(grey, PngLayout::GreyAlpha), 0x80646464, 0xFFE3E3E3},
        {"grey TIFF with alpha", tiff, tiffFile(grey, TiffLayout::GreyAlpha), 0x80646464, 0xFFE3E3E3},
        {"deep grey TIFF with alpha", tiff, tiffFile(grey, TiffLayout::GreyAlpha16), 0x80646464, 0xFFE3E3E3},
        {"CMYK TIFF", tiff, tiffFile(red, TiffLayout::CmykAlpha), 0x80800000, 0xFFFF7F7F},
        {"PNG", png, pngFile(red), 0x80800000, 0xFFFF7F7F},
        {"palette PNG", png, pngFile(red, PngLayout::Palette), 0x80800000, 0xFFFF7F7F},
        {"TIFF", tiff, tiffFile(red), 0x80800000, 0xFFFF7F7F},
        {"premultiplied TIFF", tiff, tiffFile(red, TiffLayout::PremultipliedRgba), 0x80800000, 0xFFFF7F7F},
        {"TIFF of unstated alpha", tiff, tiffFile(red, TiffLayout::UnstatedRgba), 0x80800000, 0xFFFF7F7F},
        {"HD Photo", hdPhoto, hdPhotoFile(red), 0x80800000, 0xFFFF7F7F},
        {"premultiplied HD Photo", hdPhoto, hdPhotoFile(red, HdPhotoLayout::PremultipliedBgra), 0x80800000, 0xFFFF7F7F},
        {"deep HD Photo", hdPhoto, hdPhotoFile(red, HdPhotoLayout::PremultipliedRgba64), 0x80800000, 0xFFFF7F7F},
        {"HD Photo colour without alpha", hdPhoto, hdPhotoFile(solidImage(16, 16, 0x00004020)), 0x40004020, 0xFFBFFFDF},
    };
    for (const auto& each : cases) {
        const auto image = each.decode(each.file);
        EXPECT_EQ(image->getPixels().back(), each.pixel) << each.name;
        EXPECT_EQ(image->getFlattenedPixels().back(), each.overWhite) << each.name;
    }
}

// Each channel is its straight value times alpha over 255, rounded down, for every value and alpha; a row of 255
// pixels leaves the last few of each row to be done one by one.
TEST(Decoders, PngAlphaIsPremultipliedExactlyForEveryValue)
{
    // Each row has one alpha. Red runs from 0 to 254 and green runs back from 254 to 0. Blue steps
    // by 7 modulo 256, which brings in 255 at value 73.
    TestImage straight{255, 256, {}};
    for (uint32_t alpha = 0; alpha < 256; ++alpha)
        for (uint32_t value = 0; value < 255; ++value)
            straight.pixels.push_back(alpha << 24 | value << 16 | (254 - value) << 8 | (value * 7 & 255));
    const ZAImagePNG image(pngFile(straight));
    ASSERT_EQ(image.getPixels().size(), straight.pixels.size());
    for (size_t i = 0; i < straight.pixels.size(); ++i) {
        const uint32_t word = straight.pixels[i], alpha = word >> 24;
        // Multiplication and division bind tighter than the shift, so the quotient is rounded down
        // before it returns to its place. Shifting first would mix in bits of the lower channels.
        const auto times = [&](int shift) { return (word >> shift & 255) * alpha / 255 << shift; };
        ASSERT_EQ(image.getPixels()[i], alpha << 24 | times(16) | times(8) | times(0)) << "pixel " << i;
    }

    // A palette's colours and alphas are looked up as the same words.
    const TestImage few{16, 16,
                        std::vector(straight.pixels.begin() + 255 * 100, straight.pixels.begin() + 255 * 100 + 256)};
    // The 256 pixels start at row 100: 255 of alpha 100 and one of alpha 101. All differ, so they
    // fill a palette of 256 entries completely.
    const ZAImagePNG fromPalette(pngFile(few, PngLayout::Palette)), fromChannels(pngFile(few));
    EXPECT_FALSE(fromPalette.isOpaque());
    EXPECT_TRUE(std::ranges::equal(fromPalette.getPixels(), fromChannels.getPixels()));
}

TEST(Decoders, ResolutionComesFromWhereEachFormatKeepsIt)
{
    const TestImage none = solidImage(16, 16, 0xFFFFFFFF), both = none.withResolution(300, 150);
    // The s suffix keeps the zero bytes, at the first of which a plain C string would end. The
    // block is 14 bytes of signature, 12 of resource header and 16 of data. Cut to 35 bytes, it
    // ends inside the vertical value, and then neither axis may be used.
    const std::string photoshop = "Photoshop 3.0\0"
                                  "8BIM\x03\xED\0\0\0\0\0\x10"
                                  "\0\xC8\0\x05\0\1\0\1"
                                  "\0\x64\0\0\0\1\0\1"s;
    // For JPEG, Exif goes before JFIF and JFIF before Photoshop, with 96 when nothing usable is
    // found. Exif with one axis or with entries past its end is passed over as a whole. In PNG, a
    // single stated axis serves for both. Values per centimetre are multiplied by 2.54, so 100 and
    // 50 become 254 and 127.
    const struct {
        const char* name;
        Decoder decode;
        std::string file;
        double x, y;
    } cases[] = {
        {"PNG", png, pngFile(both), 300, 150},
        {"PNG of none", png, pngFile(none), 96, 96},
        {"PNG of one axis", png, pngFile(none.withResolution(0, 150)), 150, 150},
        {"TIFF", tiff, tiffFile(both), 300, 150},
        {"TIFF of none", tiff, tiffFile(none), 96, 96},
        {"TIFF in centimetres", tiff, tiffFile(both, TiffLayout::RgbPerCentimetre), 300, 150},
        {"HD Photo", hdPhoto, hdPhotoFile(both), 300, 150},
        {"HD Photo of none", hdPhoto, hdPhotoFile(none), 96, 96},
        {"JFIF", jpeg, jpegFile(both), 300, 150},
        {"JPEG of none", jpeg, jpegFile(none), 96, 96},
        {"Exif before JFIF", jpeg, withMarker(jpegFile(both), '\xE1', exif(3, 72, 80)), 72, 80},
        {"Exif in centimetres", jpeg, withMarker(jpegFile(both), '\xE1', exif(3, 100, 50, 3)), 254, 127},
        {"Exif of one axis", jpeg, withMarker(jpegFile(both), '\xE1', exif(1, 72, 80)), 300, 150},
        {"Exif past its marker", jpeg, withMarker(jpegFile(both), '\xE1', exif(999, 72, 80)), 300, 150},
        {"Photoshop", jpeg, withMarker(jpegFile(none), '\xED', photoshop), 200.5, 100},
        {"JFIF before Photoshop", jpeg, withMarker(jpegFile(both), '\xED', photoshop), 300, 150},
        {"Photoshop past its marker", jpeg, withMarker(jpegFile(none), '\xED', photoshop.substr(0, 35)), 96, 96},
    };
    for (const auto& each : cases) {
        const auto image = each.decode(each.file);
        // PNG stores whole pixels per metre: 150 per inch is 5905.5, which cannot be kept exactly
        // and comes back about 0.01 off.
        EXPECT_NEAR(image->getXResolution(), each.x, 0.02) << each.name;
        EXPECT_NEAR(image->getYResolution(), each.y, 0.02) << each.name;
    }
}

TEST(Decoders, UnusableFilesGiveTheirFormatsError)
{
    const TestImage picture = quadrantImage(64, 64);
    const auto cut = [](const std::string& file, size_t lost) { return file.substr(0, file.size() - lost); };

    std::string hugeJpeg = jpegFile(picture);
    // The size stands 5 bytes after the frame marker, behind the marker, a length and the
    // precision. Two sides of 0xFF00, or 65,280, make about 4.26 gigapixels.
    hugeJpeg.replace(hugeJpeg.find("\xFF\xC0") + 5, 4, "\xFF\0\xFF\0"s);

    // Dropping the last two bytes removes the end marker, so that more scans can follow. The
    // stated size becomes 2048 x 2048.
    std::string endlessJpeg = cut(jpegFile(picture, JpegLayout::Progressive), 2);
    endlessJpeg.replace(endlessJpeg.find("\xFF\xC2") + 5, 4, "\x08\0\x08\0"s);
    // Ten bytes are the marker and full header of a scan of one component, without data. Each copy
    // adds little to the file but asks for another pass over the picture.
    const std::string lastScan = endlessJpeg.substr(endlessJpeg.rfind("\xFF\xDA"), 10);
    for (int i = 0; i < 1000; ++i)
        endlessJpeg += lastScan;

    // The sound TIFF is 8 x 8 at the default of one bit per pixel, so its strip is 8 bytes, taken
    // from offset 8 where the directory itself lies. The JBIG file differs from it only in the
    // compression field, which must therefore cause the error. Broken JPEGs are expected to give
    // the same code as broken PNGs.
    const struct {
        const char* name;
        Decoder decode;
        std::string file;
        int error;
    } cases[] = {
        {"empty PNG", png, "", ERR_ACCESS_IMAGE_PNG_ERROR},
        {"truncated PNG", png, cut(pngFile(picture), 20), ERR_ACCESS_IMAGE_PNG_ERROR},
        {"empty JPEG", jpeg, "", ERR_ACCESS_IMAGE_PNG_ERROR},
        {"JPEG without a picture", jpeg, jpegFile(picture).substr(0, 100), ERR_ACCESS_IMAGE_PNG_ERROR},
        {"JPEG of 4 gigapixels", jpeg, hugeJpeg, ERR_OUT_OF_MEMORY},
        {"JPEG of a thousand scans", jpeg, endlessJpeg, ERR_ACCESS_IMAGE_PNG_ERROR},
        {"truncated TIFF", tiff, tiffFile(picture).substr(0, 100), ERR_ACCESS_IMAGE_TIFF_ERROR},
        {"sound TIFF, for comparison", tiff, tiffOf({{256, 8}, {257, 8}, {259, 1}, {262, 0}, {273, 8}, {279, 8}}),
         ERR_NONE},
        {"TIFF of JBIG data", tiff, tiffOf({{256, 8}, {257, 8}, {259, 34661}, {262, 0}, {273, 8}, {279, 8}}),
         ERR_ACCESS_IMAGE_TIFF_ERROR},
        {"TIFF of 10 gigapixels", tiff,
         tiffOf({{256, 100'000}, {257, 100'000}, {259, 4}, {262, 0}, {273, 8}, {279, 8}}), ERR_ACCESS_IMAGE_TIFF_ERROR},
        {"truncated HD Photo", hdPhoto, cut(hdPhotoFile(picture, HdPhotoLayout::Rgb), 10), 0x8000 + 102},
        {"HD Photo with truncated alpha", hdPhoto, cut(hdPhotoFile(picture), 10), 0x8000 + 102},
    };
    for (const auto& each : cases)
        EXPECT_ERROR(each.decode(each.file), each.error) << each.name;
}

TEST(Decoders, DamagedFilesEndInAPictureOrAnErrorWithoutAWord)
{
    const TestImage picture = quadrantImage(32, 32).withResolution(72, 72);
    const std::pair<Decoder, std::string> files[] = {{png, pngFile(picture)},
                                                     {jpeg, withMarker(jpegFile(picture), '\xE1', exif(3, 72, 72))},
                                                     {tiff, tiffFile(picture)},
                                                     {hdPhoto, hdPhotoFile(picture)}};
    // The fixed seed damages the same bytes in every run, so a failure can be repeated.
    std::mt19937 random(1);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    std::vector<int> failures;
    for (const auto& [decode, sound] : files) {
        failures.push_back(0);
        for (int round = 0; round < 60; ++round) {
            // Starting from the sound file keeps each round to three changes at most, instead of
            // piling damage up.
            std::string file = sound;
            for (int change = 0; change < 3; ++change)
                file[random() % file.size()] = static_cast<char>(random());
            // Counts the rounds that end in an error; a picture is equally acceptable in any
            // single round.
            failures.back() += ZCommon::errorOf([&, decode = decode] { decode(file); }) != ERR_NONE;
        }
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr() + testing::internal::GetCapturedStdout(), "");
    // At least one of the 60 rounds must fail for each format, or the damage would have gone
    // unnoticed.
    EXPECT_THAT(failures, testing::Each(testing::Gt(0)));
    // No image is alive by now, so memory still counted here would have been left behind by a
    // decoder, possibly one that failed halfway.
    EXPECT_EQ(ZAImageBase::getBytesInUse(), 0u);
}

} // namespace
