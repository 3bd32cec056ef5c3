/*
 * Supplies what a font built from outlines needs: metrics and widths from describe(), and the
 * steps of one glyph at a time from read(). Both scale font units to thousandths of the em and
 * clamp them to the same range. read() also charges each step's points to the budget that the
 * caller shares among fonts.
 */
#include "pdf/fonts/OutlineReader.h"

#include "common/Exception.h"

#include <algorithm>
#include <cmath>

namespace ZolvyPdf {
namespace {

using namespace ZolvyAccess;

double withinRange(double thousandths)
{
    constexpr double kMaxCoordinate = 16000;
    return std::clamp(thousandths, -kMaxCoordinate, kMaxCoordinate);
}

} // namespace

OutlineReader::OutlineReader(FT_Face face, FontBudget& budget)
    : face_(face), budget_(budget), scale_(1000 / unitsPerEmOf(face))
{
}

FontProgram OutlineReader::describe(GlyphList glyphs, std::string name) const
{
    // Clamped first, so that the rounded value fits an int. With 2048 units to the em, 1434 units
    // become 700.
    const auto thousandths = [&](auto units) {
        return static_cast<int>(std::lround(withinRange(static_cast<double>(units) * scale_)));
    };
    FontProgram program;
    program.name = std::move(name);
    program.xMin = thousandths(face_->bbox.xMin);
    program.yMin = thousandths(face_->bbox.yMin);
    program.xMax = thousandths(face_->bbox.xMax);
    program.yMax = thousandths(face_->bbox.yMax);
    program.ascent = thousandths(face_->ascender);
    program.descent = thousandths(face_->descender);
    for (const uint32_t glyph : glyphs)
        program.widths.push_back(thousandths(advanceOf(face_, glyph)));
    return program;
}

std::vector<OutlineStep> OutlineReader::read(uint32_t glyph)
{
    std::vector<OutlineStep> steps = readGlyphOutline(face_, glyph, Matrix::scaling(scale_, scale_));
    for (OutlineStep& step : steps) {
        // Checked before subtracting, as the unsigned budget would wrap below zero.
        if (step.usedPoints().size() > budget_.points)
            throw ZAException(ERR_INTERNAL_OVERFLOW);
        budget_.points -= step.usedPoints().size();
        for (Point& point : step.points)
            point = {withinRange(point.x), withinRange(point.y)};
    }
    return steps;
}

} // namespace ZolvyPdf
