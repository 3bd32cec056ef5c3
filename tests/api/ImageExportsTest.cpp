/*
 * Puts one image file into a one-page package and reads it back through the exported image calls.
 * Each test opens its zip, lists the images of a document and makes a handle from the first id.
 * The calls fall into two groups: some hand out the stored bytes as they are, others have to
 * decode the picture first. Failures are left in the handle's `error`, so the order of calls
 * before a check on it matters.
 */
#include "render/images/Image.h"
#include "support/Expect.h"
#include "support/Files.h"
#include "support/Host.h"
#include "support/Images.h"
#include "support/PackageBuilder.h"

using namespace ZolvyTest;

namespace {

const TestImage kPicture = quadrantImage(32, 16).withResolution(300, 150);

ZOHandle firstImageOf(OwnedPackage& package)
{
    ZOHandle document = package.document();
    OwnedVector images(*package);
    ZODocument_getImages(&document, *images);
    return ZOImage_new(&package, images.ids().at(0));
}

std::string zipWithImage(const std::string& name, const std::string& data)
{
    // Declares image/png whatever the bytes are, so a JPEG or TIFF row can't get its format from
    // the content type.
    return PackageBuilder().page("", {{name, data}}).contentType("/" + name, "image/png").zip();
}

TEST(ImageExports, TheNameGivesTheFormatAndTheBytesThePicture)
{
    const struct {
        const char* name;
        std::string data;
        int format;
        // Holds for rows that name no colour type. The grey PNG is such a row and so is expected
        // as RGBA, while the grey JPEG is expected as grey.
        int colorType = ZO_COLOR_RGBA;
    } cases[] = {
        {"a.png", pngFile(kPicture, PngLayout::Grey), ZO_IMAGE_PNG},
        {"a.JPG", jpegFile(kPicture), ZO_IMAGE_JPEG},
        {"a.jpeg", jpegFile(kPicture, JpegLayout::Grey), ZO_IMAGE_JPEG, ZO_COLOR_GRAY},
        {"a.jpg", jpegFile(kPicture, JpegLayout::Cmyk), ZO_IMAGE_JPEG, ZO_COLOR_CMYK},
        {"a.tif", tiffFile(kPicture), ZO_IMAGE_TIFF},
        {"a.tiff", tiffFile(kPicture), ZO_IMAGE_TIFF},
        {"a.wdp", hdPhotoFile(kPicture), ZO_IMAGE_HD_PHOTO},
        {"misnamed.png", jpegFile(kPicture), ZO_IMAGE_PNG},
        {"a.bin", pngFile(kPicture), ZO_IMAGE_UNKNOWN},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        // The folder in front shows that the file name comes back without its path.
        OwnedPackage package(zipWithImage(std::string("Resources/") + each.name, each.data));
        ZOHandle image = firstImageOf(package);
        EXPECT_EQ(textFrom(ZOImage_getFileName, &image), each.name);
        EXPECT_EQ(ZOImage_getFormat(&image), each.format);
        EXPECT_EQ(ZOImage_getWidthInPixels(&image), 32);
        EXPECT_EQ(ZOImage_getHeightInPixels(&image), 16);
        // PNG stores whole pixels per metre, which makes exact equality impossible: 150 per inch
        // is 5905.5 per metre, and 5906 reads back as 150.012.
        EXPECT_NEAR(ZOImage_getXResolution(&image), 300, 0.02);
        EXPECT_NEAR(ZOImage_getYResolution(&image), 150, 0.02);
        EXPECT_EQ(ZOImage_getColorType(&image), each.colorType);
        EXPECT_EQ(ZOImage_getBitDepth(&image), ZO_BIT_DEPTH_8);
        EXPECT_EQ(image.error, ERR_NONE);
    }
}

TEST(ImageExports, StoredBytesComeOutWholeOrNotAtAllEvenWhenTheyAreNoImage)
{
    const ScratchFolder folder;
    OwnedPackage package(zipWithImage("a.bin", "no image"));
    ZOHandle image = firstImageOf(package);
    std::string buffer = "..........";
    EXPECT_EQ(ZOImage_getImageSize(&image), 8);
    EXPECT_EQ(ZOThumbnail_getImageSize(&image), 8);
    // One byte less than the 8 needed: nothing is copied, not even a part, as the untouched dots
    // show.
    EXPECT_EQ(ZOImage_getImageData(&image, buffer.data(), 7), 0);
    EXPECT_EQ(ZOThumbnail_getImageData(&image, buffer.data(), 7), 0);
    EXPECT_EQ(buffer, "..........");
    // With room for 10, the last two dots stay, so no terminator is written after the data.
    EXPECT_EQ(ZOImage_getImageData(&image, buffer.data(), 10), 1);
    EXPECT_EQ(buffer, "no image..");
    EXPECT_EQ(ZOImage_writeImageToFile(&image, folder.path("copy").c_str()), 1);
    EXPECT_EQ(folder.read("copy"), "no image");

    // Comes last because it sets the error; reading the raw bytes needed no decoding.
    EXPECT_EQ(ZOImage_getWidthInPixels(&image), 0);
    EXPECT_EQ(image.error, ERR_ACCESS_UNKNOWN_IMAGE_FORMAT);
}

TEST(ImageExports, PixelsStayDecodedUntilAPageReleasesThem)
{
    OwnedPackage package(zipWithImage("a.png", pngFile(kPicture)));
    ZOHandle image = firstImageOf(package), page = package.page();
    ZOImage_getWidthInPixels(&image);
    // Four bytes for each of the 512 pixels, 2048 in all. The counter is static, so a picture left
    // decoded elsewhere in the process would count too.
    EXPECT_EQ(ZolvyAccess::ZAImageBase::getBytesInUse(), 32 * 16 * 4u);
    ZOPage_releaseMemoryFromImages(&page);
    EXPECT_EQ(ZolvyAccess::ZAImageBase::getBytesInUse(), 0u);
    EXPECT_EQ(ZOImage_getWidthInPixels(&image), 32);
}

} // namespace
