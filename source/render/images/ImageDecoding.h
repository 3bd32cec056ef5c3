#pragma once

#include "package/ImagePart.h"
#include "render/images/Image.h"

#include <string_view>

namespace ZolvyAccess {

/// Decodes with the class for that kind; ERR_ACCESS_UNKNOWN_IMAGE_FORMAT for none.
std::shared_ptr<const ZAImageBase> decodeImage(ImageKind kind, std::string_view data);

/// Stored bytes as the decoders take them.
inline std::string_view asChars(std::span<const uint8_t> bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

} // namespace ZolvyAccess
