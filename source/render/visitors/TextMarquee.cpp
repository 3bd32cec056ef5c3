#include "render/visitors/TextMarquee.h"

#include "render/fonts/GlyphRun.h"

namespace ZolvyAccess {

using ZCommon::Box;
using ZCommon::Point;

namespace {

/// The first glyph from `start` on whose origin is not left of `x`; the number of glyphs when there is none.
std::size_t firstGlyphFrom(const GlyphRun& run, std::size_t start, double x)
{
    while (start < run.glyphs.size() && run.glyphs[start].x < x)
        ++start;
    return start;
}

/// Where in the text the cluster begins that holds the glyph.
std::size_t textOffsetOf(const GlyphRun& run, std::size_t glyph)
{
    std::size_t offset = 0;
    std::size_t glyphsPassed = 0;
    for (const cairo_text_cluster_t& cluster : run.clusters) {
        glyphsPassed += static_cast<std::size_t>(cluster.num_glyphs);
        if (glyphsPassed > glyph)
            break;
        offset += static_cast<std::size_t>(cluster.num_bytes);
    }
    return offset;
}

} // namespace

bool narrowToMarquee(ZATextSelectionEntry& entry, const GlyphRun& run, const Box& rectangle)
{
    const std::optional<ZCommon::Matrix> toRun = entry.transform.inverted();
    if (!toRun)
        return false;
    const Point p = toRun->map({rectangle.left, rectangle.top});
    const Point q = toRun->map({rectangle.right, rectangle.bottom});
    const Box line = entry.box.ordered();
    if (!Box::spanning(p, q).overlaps(line))
        return false;

    // With both corners in the line, the selection runs from the left one to the right one.
    const auto [upper, lower] = p.y < q.y ? std::pair(p, q) : std::pair(q, p);
    const auto isInLine = [&](Point corner) { return line.top <= corner.y && corner.y < line.bottom; };

    std::size_t afterStart = 0;
    if (upper.y > line.top) {
        afterStart = firstGlyphFrom(run, 0, isInLine(lower) ? std::min(upper.x, lower.x) : upper.x);
        if (afterStart > 0)
            entry.firstChar = textOffsetOf(run, afterStart - 1);
    }
    if (lower.y <= line.bottom) {
        const double endX = isInLine(upper) ? std::max(upper.x, lower.x) : lower.x;
        if (const std::size_t afterEnd = firstGlyphFrom(run, afterStart + 1, endX); afterEnd < run.glyphs.size())
            entry.endChar = textOffsetOf(run, afterEnd - 1);
    }
    return true;
}

} // namespace ZolvyAccess
