/*
 * Answers a host's questions about an image part. File name, stored size, bytes and kind come from
 * the part itself, while dimensions, resolution, colour type and bit depth are read through
 * decodedProperty from the image that the part's getImage returns. Thumbnails are handled as
 * ZAImagePart too, so their two exports work like the image ones.
 */
#include "api/Guard.h"
#include "api/Records.h"
#include "package/ImagePart.h"
#include "render/images/Image.h"

using namespace ZCommon;
using namespace ZolvyAccess;
using namespace ZolvyObjects;

namespace {

template <class Property>
auto decodedProperty(ZOHandle* image, Property (ZAImageBase::*get)() const)
{
    // The outer parentheses are needed, because the call would otherwise bind to get before the
    // member pointer is applied to the image.
    return guarded<ZAImagePart>(image, [&](auto& part) { return (*part.getImage().*get)(); });
}

} // namespace

void ZOImage_getFileName(ZOHandle* image, ZOString* name)
{
    guarded<ZAImagePart>(image, [&](auto& part) { assignTo(name, part.getFileName()); });
}

int ZOImage_getImageSize(ZOHandle* image)
{
    return guarded<ZAImagePart>(image, [](auto& part) { return static_cast<int>(part.getStoredSize()); });
}

int ZOImage_getImageData(ZOHandle* image, void* buffer, int capacity)
{
    // A null buffer or a capacity of zero or less becomes an empty span, which gives copyData no
    // room to write into.
    return guarded<ZAImagePart>(image, [&](auto& part) { return part.copyData(bufferOf(buffer, capacity)); });
}

int ZOImage_writeImageToFile(ZOHandle* image, const char* path)
{
    return guarded<ZAImagePart>(image, [&](auto& part) {
        part.writeDataToFile(std::string(viewOf(path)));
        // Reached only when writeDataToFile did not throw, so 1 tells the host that the write went
        // through.
        return 1;
    });
}

int ZOImage_getFormat(ZOHandle* image)
{
    return guarded<ZAImagePart>(image, [](auto& part) { return static_cast<int>(part.getImageKind()); });
}

int ZOImage_getWidthInPixels(ZOHandle* image)
{
    return decodedProperty(image, &ZAImageBase::getWidth);
}

int ZOImage_getHeightInPixels(ZOHandle* image)
{
    return decodedProperty(image, &ZAImageBase::getHeight);
}

double ZOImage_getXResolution(ZOHandle* image)
{
    return decodedProperty(image, &ZAImageBase::getXResolution);
}

double ZOImage_getYResolution(ZOHandle* image)
{
    return decodedProperty(image, &ZAImageBase::getYResolution);
}

int ZOImage_getColorType(ZOHandle* image)
{
    return static_cast<int>(decodedProperty(image, &ZAImageBase::getColorType));
}

int ZOImage_getBitDepth(ZOHandle* image)
{
    return decodedProperty(image, &ZAImageBase::getBitDepth);
}

int ZOThumbnail_getImageSize(ZOHandle* thumbnail)
{
    return guarded<ZAImagePart>(thumbnail, [](auto& part) { return static_cast<int>(part.getStoredSize()); });
}

int ZOThumbnail_getImageData(ZOHandle* thumbnail, void* buffer, int capacity)
{
    return guarded<ZAImagePart>(thumbnail, [&](auto& part) { return part.copyData(bufferOf(buffer, capacity)); });
}
