/*
 * Judges operation by operation whether a page can be written as PDF, and gathers the boxes of the
 * refused ones into a few areas. The constructor reaches all verdicts in a fixed order: judge()
 * first, then the areas from what it refused, and only then a second pass that drops what those
 * areas hide. Recordings used as sources are judged by the same rules, as supports() and
 * summaryOf() call each other. Results are cached by address, so recordings and images must stay
 * in place unchanged.
 */
#include "pdf/writer/fallback/Analysis.h"

#include "pdf/writer/PdfALimits.h"
#include "pdf/writer/patterns/Gradients.h"
#include "pdf/writer/patterns/ImageObjects.h"
#include "pdf/writer/patterns/Tiling.h"

namespace ZolvyPdf {
namespace {

/// Beyond this many, areas are joined: each costs a replay of the page.
constexpr std::size_t kMaxAreas = 32;
/// A function's array takes two numbers for each pair of stops, and the shading may add a stop at either end.
constexpr std::size_t kMaxPdfAStops = PdfALimits::kMaxArrayLength / 2 - 1;

double areaOf(const Box& box)
{
    return box.width() * box.height();
}

bool supportsGradient(const Source& source, const Box& frame)
{
    const Gradient& gradient = std::get<Gradient>(source.paint);
    if (!gradient.radial)
        return !source.repeats() || periodsOf(source, frame);
    // cairo and PDF agree only while one circle lies inside the other.
    const Point apart = gradient.end.center - gradient.start.center;
    // Centres 3 across and 4 down from each other are 5 apart: radii 2 and 8 differ by 6 and pass,
    // radii 2 and 6 differ by 4 and fail. A repeating radial gradient fails either way.
    return !source.repeats() && std::hypot(apart.x, apart.y) <= std::abs(gradient.end.radius - gradient.start.radius);
}

} // namespace

Analysis::Analysis(const Recording& page, bool pdfA) : pdfA_(pdfA)
{
    verdicts_ = judge(page);
    const auto boxOf = [&](std::size_t i) { return extents_.of(page.operations[i], page.bounds); };
    for (std::size_t i = 0; i < verdicts_.size(); ++i)
        if (verdicts_[i] == Verdict::Rasterize && !boxOf(i).isEmpty())
            addArea(boxOf(i).roundedOut());

    // What an image covers entirely need not be written as well.
    for (std::size_t i = 0; i < verdicts_.size() && !areas_.empty(); ++i) {
        // The box has to lie wholly inside a single area; one that two areas cover only between
        // them is still written.
        const auto covers = [box = boxOf(i)](const Box& area) { return area.intersectedWith(box) == box; };
        if (std::ranges::any_of(areas_, covers))
            verdicts_[i] = Verdict::Rasterize;
    }
}

std::vector<Analysis::Verdict> Analysis::judge(const Recording& recording)
{
    std::vector<Verdict> verdicts;
    verdicts.reserve(recording.operations.size());
    Box drawn;
    std::size_t patterns = 0;
    const Operation* unmeasured = recording.operations.data();
    for (const Operation& operation : recording.operations) {
        bool supported = supports(operation, recording.bounds);
        // Each use of a pattern is an entry of the resources dictionary.
        if (supported && pdfA_ && !solidColorOf(operation.source, recording.bounds))
            supported = ++patterns <= PdfALimits::kMaxDictionaryEntries;
        // To replace what lies beneath by a translucent source is to draw over it only where nothing lies there.
        if (supported && operation.op == CAIRO_OPERATOR_SOURCE && isTranslucent(operation.source)) {
            // Boxes are joined only when a translucent source needs them, and the pointer never
            // moves back, so the list is gone through once at most. Refused operations count as
            // drawn too.
            for (; unmeasured != &operation; ++unmeasured)
                drawn = around(drawn, extents_.of(*unmeasured, recording.bounds));
            supported = !drawn.overlaps(extents_.of(operation, recording.bounds));
        }
        verdicts.push_back(supported ? Verdict::Write : Verdict::Rasterize);
    }
    return verdicts;
}

Analysis::Summary Analysis::summaryOf(const Recording& recording)
{
    // The cache spares a group that is used repeatedly a second judgement, however deeply it is
    // nested.
    if (const auto known = summaries_.find(&recording); known != summaries_.end())
        return known->second;
    Summary summary;
    summary.supported = std::ranges::count(judge(recording), Verdict::Rasterize) == 0;
    summary.holdsText = std::ranges::any_of(recording.operations, [&](const Operation& operation) {
        const auto* inner = std::get_if<RecordingRef>(&operation.source.paint);
        return std::holds_alternative<Text>(operation.shape) || (inner && holdsText(**inner));
    });
    return summaries_[&recording] = summary;
}

bool Analysis::supports(const Operation& operation, const Box& frame)
{
    if (operation.op != CAIRO_OPERATOR_OVER && operation.op != CAIRO_OPERATOR_SOURCE)
        return false;
    const auto* mask = std::get_if<Mask>(&operation.shape);
    return supports(operation.source, frame) && (!mask || (!pdfA_ && supports(mask->mask, frame)));
}

bool Analysis::supports(const Source& source, const Box& frame)
{
    // The order matters: a source that paints nothing passes before PDF/A can refuse it for
    // translucency, and a solid colour passes before the tests on its kind.
    if (paintsNothing(source, frame))
        return true;
    if (pdfA_ && isTranslucent(source))
        return false;
    if (solidColorOf(source, frame))
        return true;
    if (const auto* gradient = std::get_if<Gradient>(&source.paint))
        return (!pdfA_ || gradient->stops.size() <= kMaxPdfAStops) && supportsGradient(source, frame);
    if (const auto* recording = std::get_if<RecordingRef>(&source.paint);
        recording && !summaryOf(**recording).supported)
        return false;
    return tileOf(source) && !tilesMicroscopically(source);
}

/// A recording answers for itself, operation by operation.
bool Analysis::isTranslucent(const Source& source)
{
    if (const auto* color = std::get_if<DrawingColor>(&source.paint))
        return !color->isOpaque();
    if (const auto* gradient = std::get_if<Gradient>(&source.paint))
        return !isOpaque(*gradient);
    const auto* image = std::get_if<ImageRef>(&source.paint);
    if (!image || (*image)->jpeg)
        return false;
    const auto [entry, isNew] = opaqueImages_.try_emplace(image->get());
    if (isNew)
        entry->second = isOpaque((*image)->pixels.get());
    return !entry->second;
}

// Each pass that goes on removes an area, so the loop ends; the joined box is tested anew because
// it may have grown into others. When the list is full and nothing overlaps, the area that would
// grow least is taken: one going from 100 to 150 is preferred to one going from 20 to 90.
void Analysis::addArea(Box area)
{
    for (;;) {
        auto other = std::ranges::find_if(areas_, [&](const Box& each) { return each.overlaps(area); });
        if (other == areas_.end() && areas_.size() < kMaxAreas)
            return areas_.push_back(area);
        if (other == areas_.end())
            other = std::ranges::min_element(
                areas_, {}, [&](const Box& each) { return areaOf(each.unitedWith(area)) - areaOf(each); });
        area = area.unitedWith(*other);
        areas_.erase(other);
    }
}

bool tilesMicroscopically(const Source& source)
{
    const std::optional<Box> tile = tileOf(source);
    const std::optional<Matrix> toDevice = source.matrix.inverted();
    if (!tile || !toDevice || !source.repeats())
        return false;
    // The columns of the matrix give the device lengths of a unit step along each side, so
    // rotation does not matter: a tile 4 wide at a scale of 0.01 repeats every 0.04.
    const double across = std::hypot(toDevice->xx, toDevice->yx) * tile->width();
    const double down = std::hypot(toDevice->xy, toDevice->yy) * tile->height();
    return std::min(across, down) < kShortestVisiblePeriod;
}

} // namespace ZolvyPdf
