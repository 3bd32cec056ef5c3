#pragma once

#include <string>

namespace ZolvyAccess {

class ZAFixedPagePart;

/// Writes the page as an SVG document, measured in points, through a ZFileOutputStream; a failure of the file itself is
/// ERR_FILE_CANNOT_WRITE.
void exportPageToSVG(const std::string& path, ZAFixedPagePart& page);

} // namespace ZolvyAccess
