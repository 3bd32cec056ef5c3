#pragma once

#include <algorithm>
#include <cmath>
#include <optional>

namespace ZCommon {

struct Point {
    double x = 0;
    double y = 0;

    friend constexpr Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Point operator*(Point point, double factor) { return {point.x * factor, point.y * factor}; }
    friend constexpr bool operator==(Point, Point) = default;
};

/// An upright rectangle. The vertical edges come first, as everywhere in the interface; y grows downward.
struct Box {
    double top = 0;
    double left = 0;
    double bottom = 0;
    double right = 0;

    /// The box between two opposite corners, given in any order.
    static constexpr Box spanning(Point a, Point b)
    {
        return {std::min(a.y, b.y), std::min(a.x, b.x), std::max(a.y, b.y), std::max(a.x, b.x)};
    }

    constexpr double width() const { return right - left; }
    constexpr double height() const { return bottom - top; }
    constexpr Box ordered() const { return spanning({left, top}, {right, bottom}); }
    constexpr Box movedBy(Point by) const { return {top + by.y, left + by.x, bottom + by.y, right + by.x}; }

    constexpr Box unitedWith(const Box& other) const
    {
        return {std::min(top, other.top), std::min(left, other.left), std::max(bottom, other.bottom),
                std::max(right, other.right)};
    }

    /// Empty when the two do not overlap.
    constexpr Box intersectedWith(const Box& other) const
    {
        return {std::max(top, other.top), std::max(left, other.left), std::min(bottom, other.bottom),
                std::min(right, other.right)};
    }

    constexpr bool isEmpty() const { return !(left < right && top < bottom); }
    constexpr Box grownBy(double margin) const
    {
        return {top - margin, left - margin, bottom + margin, right + margin};
    }
    Box roundedOut() const { return {std::floor(top), std::floor(left), std::ceil(bottom), std::ceil(right)}; }

    // The three tests are strict: touching an edge is not enough.
    constexpr bool encloses(Point point) const
    {
        return left < point.x && point.x < right && top < point.y && point.y < bottom;
    }
    constexpr bool encloses(const Box& inner) const
    {
        return left < inner.left && inner.right < right && top < inner.top && inner.bottom < bottom;
    }
    constexpr bool overlaps(const Box& other) const
    {
        return std::max(top, other.top) < std::min(bottom, other.bottom) &&
               std::max(left, other.left) < std::min(right, other.right);
    }

    friend constexpr bool operator==(const Box&, const Box&) = default;
};

/// An affine map, x' = xx x + xy y + x0 and y' = yx x + yy y + y0, its fields in the order of the markup's six numbers.
struct Matrix {
    double xx = 1;
    double yx = 0;
    double xy = 0;
    double yy = 1;
    double x0 = 0;
    double y0 = 0;

    static constexpr Matrix translation(double dx, double dy) { return {1, 0, 0, 1, dx, dy}; }
    static constexpr Matrix scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }

    constexpr Point mapDistance(Point d) const { return {xx * d.x + xy * d.y, yx * d.x + yy * d.y}; }
    constexpr Point map(Point point) const { return mapDistance(point) + Point{x0, y0}; }

    /// The smallest upright box around the mapped corners.
    constexpr Box mapBox(const Box& box) const
    {
        return Box::spanning(map({box.left, box.top}), map({box.right, box.bottom}))
            .unitedWith(Box::spanning(map({box.right, box.top}), map({box.left, box.bottom})));
    }

    /// This map first, then the other: an element's own transform `.then()` that of its parent.
    constexpr Matrix then(const Matrix& outer) const
    {
        const Point xAxis = outer.mapDistance({xx, yx});
        const Point yAxis = outer.mapDistance({xy, yy});
        const Point origin = outer.map({x0, y0});
        return {xAxis.x, xAxis.y, yAxis.x, yAxis.y, origin.x, origin.y};
    }

    constexpr double determinant() const { return xx * yy - yx * xy; }

    bool isFinite() const { return std::isfinite(xx + yx + xy + yy + x0 + y0); }

    /// Nothing when the map is singular, or too extreme for its inverse to be held.
    std::optional<Matrix> inverted() const
    {
        const double d = determinant();
        if (!std::isnormal(d))
            return std::nullopt;
        const Matrix inverse{yy / d, -yx / d, -xy / d, xx / d, (xy * y0 - yy * x0) / d, (yx * x0 - xx * y0) / d};
        return inverse.isFinite() ? std::optional(inverse) : std::nullopt;
    }

    friend constexpr bool operator==(const Matrix&, const Matrix&) = default;
};

} // namespace ZCommon
