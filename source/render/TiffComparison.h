#pragma once

#include <string>

namespace ZolvyAccess {

/// Whether two TIFF files hold the same pixels. Images of one size that differ leave a picture at `differencePath`,
/// the redder the more a pixel differs; equal ones leave no file there. Throws when a file cannot be read or decoded.
bool compareTiffFiles(const std::string& path, const std::string& referencePath, const std::string& differencePath);

} // namespace ZolvyAccess
