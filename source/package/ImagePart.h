#pragma once

#include "package/Part.h"
#include "package/Visitor.h"

namespace ZolvyAccess {

class ZAImageBase;

/// The numbers are public: ZOImage_getFormat returns them.
enum class ImageKind { None = 0, Png = 1, Tiff = 2, Jpeg = 3, HdPhoto = 4 };

/// The format that the first three bytes announce.
ImageKind sniffImageFormat(std::string_view data);
/// None also for a file that cannot be read.
ImageKind sniffImageFileFormat(const std::string& path);

/// A PNG, TIFF, JPEG or HD Photo image. Thumbnails are images like any other.
class ZAImagePart : public ZAPart {
public:
    ZAImagePart(ZAPackage& package, std::string_view name, PartType type = ZO_PART_IMAGE) : ZAPart(package, name, type)
    {
    }

    /// Goes by the name while the bytes lie unread in the package's source, else by the bytes. The first kind stays.
    ImageKind getImageKind();

    /// The format that the bytes announce, whatever the name says.
    ImageKind sniffData() const;

    /// Decodes on first use and keeps the result until it is released. Defined with the decoders.
    std::shared_ptr<const ZAImageBase> getImage();
    bool isDecoded() const { return image_ != nullptr; }
    void releaseImage() noexcept { image_.reset(); }

    /// Copies the stored bytes to the buffer's start, if they fit.
    bool copyData(std::span<std::uint8_t> buffer) const;

    void accept(ZAVisitor& visitor) override { visitor.visitImage(*this); }

private:
    std::shared_ptr<const ZAImageBase> image_;
    ImageKind kind_ = ImageKind::None;
};

} // namespace ZolvyAccess
