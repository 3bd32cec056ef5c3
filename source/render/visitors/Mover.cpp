// Moving, aligning and removing objects. The first two end in a new offset for the object's RenderTransform.

#include "common/Numbers.h"
#include "render/fonts/GlyphLayout.h"
#include "render/visitors/Objects.h"
#include "render/visitors/RunText.h"
#include "render/visitors/TransformTracker.h"

#include <cmath>

namespace ZolvyAccess {

using ZCommon::formatFixed;
using ZCommon::Matrix;
using ZCommon::Point;

namespace {

/// Six decimals, and more for a scale so small that six would distort the object or make it vanish.
int decimalsFor(const Matrix& matrix)
{
    const double scale = std::min(std::hypot(matrix.xx, matrix.yx), std::hypot(matrix.xy, matrix.yy));
    int decimals = 6;
    for (double shown = scale; shown > 0 && shown < 0.01; shown *= 10)
        ++decimals;
    return decimals;
}

std::string linearPartText(const std::optional<Matrix>& transform)
{
    if (!transform)
        return "1,0,0,1,";
    std::string text;
    for (const double number : {transform->xx, transform->yx, transform->xy, transform->yy})
        text += formatFixed(number, decimalsFor(*transform)) + ",";
    return text;
}

/// Adds a distance, in the units of the object's parent, to its transform. Whichever way that was given, it becomes
/// a literal attribute: a resource may be shared, and an element must not have both forms.
void shiftObject(const ZAXBase& object, const std::optional<Matrix>& transform, Point distance)
{
    const Point offset = transform.value_or(Matrix{}).map({0, 0}) + distance;
    if (!std::isfinite(offset.x + offset.y))
        throw ZAException(ERR_GENERIC_ERROR);

    ZolvyXML::XmlNavigator element = object.getNavigator();
    element.setAttribute("RenderTransform",
                         linearPartText(transform) + formatFixed(offset.x) + "," + formatFixed(offset.y));
    for (ZolvyXML::XmlNavigator child : element.children()) {
        if (child.getCurrentNode().getLocalName().ends_with(".RenderTransform"))
            child.removeElement();
    }
}

/// The share of a change in width that moves the run.
double shareOf(Alignment alignment)
{
    return alignment == Alignment::Right ? 1 : alignment == Alignment::Centre ? 0.5 : 0;
}

} // namespace

void ZAFixedPagePart::moveObject(ObjectId id, Point distance)
{
    const ZAXBase object = requireObjectAt(*this, id);
    const Placement placement = findPlacement(*this, object);
    // Under a singular transform nothing shows, and any distance is as good as another.
    shiftObject(object, placement.own, placement.parent.inverted().value_or(Matrix{}).mapDistance(distance));
    selection_.moveObjectBox(id, distance);
}

void ZAFixedPagePart::alignObject(Alignment alignment, ObjectId id, std::string_view text)
{
    const ZAXBase object = requireObjectAt(*this, id);
    const Placement placement = findPlacement(*this, object);

    Point shift;
    if (object.is<ZAXGlyphs>()) {
        const ZAXGlyphs glyphs = ZAXGlyphs::fromBase(object);
        GlyphLayout layout;
        const double oldEnd = layout.layoutGlyphRun(*this, glyphs).box.right;
        writeRunText(glyphs, text);
        shift.x = (oldEnd - layout.layoutGlyphRun(*this, glyphs).box.right) * shareOf(alignment);
    }
    shiftObject(object, placement.own, placement.own.value_or(Matrix{}).mapDistance(shift));
    selection_.moveObjectBox(id, placement.toPage().mapDistance(shift));
}

void ZAFixedPagePart::removeObject(ObjectId id)
{
    selection_.setSelected(id, false);
    getCursorAt(static_cast<std::uint32_t>(id)).removeElement();
}

} // namespace ZolvyAccess
