/*
 * Writes text as glyph strings inside BT and ET. show sets the text matrix and passes glyphs to
 * showGlyph, directly or through showCluster; they wait in held_ until writeHeldGlyphs puts them
 * out as one Tj or TJ. Positions are in ems from the current origin, and penX_ is where the
 * reader's pen stands before the held glyphs. So these must be written before the font, matrix or
 * origin changes, and end must be called before path operators follow.
 */
#include "pdf/writer/content/TextOperators.h"

#include "common/Numbers.h"
#include "pdf/fonts/Standard14.h"
#include "pdf/writer/Switches.h"
#include "pdf/writer/TextStrings.h"

namespace ZolvyPdf {
namespace {

constexpr std::size_t kMaxHeldGlyphs = 200;
/// In ems, as are the next two.
constexpr double kPositionTolerance = 0.001;
constexpr double kLongStringTolerance = 1;
constexpr double kLongestString = 10;

/// The document is lost to its maker, who starts again; the face will then be embedded.
void reportUnencodable(const FontFaceMark& mark)
{
    pdfBase14ErrorFlag = true;
    // The table may have been exchanged for a shorter one since the face was marked.
    for (int row = 0; pdfBase14Table && pdfBase14Table[row].kind != BASE14_END; ++row)
        if (row == mark.row)
            pdfBase14Table[row].enabled = 0;
}

} // namespace

// The text must have a glyph, since setTextMatrix reads the first. A new matrix without an inverse
// shows nothing.
void TextOperators::show(const Text& text)
{
    if (!setTextMatrix(text))
        return;
    SubsetFont& font = fonts_.fontFor(text.face.get());
    if (text.clusters.empty())
        for (const cairo_glyph_t& glyph : text.glyphs)
            showGlyph(font, font.map(glyph.index, {}), glyph);

    std::string_view utf8 = text.utf8;
    std::span<const cairo_glyph_t> glyphs = text.glyphs;
    // Clusters follow the text, so with `backward` the glyphs are used from the end: of three
    // glyphs, clusters of 1 and 2 take the third, then the first two.
    for (const cairo_text_cluster_t& cluster : text.clusters) {
        const auto count = static_cast<std::size_t>(cluster.num_glyphs);
        showCluster(font, utf8.substr(0, cluster.num_bytes), text.backward ? glyphs.last(count) : glyphs.first(count),
                    text.backward);
        utf8.remove_prefix(cluster.num_bytes);
        glyphs = text.backward ? glyphs.first(glyphs.size() - count) : glyphs.subspan(count);
    }
}

void TextOperators::end()
{
    if (!inTextObject_)
        return;
    // font_ is still needed here; it is cleared afterwards so that the next text object selects
    // its font again, whatever a "Q" has restored.
    writeHeldGlyphs();
    out_ += "ET\n";
    inTextObject_ = false;
    font_ = nullptr;
}

bool TextOperators::setTextMatrix(const Text& text)
{
    // Both glyph space and PDF space have their y upward.
    const Matrix wanted{text.scale.xx, -text.scale.yx, -text.scale.xy, text.scale.yy};
    // The position is not compared: showGlyph reaches the new place by moving the origin or by an
    // adjustment.
    if (inTextObject_ && wanted == textMatrix_)
        return true;
    const Point origin = toPdf_.map({text.glyphs.front().x, text.glyphs.front().y});
    const Matrix placed = wanted.then(Matrix::translation(origin.x, origin.y));
    const std::optional<Matrix> inverse = placed.inverted();
    if (!inverse)
        return false;

    if (!std::exchange(inTextObject_, true))
        out_ += "BT\n";
    writeHeldGlyphs();
    appendFormat(out_, "%f %f %f %f %f %f Tm\n", placed.xx, placed.yx, placed.xy, placed.yy, placed.x0, placed.y0);
    textMatrix_ = wanted;
    toText_ = toPdf_.then(*inverse);
    penX_ = 0;
    return true;
}

void TextOperators::moveOrigin(Point by)
{
    writeHeldGlyphs();
    for (const double distance : {by.x, by.y}) {
        appendReal(out_, std::abs(distance) < 1e-6 ? 0 : distance);
        out_ += ' ';
    }
    out_ += "Td\n";
    // Td counts from the last origin, so toText_ shifts by the same amount: after a move by 12, a
    // glyph at 12 lies at 0.
    toText_.x0 -= by.x;
    toText_.y0 -= by.y;
    penX_ = 0;
}

// A single glyph whose text is mapped in the subset needs nothing more. Otherwise the text goes
// into an ActualText span, and held glyphs are written before it opens and before it closes, so
// that it covers this cluster alone.
void TextOperators::showCluster(SubsetFont& font, std::string_view utf8, std::span<const cairo_glyph_t> glyphs,
                                bool backward)
{
    if (glyphs.size() == 1 && !utf8.empty())
        if (const SubsetGlyph mapped = font.map(glyphs[0].index, utf8); mapped.textIsMapped)
            return showGlyph(font, mapped, glyphs[0]);

    writeHeldGlyphs();
    appendFormat(out_, "/Span << /ActualText %s >> BDC\n", unicodeString(utf8));
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const cairo_glyph_t& glyph = glyphs[backward ? glyphs.size() - 1 - i : i];
        showGlyph(font, font.map(glyph.index, {}), glyph);
    }
    writeHeldGlyphs();
    out_ += "EMC\n";
}

void TextOperators::showGlyph(const SubsetFont& font, const SubsetGlyph& mapped, const cairo_glyph_t& glyph)
{
    Point at = toText_.map({glyph.x, glyph.y});
    // A glyph that no page can show must not drag the origin of those after it along.
    if (!(std::abs(at.x) + std::abs(at.y) < INT32_MAX))
        return;
    if (&font != font_ || mapped.subsetId != subsetId_)
        selectFont(font, mapped.subsetId);
    // penX_ is the start of the held string, not its end. With penX_ at 0, a glyph at 10.5 becomes
    // the new origin and is then held at 0.
    if (std::abs(at.y) > kPositionTolerance || (!pdfFavorLongStrings && std::abs(at.x - penX_) > kLongestString))
        moveOrigin(std::exchange(at, {}));

    int code = static_cast<int>(mapped.code);
    if (font.mark().isStandard14()) {
        code = standard14Code(font.mark().kind, mapped.character);
        if (code == kNoStandard14Code)
            reportUnencodable(font.mark());
    }
    held_.push_back({code, at.x, mapped.advance});
    if (held_.size() == kMaxHeldGlyphs)
        writeHeldGlyphs();
}

void TextOperators::selectFont(const SubsetFont& font, unsigned subsetId)
{
    writeHeldGlyphs();
    appendFormat(out_, "/f-%d-%d 1 Tf\n", font.id(), subsetId);
    resources_.addFont(font.id(), subsetId, fonts_.useFont(font.id(), subsetId));
    font_ = &font;
    subsetId_ = subsetId;
}

// Compares with where an unadjusted string would put the glyphs, so drift adds up: with advances
// of 0.5, glyphs at 0, 0.5 and 1.02 end 0.02 off.
bool TextOperators::heldGlyphsAreInPlace() const
{
    const double tolerance = pdfFavorLongStrings ? kLongStringTolerance : kPositionTolerance;
    double expected = penX_;
    for (const HeldGlyph& glyph : held_) {
        if (std::abs(glyph.x - expected) > tolerance)
            return false;
        expected += glyph.advance;
    }
    return true;
}

void TextOperators::writeHeldGlyphs()
{
    if (held_.empty())
        return;
    const bool literal = font_->mark().kind == BASE14_TEXT;
    const char open = literal ? '(' : '<', close = literal ? ')' : '>';
    const bool adjusted = !heldGlyphsAreInPlace();
    if (adjusted)
        out_ += '[';
    out_ += open;
    for (const HeldGlyph& glyph : held_) {
        // TJ takes thousandths of an em and subtracts them: a pen at 0.5 and a glyph at 0.52 give
        // -20.
        const int adjustment = adjusted ? ZCommon::saturateToInt(std::floor(-1000 * (glyph.x - penX_) + 0.5)) : 0;
        if (adjustment != 0) {
            out_ += close;
            appendInteger(out_, adjustment);
            out_ += open;
            // The pen moves as the reader's will, so rounding errors do not add up.
            penX_ += adjustment / -1000.0;
        }
        writeCode(glyph.code);
        penX_ += glyph.advance;
    }
    out_ += close;
    out_ += adjusted ? "]TJ\n" : "Tj\n";
    held_.clear();
}

void TextOperators::writeCode(int code)
{
    // Hexadecimal codes take four digits in composite fonts and two otherwise, so 65 is 0041 or
    // 41; standard-14 fonts stay at two.
    const FontFaceMark& mark = font_->mark();
    if (mark.kind != BASE14_TEXT)
        return appendHex(out_, static_cast<std::uint32_t>(code), font_->isComposite() && !mark.isStandard14() ? 4 : 2);
    if (code == '(' || code == ')' || code == '\\')
        out_ += '\\';
    out_ += static_cast<char>(code);
}

} // namespace ZolvyPdf
