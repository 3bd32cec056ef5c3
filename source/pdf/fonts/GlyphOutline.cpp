/*
 * Turns FreeType's glyph outlines into moves, lines and cubic curves in thousandths of the em, and
 * describes a face's metrics in the same unit. read() loads a glyph, has FreeType call back for
 * each segment, and charges the collected points to the budget. The callbacks reach the reader
 * through the user pointer and append to one list, which the next read() refills.
 */
#include "pdf/fonts/GlyphOutline.h"

#include "common/Exception.h"

#include FT_ADVANCES_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <new>

namespace ZolvyPdf {
namespace {

using ZCommon::Point;

// Without scaling FreeType gives plain font units and does not hint, so the results depend on no
// pixel size.
constexpr FT_Int32 kUnscaled = FT_LOAD_NO_SCALE | FT_LOAD_IGNORE_TRANSFORM;
// Two points within this range are at most 32000 apart, which a signed 16-bit number can hold.
constexpr double kMaxCoordinate = 16000;

double unitsPerEm(FT_Face face)
{
    // A face without outlines may state 0 here, and this is a divisor.
    return std::max<double>(face->units_per_EM, 1);
}

int rounded(double thousandths)
{
    return static_cast<int>(std::lround(std::clamp(thousandths, -kMaxCoordinate, kMaxCoordinate)));
}

} // namespace

OutlineReader::OutlineReader(FT_Face face, OutlineBudget& budget)
    : face_(face), budget_(budget), scale_(1000 / unitsPerEm(face))
{
}

FontProgram OutlineReader::describe(GlyphList glyphs, std::string name) const
{
    FontProgram program;
    program.name = std::move(name);
    program.xMin = rounded(scaled(face_->bbox.xMin));
    program.yMin = rounded(scaled(face_->bbox.yMin));
    program.xMax = rounded(scaled(face_->bbox.xMax));
    program.yMax = rounded(scaled(face_->bbox.yMax));
    program.ascent = rounded(scaled(face_->ascender));
    program.descent = rounded(scaled(face_->descender));
    for (const uint32_t glyph : glyphs)
        program.widths.push_back(rounded(1000 * advanceInEms(face_, glyph)));
    return program;
}

std::span<const OutlineStep> OutlineReader::read(uint32_t glyph)
{
    static constexpr FT_Outline_Funcs kSteps = {
        .move_to =
            [](const FT_Vector* to, void* self) {
                auto& reader = *static_cast<OutlineReader*>(self);
                return reader.add({OutlineStep::Move, {reader.scaled(to)}});
            },
        .line_to =
            [](const FT_Vector* to, void* self) {
                auto& reader = *static_cast<OutlineReader*>(self);
                return reader.add({OutlineStep::Line, {reader.scaled(to)}});
            },
        .conic_to =
            [](const FT_Vector* control, const FT_Vector* to, void* self) {
                auto& reader = *static_cast<OutlineReader*>(self);
                // The curve starts where the last step ended. FreeType opens each contour with a
                // move, so there is one.
                const Point start = reader.steps_.back().usedPoints().back();
                const Point middle = reader.scaled(control), end = reader.scaled(to);
                // A quadratic curve becomes the same cubic one when each control point lies two
                // thirds of the way from an end to the middle. With x from 0 over 300 to 600, they
                // are at 200 and 400.
                const auto pulled = [&](Point point) { return point + (middle - point) * (2.0 / 3); };
                return reader.add({OutlineStep::Curve, {pulled(start), pulled(end), end}});
            },
        .cubic_to =
            [](const FT_Vector* first, const FT_Vector* second, const FT_Vector* to, void* self) {
                auto& reader = *static_cast<OutlineReader*>(self);
                const std::array points{reader.scaled(first), reader.scaled(second), reader.scaled(to)};
                return reader.add({OutlineStep::Curve, points});
            },
    };

    steps_.clear();
    FT_Error error = FT_Load_Glyph(face_, glyph, kUnscaled);
    if (error == FT_Err_Ok && face_->glyph->format == FT_GLYPH_FORMAT_OUTLINE)
        error = FT_Outline_Decompose(&face_->glyph->outline, &kSteps, this);
    if (error == FT_Err_Out_Of_Memory)
        throw std::bad_alloc();
    // Drops the steps gathered before the failure, so that no half glyph is shown.
    if (error != FT_Err_Ok)
        steps_.clear();

    for (const OutlineStep& step : steps_) {
        // Compared before subtracting, so that the budget cannot wrap. A move, two lines and a
        // curve cost 1 + 1 + 1 + 3 = 6 points.
        if (step.usedPoints().size() > budget_.points)
            throw ZolvyAccess::ZAException(ERR_INTERNAL_OVERFLOW);
        budget_.points -= step.usedPoints().size();
    }
    return steps_;
}

double OutlineReader::scaled(FT_Pos units) const
{
    return std::clamp(static_cast<double>(units) * scale_, -kMaxCoordinate, kMaxCoordinate);
}

int OutlineReader::add(const OutlineStep& step) noexcept
{
    // An exception must not pass through FreeType's C code. The error code ends the decomposition,
    // and read() throws in its place.
    try {
        steps_.push_back(step);
        return FT_Err_Ok;
    } catch (const std::bad_alloc&) {
        return FT_Err_Out_Of_Memory;
    }
}

double advanceInEms(FT_Face face, uint32_t glyph)
{
    FT_Fixed units = 0;
    // For an unscaled glyph the advance is in font units, not in 16.16 fixed point.
    return FT_Get_Advance(face, glyph, kUnscaled, &units) == FT_Err_Ok ? static_cast<double>(units) / unitsPerEm(face)
                                                                       : 0;
}

} // namespace ZolvyPdf
