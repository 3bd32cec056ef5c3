#include "render/fonts/GlyphOutline.h"

#include "common/ExportGuard.h"

#include FT_OUTLINE_H

namespace ZolvyAccess {
namespace {

struct Tracer {
    const Matrix& matrix;
    Outline& outline;

    Point map(const FT_Vector* point) const
    {
        return matrix.map({static_cast<double>(point->x), static_cast<double>(point->y)});
    }

    void startContour(Point start)
    {
        outline.close();
        outline.moveTo(start);
    }
};

/// A callback of FreeType's that passes its points on to `add`, and turns an exception into an error code.
template <auto add, class... Points>
int forward(const Points*... points, void* user) noexcept
{
    Tracer& tracer = *static_cast<Tracer*>(user);
    return ZCommon::errorOf([&] { add(tracer, tracer.map(points)...); });
}

void move(Tracer& tracer, Point to)
{
    tracer.startContour(to);
}

void line(Tracer& tracer, Point to)
{
    tracer.outline.lineTo(to);
}

void conic(Tracer& tracer, Point control, Point to)
{
    tracer.outline.quadraticTo(control, to);
}

void cubic(Tracer& tracer, Point first, Point second, Point to)
{
    tracer.outline.curveTo(first, second, to);
}

} // namespace

void appendGlyphOutline(FontFace& font, uint32_t glyph, const Matrix& fontToUser, Outline& outline)
{
    static constexpr FT_Outline_Funcs kCallbacks{forward<move, FT_Vector>, forward<line, FT_Vector>,
                                                 forward<conic, FT_Vector, FT_Vector>,
                                                 forward<cubic, FT_Vector, FT_Vector, FT_Vector>};
    const FT_Face face = font.freeTypeFace();
    if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_IGNORE_TRANSFORM) != 0 ||
        face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
        return;
    Tracer tracer{fontToUser, outline};
    if (FT_Outline_Decompose(&face->glyph->outline, &kCallbacks, &tracer) == ERR_OUT_OF_MEMORY)
        throw ZAException(ERR_OUT_OF_MEMORY);
    outline.close();
}

} // namespace ZolvyAccess
