#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace ZolvyAccess {

/// The numbers are public: ZOImage_getColorType returns them.
enum class ColorType { Grey = 0, GreyAlpha = 1, Palette = 2, Rgb = 3, Rgba = 4, Cmyk = 5 };

/// The bit-depth class of eight bits a channel, the only one that a decoded image has.
inline constexpr int kBitDepthClass8 = 3;

/// Dots per inch.
struct Resolution {
    double x = 96;
    double y = 96;

    /// An axis without a usable value takes that of the other, or else 96.
    static Resolution fromStated(double x, double y);
};

/// What an image file's header tells.
struct ImageInfo {
    int width = 0;
    int height = 0;
    Resolution resolution;
    ColorType colorType = ColorType::Rgba;
    bool invertedCmyk = false; ///< a CMYK JPEG with an Adobe marker, which stores its channels inverted
};

/// A decoded image. Whatever its colour type, the pixels are premultiplied 0xAARRGGBB words, top row first, with no
/// gap between rows. Each subclass decodes one format in its constructor.
class ZAImageBase {
public:
    virtual ~ZAImageBase();

    const ImageInfo& getInfo() const { return info_; }
    int getWidth() const { return info_.width; }
    int getHeight() const { return info_.height; }
    double getXResolution() const { return info_.resolution.x; }
    double getYResolution() const { return info_.resolution.y; }
    ColorType getColorType() const { return info_.colorType; }
    int getBitDepth() const { return kBitDepthClass8; }
    bool isOpaque() const { return opaque_; }

    std::span<const uint32_t> getPixels() const { return {pixels_.get(), pixelCount_}; }

    /// The image over white, for outputs that may not carry transparency. Built on first use.
    std::span<const uint32_t> getFlattenedPixels() const;

    /// The memory that the pixels of all decoded images of the process take.
    static size_t getBytesInUse();

protected:
    ZAImageBase() = default;

    /// Takes the header over and returns uninitialised pixels for the decoder to fill.
    std::span<uint32_t> allocate(const ImageInfo& info);

    /// For a decoder whose format may carry alpha: notes whether the finished pixels do.
    void detectTransparency();
    /// For a decoder of straight colours: notes whether the finished pixels carry alpha, and premultiplies them.
    void premultiply();

private:
    ImageInfo info_;
    size_t pixelCount_ = 0;
    bool opaque_ = true;
    std::unique_ptr<uint32_t[]> pixels_;
    mutable std::unique_ptr<uint32_t[]> flattened_;
};

/// Width times height; ERR_OUT_OF_MEMORY for a size that is empty or beyond the library's limit.
size_t checkedPixelCount(int64_t width, int64_t height);

} // namespace ZolvyAccess
