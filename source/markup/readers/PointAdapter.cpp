#include "markup/readers/PointAdapter.h"

#include "markup/readers/Scanning.h"

namespace ZolvyAccess {

using namespace Scanning;

std::optional<ZCommon::Point> ZAXPointAdapter::nextPoint()
{
    const double x = takeNumber(rest_).value_or(0);
    if (!skipPast(rest_, ','))
        return std::nullopt;

    skipWhitespace(rest_);
    std::string_view afterY = rest_;
    const double y = takeNumber(afterY).value_or(0);

    // Only white space ends a point. Where none follows, y is read again as the next x: "1,2,3" is (1,2) (2,3).
    separatorsRemain_ = separatorsRemain_ && skipUntil(afterY, isBlank);
    if (separatorsRemain_)
        rest_ = afterY;
    return ZCommon::Point{x, y};
}

} // namespace ZolvyAccess
