#pragma once

#include "render/images/Image.h"

#include <string_view>

namespace ZolvyAccess {

/// Damaged data is ERR_ACCESS_IMAGE_HDPHOTO_ERROR minus the codec's negative result. The codec crashes and hangs on
/// such data too, so it runs in a child process, whose death counts as the codec's general failure, -1.
class ZAImageHDPhoto : public ZAImageBase {
public:
    explicit ZAImageHDPhoto(std::string_view data);
};

} // namespace ZolvyAccess
