#include "render/painting/Pen.h"

#include "render/geometry/DevicePath.h"
#include "render/geometry/Measures.h"

#include <numbers>
#include <numeric>

namespace ZolvyAccess {

double Pen::dashPeriod() const
{
    // An odd number of lengths serves as dashes the first time round and as gaps the second.
    return std::reduce(dashes.begin(), dashes.end()) * (dashes.size() % 2 == 0 ? 1 : 2);
}

bool Pen::drawsOnlyDots() const
{
    // An odd number of lengths serves as dashes the first time round and as gaps the second.
    const size_t step = dashes.size() % 2 == 0 ? 2 : 1;
    bool dotsOnly = cap != CAIRO_LINE_CAP_BUTT && !dashes.empty();
    for (size_t dash = 0; dotsOnly && dash < dashes.size(); dash += step)
        dotsOnly = dashes[dash] == 0;
    return dotsOnly;
}

double Pen::reach(const Matrix& toDevice) const
{
    const double corner = join == CAIRO_LINE_JOIN_MITER ? miterLimit : 1;
    return width / 2 * largestScale(toDevice) * std::max(corner, std::numbers::sqrt2);
}

double Pen::fitTo(const Matrix& toDevice, double finest)
{
    const double scale = largestScale(toDevice);
    width = std::min(width, kDeviceReach / 2 / scale);
    miterLimit = std::min(miterLimit >= 1 ? miterLimit : 1, 2 * kDeviceReach / std::max(1.0, width * scale));

    const double period = dashPeriod();
    if (!std::isnormal(period) || std::ranges::any_of(dashes, [](double length) { return length < 0; })) {
        dashes.clear();
        return 1;
    }
    if (period * scale >= finest) {
        // cairo would step through a large offset dash by dash.
        dashOffset = std::isfinite(dashOffset) ? std::fmod(dashOffset, period) : 0;
        return 1;
    }

    const double capLength = cap == CAIRO_LINE_CAP_BUTT ? 0 : width;
    double uncovered = 0;
    for (size_t gap = 1; gap < dashes.size() * (1 + dashes.size() % 2); gap += 2)
        uncovered += std::max(0.0, dashes[gap % dashes.size()] - capLength);
    dashes.clear();
    return 1 - uncovered / period;
}

void Pen::applyTo(cairo_t* context) const
{
    cairo_set_line_width(context, width);
    cairo_set_line_cap(context, cap);
    cairo_set_line_join(context, join);
    cairo_set_miter_limit(context, miterLimit);
    cairo_set_dash(context, dashes.data(), static_cast<int>(dashes.size()), dashOffset);
}

} // namespace ZolvyAccess
