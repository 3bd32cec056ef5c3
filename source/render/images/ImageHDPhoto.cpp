#include "render/images/ImageHDPhoto.h"

#include "common/Exception.h"
#include "common/Limits.h"
#include "platform/ChildProcess.h"
#include "render/images/Pixel.h"

#include <cmath>
#include <cstdlib>

// Last, because its macros break standard headers.
#include <JXRGlue.h>
#undef min
#undef max

namespace ZolvyAccess {
namespace {

/// What the child sends first. After a success the pixel words follow.
struct Reply {
    ERR result = WMP_errSuccess;
    int32_t width = 0;
    int32_t height = 0;
    float xResolution = 0;
    float yResolution = 0;
};

bool isConvertible(const PKPixelInfo& format)
{
    if (format.bdBitDepth == BD_32F)
        return format.grBit & PK_pixfmtPreMul; // the codec converts the other ones
    return (format.bdBitDepth == BD_8 || format.bdBitDepth == BD_16) && format.cfColorFormat != CF_RGBE;
}

/// Converts four floats of linear light, premultiplied.
Pixel fromLinearLight(const float* samples)
{
    const auto unit = [](float value) { return value > 0 ? std::min(value, 1.0f) : 0.0f; };
    const auto byte = [](float value) { return static_cast<uint32_t>(std::lround(255 * value)); };
    const float alpha = unit(samples[3]);
    const auto encoded = [&](float premultiplied) {
        const float linear = unit(premultiplied / alpha);
        return byte(alpha * (linear <= 0.0031308f ? 12.92f * linear : 1.055f * std::pow(linear, 1 / 2.4f) - 0.055f));
    };
    return {encoded(samples[0]), encoded(samples[1]), encoded(samples[2]), byte(alpha)};
}

/// Runs in the child, whose end frees everything.
class Decoder {
public:
    ERR decode(std::string_view data)
    {
        ERR result = open(data);
        if (!Failed(result))
            result = chooseFormat();
        return Failed(result) ? result : readSamples();
    }

    void send(ERR result, ZPlatform::ChildProcess::Output& output)
    {
        reply_.result = result;
        output.write(std::as_bytes(std::span(&reply_, 1)));
        if (Failed(result))
            return;
        for (int32_t y = 0; y < reply_.height; ++y)
            convertRow(y);
        output.write(std::as_bytes(std::span(words_, size_t(reply_.width) * reply_.height)));
    }

private:
    ERR open(std::string_view data)
    {
        WMPStream* stream = nullptr;
        if (Failed(CreateWS_Memory(&stream, const_cast<char*>(data.data()), data.size())) ||
            Failed(PKImageDecode_Create_WMP(&codec_)))
            return WMP_errOutOfMemory;
        if (const ERR result = codec_->Initialize(codec_, stream); Failed(result))
            return result;
        if (isTruncated(data.size()))
            return WMP_errFileIO;
        codec_->GetSize(codec_, &reply_.width, &reply_.height);
        codec_->GetResolution(codec_, &reply_.xResolution, &reply_.yResolution);
        if (reply_.width <= 0 || reply_.height <= 0 || reply_.width > ZCommon::Limits::kMaxImagePixels / reply_.height)
            return WMP_errOutOfMemory;
        return WMP_errSuccess;
    }

    /// The codec would make up whatever lies beyond the data's end.
    bool isTruncated(uint64_t size) const
    {
        const WmpDEMisc& container = codec_->WMP.wmiDEMisc;
        // Its own encoder states the end of a separate alpha plane where the length belongs.
        const bool alphaFits =
            uint64_t{container.uAlphaOffset} + container.uAlphaByteCount <= size || container.uAlphaByteCount == size;
        return uint64_t{container.uImageOffset} + container.uImageByteCount > size || !alphaFits;
    }

    /// The codec reaches BGRA from few formats, so it is only asked for one that we can convert ourselves.
    ERR chooseFormat()
    {
        stored_.pGUIDPixFmt = &codec_->guidPixFormat;
        if (Failed(PixelFormatLookup(&stored_, LOOKUP_FORWARD)))
            return WMP_errUnsupportedFormat;
        if (Failed(PKCodecFactory_CreateFormatConverter(&converter_)))
            return WMP_errOutOfMemory;
        codec_->WMP.wmiSCP.uAlphaMode = stored_.grBit & PK_pixfmtHasAlpha ? 2 : 0;

        for (const PKPixelFormatGUID* format :
             {stored_.pGUIDPixFmt, &GUID_PKPixelFormat32bppRGBA, &GUID_PKPixelFormat24bppRGB,
              &GUID_PKPixelFormat8bppGray, &GUID_PKPixelFormat32bppCMYK}) {
            delivered_.pGUIDPixFmt = format;
            PixelFormatLookup(&delivered_, LOOKUP_FORWARD);
            if (isConvertible(delivered_) && !Failed(converter_->Initialize(converter_, codec_, nullptr, *format)))
                return WMP_errSuccess;
        }
        return WMP_errUnsupportedFormat;
    }

    ERR readSamples()
    {
        // Every conversion, the codec's and ours, works in place, so a row has room for the widest form of a pixel.
        stride_ = size_t(reply_.width) * ((std::max({stored_.cbitUnit, delivered_.cbitUnit, 32u}) + 7) / 8);
        words_ = static_cast<uint32_t*>(std::calloc(reply_.height, stride_));
        row_ = static_cast<uint32_t*>(std::calloc(reply_.width, sizeof(uint32_t)));
        if (!words_ || !row_)
            return WMP_errOutOfMemory;
        const PKRect whole{0, 0, reply_.width, reply_.height};
        return converter_->Copy(converter_, &whole, reinterpret_cast<U8*>(words_), static_cast<U32>(stride_));
    }

    void convertRow(size_t y)
    {
        const U8* samples = reinterpret_cast<const U8*>(words_) + y * stride_;
        for (int32_t x = 0; x < reply_.width; ++x, samples += delivered_.cbitUnit / 8)
            row_[x] = convertPixel(samples).toWord();
        std::copy_n(row_, reply_.width, words_ + y * reply_.width);
    }

    Pixel convertPixel(const U8* samples) const
    {
        if (delivered_.bdBitDepth == BD_32F)
            return fromLinearLight(reinterpret_cast<const float*>(samples));
        const auto channel = [&](size_t i) -> uint32_t {
            return delivered_.bdBitDepth == BD_16 ? reinterpret_cast<const U16*>(samples)[i] >> 8 : samples[i];
        };
        // Without their profile, three channels count as RGB, and the first four of more as CMYK.
        const bool hasAlpha = delivered_.grBit & PK_pixfmtHasAlpha;
        const size_t colors = delivered_.cChannel - (hasAlpha ? 1 : 0);
        Pixel pixel = colors < 3   ? Pixel{channel(0), channel(0), channel(0)}
                      : colors > 3 ? Pixel::fromCmyk(channel(0), channel(1), channel(2), channel(3))
                      : delivered_.grBit & PK_pixfmtBGR ? Pixel{channel(2), channel(1), channel(0)}
                                                        : Pixel{channel(0), channel(1), channel(2)};
        if (!hasAlpha)
            return pixel;
        pixel.alpha = channel(colors);
        if (pixel.alpha == 0) {
            // Colour under no alpha is taken for premultiplied light, and gets the least alpha that carries it.
            pixel.alpha = std::max({pixel.red, pixel.green, pixel.blue});
            return pixel.alpha > 1 ? pixel : Pixel{0, 0, 0, 0};
        }
        return stored_.grBit & PK_pixfmtPreMul ? pixel.clampedToAlpha() : pixel.premultiplied();
    }

    Reply reply_;
    PKImageDecode* codec_ = nullptr;
    PKFormatConverter* converter_ = nullptr;
    PKPixelInfo stored_{};
    PKPixelInfo delivered_{};
    size_t stride_ = 0;
    uint32_t* words_ = nullptr;
    uint32_t* row_ = nullptr;
};

[[noreturn]] void fail(ERR result)
{
    // A child that has overwritten its own memory can send anything.
    const bool plausible = result < 0 && result >= WMP_errIncorrectCodecSubVersion;
    throw ZAException(ERR_ACCESS_IMAGE_HDPHOTO_ERROR - static_cast<int>(plausible ? result : WMP_errFail));
}

} // namespace

ZAImageHDPhoto::ZAImageHDPhoto(std::string_view data)
{
    ZPlatform::ChildProcess child(std::chrono::seconds(ZCommon::Limits::kMaxHdPhotoSeconds),
                                  [data](ZPlatform::ChildProcess::Output& output) {
                                      Decoder decoder;
                                      decoder.send(decoder.decode(data), output);
                                  });

    Reply reply;
    if (!child.read(std::as_writable_bytes(std::span(&reply, 1))))
        fail(WMP_errFail);
    if (reply.result == WMP_errOutOfMemory)
        throw ZAException(ERR_OUT_OF_MEMORY);
    if (reply.result != WMP_errSuccess)
        fail(reply.result);

    const std::span<uint32_t> pixels =
        allocate({reply.width, reply.height, Resolution::fromStated(reply.xResolution, reply.yResolution)});
    if (!child.read(std::as_writable_bytes(pixels)))
        fail(WMP_errFail);
    detectTransparency();
}

} // namespace ZolvyAccess
