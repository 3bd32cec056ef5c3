/*
 * Reads the contours of a glyph through FreeType and maps them into the caller's space.
 * readGlyphOutline() loads the glyph into the face's slot and has FreeType walk it, calling back
 * into a Tracer that records steps. appendGlyphOutline() replays those steps into an Outline.
 */
#include "render/fonts/GlyphOutline.h"

#include FT_OUTLINE_H

#include <new>

namespace ZolvyAccess {
namespace {

struct Tracer {
    const Matrix& matrix;
    std::vector<OutlineStep> steps;

    Point map(const FT_Vector* point) const
    {
        return matrix.map({static_cast<double>(point->x), static_cast<double>(point->y)});
    }

    void move(Point to) { steps.push_back({OutlineStep::Move, {to}}); }
    void line(Point to) { steps.push_back({OutlineStep::Line, {to}}); }
    void cubic(Point first, Point second, Point to) { steps.push_back({OutlineStep::Curve, {first, second, to}}); }
    void conic(Point control, Point to)
    {
        // The cubic equal to a quadratic curve has its control points two thirds of the way from
        // each end to the single control. From (0, 0) by (3, 3) to (6, 0) they are (2, 2) and (4,
        // 2). The start is where the last step ended, so there must be one; FreeType begins each
        // contour with a move.
        const auto pulled = [&](Point end) { return end + (control - end) * (2.0 / 3); };
        cubic(pulled(steps.back().usedPoints().back()), pulled(to), to);
    }
};

/// A callback of FreeType's that passes its points on to `add`, and lets no exception through.
template <auto add, class... Points>
int forward(const Points*... points, void* user) noexcept
{
    Tracer& tracer = *static_cast<Tracer*>(user);
    try {
        (tracer.*add)(tracer.map(points)...);
        return FT_Err_Ok;
    } catch (const std::bad_alloc&) {
        // A result other than zero stops FreeType's walk, and readGlyphOutline() turns this one
        // back into an exception.
        return FT_Err_Out_Of_Memory;
    }
}

} // namespace

std::vector<OutlineStep> readGlyphOutline(FT_Face face, uint32_t glyph, const Matrix& fromFontUnits)
{
    // The shift and delta fields stay zero, so the points arrive in plain font units, as
    // loadGlyph() left them.
    static constexpr FT_Outline_Funcs kCallbacks{forward<&Tracer::move, FT_Vector>, forward<&Tracer::line, FT_Vector>,
                                                 forward<&Tracer::conic, FT_Vector, FT_Vector>,
                                                 forward<&Tracer::cubic, FT_Vector, FT_Vector, FT_Vector>};
    Tracer tracer{fromFontUnits};
    if (!loadGlyph(face, glyph) || face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
        return {};
    const FT_Error error = FT_Outline_Decompose(&face->glyph->outline, &kCallbacks, &tracer);
    if (error == FT_Err_Out_Of_Memory)
        throw std::bad_alloc();
    // Steps recorded before the failure are dropped, so a glyph comes out whole or not at all.
    if (error != FT_Err_Ok)
        return {};
    return std::move(tracer.steps);
}

void appendGlyphOutline(FontFace& font, uint32_t glyph, const Matrix& fontToUser, Outline& outline)
{
    for (const auto& [kind, points] : readGlyphOutline(font.freeTypeFace(), glyph, fontToUser)) {
        if (kind == OutlineStep::Move) {
            // The steps hold no closing one, so each Move closes the contour before it, and the
            // last is closed after the loop.
            outline.close();
            outline.moveTo(points[0]);
        } else if (kind == OutlineStep::Line) {
            outline.lineTo(points[0]);
        } else {
            outline.curveTo(points[0], points[1], points[2]);
        }
    }
    outline.close();
}

} // namespace ZolvyAccess
