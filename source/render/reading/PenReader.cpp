/*
 * Fills a caller's Pen from the stroke attributes of a path, turning dash lengths from multiples
 * of the stroke width into absolute lengths.
 */
#include "render/reading/PenReader.h"

namespace ZolvyAccess {
namespace {

constexpr size_t kMaxDashes = 1024;

// In the order of the markup's words. cairo has no triangular cap.
constexpr cairo_line_cap_t kCaps[] = {CAIRO_LINE_CAP_BUTT, CAIRO_LINE_CAP_ROUND, CAIRO_LINE_CAP_SQUARE,
                                      CAIRO_LINE_CAP_BUTT};
constexpr cairo_line_join_t kJoins[] = {CAIRO_LINE_JOIN_MITER, CAIRO_LINE_JOIN_BEVEL, CAIRO_LINE_JOIN_ROUND};

} // namespace

void readPen(const ZAXPath& path, Pen& pen)
{
    // NaN becomes 0 as well as a negative thickness, since max returns its first argument when the
    // comparison fails.
    pen.width = std::max(0.0, path.getStrokeThickness());
    pen.join = kJoins[static_cast<size_t>(path.getStrokeLineJoin())];
    pen.miterLimit = path.getStrokeMiterLimit();
    pen.cap = kCaps[static_cast<size_t>(path.getStrokeDashCap())];
    if (path.hasStrokeEndLineCap())
        pen.cap = kCaps[static_cast<size_t>(path.getStrokeEndLineCap())];

    // A reused pen would otherwise keep the dashes of its previous path.
    pen.dashes.clear();
    pen.dashOffset = 0;
    if (const AttributeText text = path.findStrokeDashArray()) {
        std::array<double, kMaxDashes> lengths;
        // A thickness of 2 turns the dashes 3 and 1 into 6 and 2.
        for (const double length : std::span(lengths).first(parseNumbers(*text, lengths)))
            pen.dashes.push_back(length * pen.width);
        pen.dashOffset = path.getStrokeDashOffset() * pen.width;
    }
}

} // namespace ZolvyAccess
