// The input is an image file. It is measured, drawn and exported.

#include "Harness.h"
#include "Operations.h"

#include "support/PackageBuilder.h"

#include <zlib.h>

namespace ZolvyFuzz {
namespace {

using namespace ZolvyTest;

// Its length, eight bytes, is also where the first chunk starts.
constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1A\n";

// The extension becomes part of the name in the package. Input that matches no signature is called
// a TIFF file, so nothing is turned away here.
const char* extensionOf(std::string_view file)
{
    if (file.starts_with(kPngSignature))
        return "png";
    if (file.starts_with("\xFF"))
        return "jpg";
    // TIFF files can begin with "II" too, so the third byte has to decide.
    return file.starts_with("II\xBC") ? "wdp" : "tif";
}

/// Otherwise hardly any change to a PNG file would get past its chunk's checksum.
void repairChecksums(std::string& png)
{
    auto* const bytes = reinterpret_cast<Bytef*>(png.data());
    // A chunk takes 12 bytes beside its data: four each for length, type and checksum.
    for (size_t chunk = kPngSignature.size(); chunk + 12 <= png.size();) {
        size_t length = 0;
        for (size_t i = 0; i < 4; ++i)
            length = length << 8 | bytes[chunk + i];
        // A length that reaches past the end stops the repair, and the rest stays as it came.
        if (chunk + 12 + length > png.size())
            return;
        // The checksum covers type and data but not the length. With 13 bytes of data in the chunk
        // at 8, bytes 12 to 28 are summed, the result goes to 29 to 32, and the next chunk starts
        // at 33.
        const uLong checksum = crc32_z(0, bytes + chunk + 4, length + 4);
        for (size_t i = 0; i < 4; ++i)
            bytes[chunk + 8 + length + i] = static_cast<Bytef>(checksum >> (24 - 8 * i));
        chunk += 12 + length;
    }
}

} // namespace

void fuzz(std::string_view input, const ScratchFolder&)
{
    // The repair writes into the file, so it needs a copy of the input.
    std::string file(input);
    if (file.starts_with(kPngSignature))
        repairChecksums(file);
    const std::string name = std::string("/image.") + extensionOf(file);
    const std::string markup = R"(<Path Data="M0,0 H90 V90 H0Z"><Path.Fill><ImageBrush ImageSource=")" + name +
                               R"(" Viewbox="1,1,12,12" Viewport="5,5,40,40" TileMode="FlipX"/></Path.Fill></Path>)";
    OwnedPackage package(makeZip(PackageBuilder().page(markup, {{name, file}}).entries(), false));

    ZOHandle page = package.page();
    ZOHandle image = ZOPage_getImage(&page, name.c_str());
    ZOImage_getColorType(&image);
    // The rules below hold for images that could be read.
    if (image.error != ERR_NONE)
        return;
    require(ZOImage_getWidthInPixels(&image) > 0 && ZOImage_getHeightInPixels(&image) > 0, "an image has pixels");
    require(ZOImage_getXResolution(&image) > 0 && ZOImage_getYResolution(&image) > 0, "an image has a resolution");
    render(page);
    exportPdf(*package);
    exportPdf(*package, {{"CropImages", ""}, {"Resampler.ppi", "50"}, {"PDF Conformance", "PDF/A-1B"}});
}

} // namespace ZolvyFuzz
