#pragma once

#include "render/images/Image.h"

#include <string_view>

namespace ZolvyAccess {

/// The file's first page. Damaged data, and JBIG compression, is ERR_ACCESS_IMAGE_TIFF_ERROR.
class ZAImageTIFF : public ZAImageBase {
public:
    explicit ZAImageTIFF(std::string_view data);
};

} // namespace ZolvyAccess
