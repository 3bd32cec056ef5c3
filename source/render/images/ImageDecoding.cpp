#include "render/images/ImageDecoding.h"

#include "common/Limits.h"
#include "package/Package.h"
#include "render/images/ImageHDPhoto.h"
#include "render/images/ImageJPG.h"
#include "render/images/ImagePNG.h"
#include "render/images/ImageTIFF.h"

namespace ZolvyAccess {

std::shared_ptr<const ZAImageBase> decodeImage(ImageKind kind, std::string_view data)
{
    switch (kind) {
    case ImageKind::Png:
        return std::make_shared<ZAImagePNG>(data);
    case ImageKind::Tiff:
        return std::make_shared<ZAImageTIFF>(data);
    case ImageKind::Jpeg:
        return std::make_shared<ZAImageJPG>(data);
    case ImageKind::HdPhoto:
        return std::make_shared<ZAImageHDPhoto>(data);
    case ImageKind::None:
        break;
    }
    throw ZAException(ERR_ACCESS_UNKNOWN_IMAGE_FORMAT);
}

std::shared_ptr<const ZAImageBase> ZAImagePart::getImage()
{
    if (image_)
        return image_;

    // A host need not release anything, and a few bytes of file can stand for a huge picture.
    if (ZAImageBase::getBytesInUse() > ZCommon::Limits::kMaxCachedImageBytes)
        getPackage().releaseImageMemory();

    // Producers do misname images, so the name decides only whose error unrecognisable bytes get.
    const std::vector<uint8_t> data = readData();
    const ImageKind sniffed = sniffImageFormat(asChars(data));
    if (kind_ == ImageKind::None)
        kind_ = sniffed;
    return image_ = decodeImage(sniffed == ImageKind::None ? kind_ : sniffed, asChars(data));
}

} // namespace ZolvyAccess
