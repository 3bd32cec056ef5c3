#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ZolvyTest {

/// A picture to make image files of. The files are written by the formats' libraries, not by the code under test.
struct TestImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels; ///< 0xAARRGGBB, not premultiplied, top row first
    double xResolution = 0;       ///< dots per inch; 0 states none
    double yResolution = 0;

    TestImage withResolution(double x, double y) const { return {width, height, pixels, x, y}; }
};

TestImage solidImage(int width, int height, uint32_t argb);

/// Red and green above, blue and yellow below.
TestImage quadrantImage(int width, int height);

// A grey file takes the green channel. A file without alpha drops it.

enum class PngLayout { Rgba, Rgb, Grey, GreyAlpha, Palette, Rgba16Interlaced };
std::string pngFile(const TestImage& image, PngLayout layout = PngLayout::Rgba);

/// AdobeCmyk is stored inverted, under the marker that says so.
enum class JpegLayout { Rgb, Progressive, Grey, Cmyk, AdobeCmyk };
std::string jpegFile(const TestImage& image, JpegLayout layout = JpegLayout::Rgb);

enum class TiffLayout {
    Rgba,
    PremultipliedRgba,
    UnstatedRgba,
    Rgb,
    GreyAlpha,
    RgbPerCentimetre,
    GreyAlpha16,
    CmykAlpha,
    Cmyk16
};
std::string tiffFile(const TestImage& image, TiffLayout layout = TiffLayout::Rgba);

/// Lossless. Needs 16 pixels a side.
enum class HdPhotoLayout {
    Bgra,
    PremultipliedBgra,
    Rgb,
    Bgr,
    Grey,
    Rgb48,
    Cmyk,
    PremultipliedRgba64,
    Cmyk64,
    ThreeChannels
};
std::string hdPhotoFile(const TestImage& image, HdPhotoLayout layout = HdPhotoLayout::Bgra);

} // namespace ZolvyTest
