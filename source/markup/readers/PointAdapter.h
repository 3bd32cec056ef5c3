#pragma once

#include "common/Geometry.h"

#include <optional>
#include <string_view>

namespace ZolvyAccess {

/// Reads a point, "x,y", or a list of them separated by white space. A number that does not parse reads as 0.
/// The text must outlive the reader.
class ZAXPointAdapter {
public:
    explicit ZAXPointAdapter(std::string_view text) : rest_(text) {}

    /// Nothing when no comma remains.
    std::optional<ZCommon::Point> nextPoint();

private:
    std::string_view rest_;
    bool separatorsRemain_ = true;
};

} // namespace ZolvyAccess
