#pragma once

#include "common/Geometry.h"

#include <cairo.h>

// What drawing needs to know about boxes and matrices.

namespace ZolvyAccess {

using ZCommon::Box;
using ZCommon::Matrix;
using ZCommon::Point;

/// Also true of a box with an edge that is not a number.
constexpr bool isEmpty(const Box& box)
{
    return !(box.left < box.right && box.top < box.bottom);
}

constexpr double areaOf(const Box& box)
{
    return isEmpty(box) ? 0 : box.width() * box.height();
}

constexpr bool covers(const Box& outer, const Box& inner)
{
    return outer.left <= inner.left && outer.top <= inner.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

constexpr Box intersection(const Box& a, const Box& b)
{
    return {std::max(a.top, b.top), std::max(a.left, b.left), std::min(a.bottom, b.bottom), std::min(a.right, b.right)};
}

constexpr Box grown(const Box& box, double margin)
{
    return {box.top - margin, box.left - margin, box.bottom + margin, box.right + margin};
}

inline Box roundedOut(const Box& box)
{
    return {std::floor(box.top), std::floor(box.left), std::ceil(box.bottom), std::ceil(box.right)};
}

/// The whole pixels within the box.
inline Box roundedIn(const Box& box)
{
    return {std::ceil(box.top), std::ceil(box.left), std::floor(box.bottom), std::floor(box.right)};
}

/// Each edge to the nearest whole number, halves upward.
inline Box snapped(const Box& box)
{
    return {std::floor(box.top + 0.5), std::floor(box.left + 0.5), std::floor(box.bottom + 0.5),
            std::floor(box.right + 0.5)};
}

/// How far the box gets from the origin along either axis.
inline double reachOf(const Box& box)
{
    return std::max({std::abs(box.top), std::abs(box.left), std::abs(box.bottom), std::abs(box.right)});
}

/// The map that lays one box onto another.
constexpr Matrix mapping(const Box& from, const Box& to)
{
    return Matrix::translation(-from.left, -from.top)
        .then({to.width() / from.width(), 0, 0, to.height() / from.height(), to.left, to.top});
}

/// The most that the map stretches any length.
inline double largestScale(const Matrix& m)
{
    return (std::hypot(m.xx + m.yy, m.yx - m.xy) + std::hypot(m.xx - m.yy, m.yx + m.xy)) / 2;
}

/// How much the matrix shrinks a length in the direction it shrinks most.
inline double smallestScale(const Matrix& m)
{
    return std::abs(m.determinant()) / largestScale(m);
}

constexpr Matrix linearPart(const Matrix& m)
{
    return {m.xx, m.yx, m.xy, m.yy};
}

constexpr bool isUpright(const Matrix& m)
{
    return (m.xy == 0 && m.yx == 0) || (m.xx == 0 && m.yy == 0);
}

/// Whether cairo takes the map and its inverse. Any other would leave a context in error for good.
inline bool isDrawable(const Matrix& m)
{
    constexpr double kExtreme = 1e60;
    const double determinant = std::abs(m.determinant());
    const double size = std::abs(m.xx) + std::abs(m.yx) + std::abs(m.xy) + std::abs(m.yy);
    return size < kExtreme && std::abs(m.x0) + std::abs(m.y0) < kExtreme && determinant > 1 / (kExtreme * kExtreme) &&
           determinant > size * size * 1e-15;
}

constexpr cairo_matrix_t toCairo(const Matrix& m)
{
    return {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0};
}

} // namespace ZolvyAccess
