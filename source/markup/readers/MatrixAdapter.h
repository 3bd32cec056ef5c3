#pragma once

#include "common/Geometry.h"

#include <string_view>

namespace ZolvyAccess {

/// The matrix of a text "m11,m12,m21,m22,offsetX,offsetY". Missing fields repeat the last one; reading never fails.
struct ZAXMatrixAdapter : ZCommon::Matrix {
    explicit ZAXMatrixAdapter(std::string_view text);
};

} // namespace ZolvyAccess
