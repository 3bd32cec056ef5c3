#pragma once

#include "package/Part.h"
#include "package/Visitor.h"

namespace ZolvyAccess {

/// A PNG, TIFF, JPEG or HD Photo image. Thumbnails are images like any other.
class ZAImagePart : public ZAPart {
public:
    ZAImagePart(ZAPackage& package, std::string_view name, PartType type = ZO_PART_IMAGE) : ZAPart(package, name, type)
    {
    }

    void accept(ZAVisitor& visitor) override { visitor.visitImage(*this); }
};

} // namespace ZolvyAccess
