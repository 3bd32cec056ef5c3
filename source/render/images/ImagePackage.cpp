/*
 * Builds a package with a single page from an image file. The file is stored as a resource of the
 * page, and the page is sized from the image's pixels and resolution and covered by one rectangle
 * that an image brush fills.
 */
#include "render/images/ImagePackage.h"

#include "common/Numbers.h"
#include "markup/Elements.h"
#include "package/FixedDocumentPart.h"
#include "package/FixedDocumentSequencePart.h"
#include "package/FixedPagePart.h"
#include "package/ImagePart.h"
#include "package/PartNames.h"
#include "render/images/Image.h"

namespace ZolvyAccess {
namespace {

// Page lengths are in units of 1/96 inch.
constexpr double kUnitsPerInch = 96;

void fillPageWith(const ZAXFixedPage& page, const ZAImagePart& image, PageSize size)
{
    page.setWidth(size.width);
    page.setHeight(size.height);

    const std::string width = ZCommon::formatFixed(size.width);
    const std::string height = ZCommon::formatFixed(size.height);
    const ZAXPath path = page.createCanvas(0).createPath(0);
    path.setData("M 0,0 L " + width + ",0 " + width + "," + height + " 0," + height + " z");

    // The same box is the source area and the target area, both in absolute units, so the image
    // covers the page once and undistorted.
    const std::string box = "0,0," + width + "," + height;
    const ZAXImageBrush brush = path.createPathFill(0).createImageBrush(0);
    brush.setViewbox(box);
    brush.setViewport(box);
    brush.setTileMode(ZAXTileMode::None);
    brush.setViewboxUnits(ZAXViewUnits::Absolute);
    brush.setViewportUnits(ZAXViewUnits::Absolute);
    brush.setImageSource(withLeadingSlash(image.getName()));
}

} // namespace

std::unique_ptr<ZAPackage> createPackageFromImage(const std::string& path)
{
    // Checked first, so that no package is made for an unknown file.
    if (sniffImageFileFormat(path) == ImageKind::None)
        throw ZAException(ERR_ACCESS_UNKNOWN_IMAGE_FORMAT);

    std::unique_ptr<ZAPackage> package = ZAPackage::create(ZAPackage::kUntitled, true);
    ZAFixedPagePart& page = package->getFixedDocumentSequencePart().getDocumentPart(0).createPage();
    auto& image = page.addResourceFile(ZO_PART_IMAGE, path).as<ZAImagePart>();
    const ImageInfo info = image.getImage()->getInfo();
    // 600 pixels at 300 per inch are 600 / (300 / 96) = 192 units, or 2 inches.
    fillPageWith(page.getFixedPage(), image,
                 {info.width / (info.resolution.x / kUnitsPerInch), info.height / (info.resolution.y / kUnitsPerInch)});
    return package;
}

} // namespace ZolvyAccess
