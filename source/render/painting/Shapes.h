#pragma once

#include "render/painting/Brush.h"

namespace ZolvyAccess {

class FillShape final : public Shape {
public:
    FillShape(const Painter& painter, const Outline& outline);
    void draw(Painter& painter, const Source& source) const override
    {
        painter.fill(*filled, source, area, hasThinFigure_);
    }

private:
    bool hasThinFigure_ = false; ///< drawn smooth, as a thin stroke is
};

class StrokeShape final : public Shape {
public:
    /// The pen must have been fitted to the painter's matrix.
    StrokeShape(const Painter& painter, const Outline& outline, const Pen& pen);
    void draw(Painter& painter, const Source& source) const override
    {
        painter.stroke(outline_, pen_, source, area, isThin_);
    }

private:
    const Outline& outline_;
    const Pen& pen_;
    bool isThin_ = false; ///< drawn smooth, or whole pixels would show it only here and there
};

/// A finished group, which shows as far as the brush is opaque.
class MaskedShape final : public Shape {
public:
    MaskedShape(const Painter& painter, Source group) : group_(std::move(group)) { area = painter.visible(); }
    void draw(Painter& painter, const Source& source) const override;

private:
    Source group_;
};

} // namespace ZolvyAccess
