#pragma once

#include "render/painting/Brush.h"
#include "render/painting/ThinShapes.h"

namespace ZolvyAccess {

class FillShape final : public Shape {
public:
    FillShape(const Painter& painter, const Outline& outline);
    FillShape(const FillShape&) = delete; // it may fill an outline of its own
    FillShape& operator=(const FillShape&) = delete;

    void draw(Painter& painter, const Source& source) const override { painter.fill(*filled, source, area, isSmooth_); }

private:
    Outline widened_; ///< the outline with its thin figures widened, when that is what is filled
    bool isSmooth_ = false;
};

class StrokeShape final : public Shape {
public:
    /// The pen must have been fitted to the painter's matrix.
    StrokeShape(const Painter& painter, const Outline& outline, const Pen& pen);
    void draw(Painter& painter, const Source& source) const override;

private:
    const Outline& outline_;
    const Pen& pen_;
    std::optional<WidenedPen> widened_;
    bool isSmooth_ = false;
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
