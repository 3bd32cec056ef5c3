/*
 * Tells an image's format from its first three bytes or from its name, and copies or releases its
 * data. The name decides unless the part owns its bytes, so asking for the kind reads nothing from
 * the package's source. A recognised kind is then kept in the part.
 */
#include "package/ImagePart.h"

#include "common/Files.h"
#include "common/Text.h"
#include "package/Package.h"

#include <algorithm>

namespace ZolvyAccess {
namespace {

constexpr std::size_t kSignatureSize = 3;

struct KindByText {
    std::string_view text;
    ImageKind kind;
};

ImageKind kindOfName(std::string_view name)
{
    constexpr KindByText kExtensions[] = {{".png", ImageKind::Png},   {".jpg", ImageKind::Jpeg},
                                          {".jpeg", ImageKind::Jpeg}, {".tif", ImageKind::Tiff},
                                          {".tiff", ImageKind::Tiff}, {".wdp", ImageKind::HdPhoto}};
    for (const auto& [extension, kind] : kExtensions)
        if (ZCommon::endsWithIgnoreCase(name, extension))
            return kind;
    return ImageKind::None;
}

} // namespace

ImageKind sniffImageFormat(std::string_view data)
{
    // The order matters: the HD Photo signature starts with the same II as one of the TIFF
    // signatures. Were II tried first, the bytes 49 49 BC would count as TIFF.
    constexpr KindByText kSignatures[] = {{"II\xBC", ImageKind::HdPhoto},
                                          {"II", ImageKind::Tiff},
                                          {"MM", ImageKind::Tiff},
                                          {"\xFF\xD8", ImageKind::Jpeg},
                                          {"\x89PN", ImageKind::Png}};
    for (const auto& [signature, kind] : kSignatures)
        if (data.size() >= kSignatureSize && data.starts_with(signature))
            return kind;
    return ImageKind::None;
}

ImageKind sniffImageFileFormat(const std::string& path)
{
    return sniffImageFormat(ZCommon::readFileHead(path, kSignatureSize));
}

ImageKind ZAImagePart::getImageKind()
{
    // None also stands for not yet known, so an unrecognised image is examined again at each call.
    if (kind_ == ImageKind::None)
        kind_ = state_ == DataSourceState::Owned ? sniffData() : kindOfName(getName());
    return kind_;
}

ImageKind ZAImagePart::sniffData() const
{
    std::uint8_t head[kSignatureSize];
    // For a part shorter than three bytes the span shrinks with it, so the unset rest of the array
    // is not looked at.
    const std::size_t size = std::min(kSignatureSize, getStoredSize());
    readData(std::span(head, size));
    return sniffImageFormat({reinterpret_cast<const char*>(head), size});
}

bool ZAImagePart::copyData(std::span<std::uint8_t> buffer) const
{
    const std::size_t size = getStoredSize();
    if (buffer.size() < size)
        return false;
    readData(buffer.first(size));
    return true;
}

void ZAPackage::releaseImageMemory() noexcept
{
    // Drops just the parts' own references; an image that a caller still holds through its
    // shared_ptr lives on.
    for (const PartId id : getPartIdsOfType(ZO_PART_IMAGE))
        static_cast<ZAImagePart&>(getPartById(id)).releaseImage();
}

} // namespace ZolvyAccess
