#pragma once

#include "render/geometry/DevicePath.h"
#include "render/painting/Crossings.h"
#include "render/painting/Pen.h"
#include "render/painting/Source.h"
#include "render/painting/TargetTraits.h"
#include "render/painting/WorkBudget.h"

#include <functional>
#include <span>
#include <vector>

namespace ZolvyAccess {

struct GlyphRun;
struct WidenedPen;

/// A surface to draw on.
struct Device {
    cairo_surface_t* surface = nullptr;
    Box bounds;  ///< the surface's extent
    Matrix base; ///< from page units to those of the surface
    /// If set, hears of each box of the surface before paint goes there, and of the part of it, perhaps empty, where
    /// the paint hides whatever lies beneath.
    std::function<void(const Box& area, const Box& covered)> beforePainting;
    /// Hears that the paint has gone where it was to hide what lay beneath. Only with it is such a part ever told.
    std::function<void()> afterCovering;
};

/// Puts paint on one surface, and pays for it from the budget.
///
/// The transform and the extent of the clip are kept here and not in cairo, whose matrix stays the identity. So saving
/// and transforming cost next to nothing, a clip that hides nothing is never applied, and no number reaches cairo that
/// would put it into its lasting error state.
class Painter {
public:
    /// All three must outlive the painter.
    Painter(const Device& device, const TargetTraits& traits, WorkBudget& budget);

    cairo_t* context() const { return context_.get(); }
    const TargetTraits& traits() const { return traits_; }
    WorkBudget& budget() const { return budget_; }

    /// Throws if anything went wrong in cairo or with the surface.
    void checkStatus() const;

    // State

    void save();
    void restore();

    /// Runs the action and undoes the transforms and clips that it made.
    void saved(auto&& action)
    {
        save();
        action();
        restore();
    }

    /// From the current user space to the device.
    const Matrix& matrix() const { return state_.matrix; }
    /// The same without the base transform.
    const Matrix& pageMatrix() const { return state_.pageMatrix; }
    /// Returns false, and changes nothing, when the result would be singular or not finite.
    [[nodiscard]] bool transform(const Matrix& inner);

    /// The box around the clip, in device units.
    const Box& visible() const { return state_.visible; }
    /// The visible part of a box of the device, grown to whole pixels.
    Box visiblePart(const Box& box) const;

    /// Clips, unless the outline leaves all of `matters` (a box of the device) in view.
    void clip(const Outline& outline, const Box& matters);
    void clip(const Outline& outline) { clip(outline, visible()); }
    void clipToDeviceBox(const Box& box);

    /// Diverts drawing within `area` into a transparent group, until popGroup makes a source of it. Both may narrow
    /// the clip, so a save() goes before them.
    void pushGroup(const Box& area);
    Source popGroup();

    // Drawing. `area` is the visible part of the device that the operation may touch.

    void fill(const Outline& outline, const Source& source, const Box& area, bool smooth = false);
    /// The pen must have been fitted to the matrix. `widened`, if given, is drawn in place of the pen, which still sets
    /// the price: in view, the two draw the same dashes.
    void stroke(const Outline& outline, const Pen& pen, const Source& source, const Box& area, bool smooth = false,
                const WidenedPen* widened = nullptr);
    /// `glyphs` are those of the run, or some of them, placed on the device; `emToDevice` is their size and slant.
    void showGlyphs(const GlyphRun& run, std::span<const cairo_glyph_t> glyphs, const Matrix& emToDevice,
                    const Source& source, const Box& area);
    /// Paints everything within the clip.
    void paint(const Source& source, double alpha = 1);
    /// The same, by the alpha of a second source.
    void mask(const Source& source, const Source& mask);

    /// The box around a stroke, in page units.
    std::optional<Box> measureStroke(const Outline& outline, const Pen& pen);

private:
    /// Ends the drawing at the context's first error, after which cairo would ignore every call. Unlike checkStatus(),
    /// which the drawing ends with, it leaves the surface's own status alone.
    void stopOnError() const;

    struct State {
        Matrix matrix;
        Matrix pageMatrix;
        Box visible;
        double clipWork = 0; ///< cairo rasterises a clip that is no rectangle anew for every operation
        size_t clipEdgeCount = 0;
        bool savedInCairo = false; ///< since our own last save()
    };

    struct Group {
        double pixels;
        std::optional<Box> ink;
    };

    void applyClip();
    void payForCrossings(const Outline& outline, double penWidth, const Box& area, bool smooth);
    void payForSorting(const Outline& outline, const PathMeasures& path, double penWidth, const Box& area);
    void prepare(const Source& source, const Box& area, double pixels, double work, const Box& covered = {});
    /// The pixels on which filling the outline with the source leaves nothing of what was there.
    Box coveredBy(const Outline& outline, const Source& source) const;
    double penWork(const Pen& pen, const PathMeasures& path, const Matrix& toDevice) const;

    const Device& device_;
    ZolvyDrawing::ContextRef context_;
    const TargetTraits& traits_;
    WorkBudget& budget_;
    State state_;
    std::vector<State> savedStates_;
    std::vector<Group> groups_;
    std::vector<Edge> clipEdges_;
    std::vector<Edge> edges_;
};

/// Throws the error that a status of cairo stands for, if any.
void throwOnFailure(cairo_status_t status);

} // namespace ZolvyAccess
