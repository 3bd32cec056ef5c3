#pragma once

#include "package/Package.h"

#include <memory>
#include <string>

namespace ZolvyAccess {

/// A new package whose one page is the image at its own resolution. A file that cannot be read, or is in no known
/// format, is ERR_ACCESS_UNKNOWN_IMAGE_FORMAT.
std::unique_ptr<ZAPackage> createPackageFromImage(const std::string& path);

} // namespace ZolvyAccess
