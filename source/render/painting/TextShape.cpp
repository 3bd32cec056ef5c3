/*
 * Places a glyph run on the device, chooses between cairo's glyph drawing and filled outlines, and
 * charges the budget for either. place() comes first and leaves glyphs in device units or outlines
 * in user units, along with the area they can touch; draw() then follows usesOutlines_ to the
 * matching member. The object is reused from run to run, so glyphs and outlines are cleared before
 * they are filled again, while rendered_ carries over to tell which glyphs were already charged.
 */
#include "render/painting/TextShape.h"

#include "render/fonts/FontFace.h"
#include "render/fonts/GlyphOutline.h"
#include "render/painting/ThinShapes.h"

#include <bit>

namespace ZolvyAccess {
namespace {

// cairo renders each glyph whole and keeps the picture, so larger ones, in device units, are filled as paths.
constexpr double kLargestCachedGlyph = 200;
constexpr double kLargestScalableGlyph = 2000;
/// Smaller ems leave no trace, and FreeType cannot scale to them.
constexpr double kSmallestEm = 1.0 / 256;

constexpr double kGlyphWork = 150;
constexpr double kRecordedGlyphWork = 500;
constexpr double kWrittenGlyphWork = 3000;
constexpr double kGlyphRenderingWork = 20000;
constexpr double kGlyphWritingWork = 60000;
constexpr double kGlyphPointWork = 200;

/// Of reading a glyph once more. Its measured time counts only where that is far beyond anything that chance explains.
double outlineWork(const FontFace::GlyphMetrics& glyph)
{
    // Only the excess counts: a glyph of 40 points with a measured work of 80,000 costs 8,000 +
    // 30,000.
    constexpr double kSuspiciousWork = 50'000;
    return glyph.points * kGlyphPointWork + std::max(0.0, glyph.work - kSuspiciousWork);
}

/// A sideways run is moved by the measures of its first glyph.
Point sidewaysShift(const GlyphRun& run)
{
    // Needs a run with at least one glyph; place() has returned by now for an empty one.
    const FontFace::GlyphMetrics first = run.font->metrics(static_cast<uint32_t>(run.glyphs.front().index));
    return Point{first.width / 2, first.bearingY} * (run.emSize / run.font->unitsPerEm());
}

} // namespace

Matrix slantOf(const GlyphRun& run)
{
    if (!run.italic)
        return {};
    constexpr double kSine = 0.34202014333; // of 20 degrees
    constexpr double kCosine = 0.93969262079;
    // At y = originY this maps a point to itself. A point 10 units above the baseline moves 3.42
    // to the right and ends up 9.40 above it, so an upright stem is turned and keeps its length.
    return {1, 0, -kSine, kCosine, kSine * run.originY, (1 - kCosine) * run.originY};
}

void TextShape::place(const Painter& painter, const GlyphRun& run)
{
    const TargetTraits& traits = painter.traits();
    const Matrix& toDevice = painter.matrix();
    const Matrix slant = slantOf(run);
    const Matrix emToUser =
        (run.sideways ? Matrix{0, -run.emSize, run.emSize, 0} : Matrix::scaling(run.emSize, run.emSize))
            .then(linearPart(slant));
    // Font units have y pointing up and user space has it pointing down, hence the negative scale.
    const Matrix fontToUser = Matrix::scaling(1 / run.font->unitsPerEm(), -1 / run.font->unitsPerEm()).then(emToUser);
    const Matrix linear = linearPart(toDevice);
    run_ = &run;
    area = {};
    isBold_ = run.bold && !traits.boldSimulationKeepsText;
    // Size and slant only; the translation goes into the glyph origins instead.
    emToDevice_ = emToUser.then(linear);
    if (run.glyphs.empty() || !(run.emSize > 0) || !isDrawable(emToDevice_) || largestScale(emToDevice_) < kSmallestEm)
        return;

    const Point shift = run.sideways ? sidewaysShift(run) : Point{};
    const Matrix originToUser = Matrix::translation(shift.x, shift.y).then(slant);
    Box ink;
    for (const cairo_glyph_t& glyph : run.glyphs)
        ink = ink.unitedWith(run.font->metrics(static_cast<uint32_t>(glyph.index)).box);
    ink = fontToUser.then(linear).mapBox(ink);

    // The em counts as well as the ink, so a font with small or empty boxes is still judged by its
    // size. An em squashed almost flat in one direction also goes to outlines, as FreeType could
    // not scale to it.
    const double size = std::max(reachOf(ink), largestScale(emToDevice_));
    usesOutlines_ = isBold_ || size > (traits.raster ? kLargestCachedGlyph : kLargestScalableGlyph) ||
                    smallestScale(emToDevice_) < kSmallestEm;
    if (usesOutlines_)
        return traceOutlines(painter, fontToUser, originToUser);

    // Scalable outputs keep even the text that does not show, for searching.
    const Box range = traits.raster ? grown(painter.visible(), size + 1) : kDeviceRange;
    std::optional<Box> origins;
    glyphs_.clear();
    for (const cairo_glyph_t& glyph : run.glyphs) {
        const Point origin = toDevice.map(originToUser.map({glyph.x, glyph.y}));
        if (!range.encloses(origin))
            continue;
        glyphs_.push_back({glyph.index, origin.x, origin.y});
        const Box here = Box::spanning(origin, origin);
        origins = here.unitedWith(origins.value_or(here));
    }
    if (!origins)
        return;
    // The joint ink box of the run's glyphs is laid at the outermost origins, so the result may be
    // larger than the real ink but needs no box for each glyph.
    const Box reached{origins->top + ink.top, origins->left + ink.left, origins->bottom + ink.bottom,
                      origins->right + ink.right};
    area = painter.visiblePart(grown(reached, 2));
    payForGlyphs(painter, areaOf(ink));
}

void TextShape::traceOutlines(const Painter& painter, const Matrix& fontToUser, const Matrix& originToUser)
{
    outlines_.clear();
    // With the even-odd rule, overlapping contours would cut holes into each other.
    outlines_.isNonZero = true;
    for (const cairo_glyph_t& glyph : run_->glyphs) {
        const auto index = static_cast<uint32_t>(glyph.index);
        const Point origin = originToUser.map({glyph.x, glyph.y});
        const Matrix place = fontToUser.then(Matrix::translation(origin.x, origin.y));
        const FontFace::GlyphMetrics& metrics = run_->font->metrics(index);
        if (!grown(place.then(painter.matrix()).mapBox(metrics.box), largestScale(emToDevice_))
                 .overlaps(painter.visible()))
            continue;
        // Paid for each occurrence, since a repeated glyph is appended again: 40 points cost 2,000
        // + 8,000, plus any excess of measured work.
        painter.budget().spend(kGlyphRenderingWork / 10 + outlineWork(metrics));
        appendGlyphOutline(*run_->font, index, place, outlines_);
    }

    // An em of 12 gives a pen of 0.12, which thickens each edge by 0.06. Without bold the width is
    // 0, and so is the reach added to the bounds below.
    boldPen_.width = isBold_ ? run_->emSize / 100 : 0;
    // fitTo() can only lower the limit from 1 upwards, so a value reduced for an earlier run would
    // otherwise stick.
    boldPen_.miterLimit = Pen().miterLimit;
    boldPen_.fitTo(painter.matrix(), 0);
    if (const std::optional<Box> bounds = outlines_.bounds(painter.matrix(), Outline::Figures::All))
        area = painter.visiblePart(grown(*bounds, boldPen_.reach(painter.matrix())));
}

void TextShape::payForGlyphs(const Painter& painter, double pixelsPerGlyph)
{
    const auto count = static_cast<double>(glyphs_.size());
    if (!painter.traits().raster && !painter.traits().outlinesGlyphs)
        return painter.budget().spend(count * kRecordedGlyphWork);

    constexpr uint64_t kMixer = 0x9E3779B97F4A7C15;
    // The key combines the font's measures with the exact bits of the size and slant. Positions
    // stay out of it, so a glyph repeated elsewhere on the page counts as the same one.
    auto font =
        static_cast<uint64_t>(run_->font->unitsPerEm()) + static_cast<uint64_t>(run_->font->freeTypeFace()->num_glyphs);
    for (const double entry : {emToDevice_.xx, emToDevice_.yx, emToDevice_.xy, emToDevice_.yy})
        font = std::rotl((font ^ std::bit_cast<uint64_t>(entry)) * kMixer, 29);

    // Every use has a base price; the loop adds the price of rendering or writing a glyph for the
    // first time.
    double work = count * (painter.traits().raster ? kGlyphWork + pixelsPerGlyph : kWrittenGlyphWork);
    for (const cairo_glyph_t& glyph : glyphs_) {
        const auto tag = static_cast<uint32_t>((font + glyph.index) * kMixer >> 32);
        // Each slot remembers the last tag put there, and a different tag replaces it and is
        // charged. Five uses of one new glyph in a row thus pay five base prices and one
        // rendering; a glyph pushed out of its slot pays again.
        if (std::exchange(rendered_[tag % rendered_.size()], tag) != tag)
            work += (painter.traits().raster ? kGlyphRenderingWork : kGlyphWritingWork) + 4 * pixelsPerGlyph +
                    outlineWork(run_->font->metrics(static_cast<uint32_t>(glyph.index)));
    }
    painter.budget().spend(work);
}

void TextShape::draw(Painter& painter, const Source& source) const
{
    if (!usesOutlines_)
        return painter.showGlyphs(*run_, glyphs_, emToDevice_, source, area);
    // Outlines that stand in for text are as smooth as the text that cairo renders. Bold ones are shapes, and as sharp
    // as other shapes where a device pixel is an output pixel.
    const bool smooth = !isBold_ || !widensThinShapes(painter.traits());
    painter.fill(outlines_, source, area, smooth);
    // The pen straddles the edge, so its inner half lands on paint that the fill has just laid;
    // overlapsItself() reports this.
    if (isBold_)
        painter.stroke(outlines_, boldPen_, source, area, smooth);
}

} // namespace ZolvyAccess
