/*
 * Builds a Type 1 font program in two parts: PostScript clear text, then an encrypted private part
 * with one charstring per glyph. buildType1 has the OutlineReader describe the glyphs first, since
 * both parts draw on the name, box and widths that this yields. Each charstring is encrypted by
 * itself and then once more with the text around it. The parts are tied together by glyph names
 * made from the index, which the encoding and the charstring dictionary must spell alike.
 */
#include "pdf/fonts/Charstring.h"
#include "pdf/fonts/FontNames.h"
#include "pdf/fonts/OutlineReader.h"

#include <cmath>

namespace ZolvyPdf {
namespace {

constexpr uint16_t kFontKey = 55665, kCharstringKey = 4330;
constexpr char kClosePath = 9, kSetWidth = 13;
constexpr size_t kMaxNameLength = 127;

/// The format's cipher, over four bytes of lead-in and the text.
std::string encrypt(const std::string& text, uint16_t key)
{
    std::string data = std::string(4, '\0') + text;
    for (char& byte : data) {
        // Without the cast, a negative char would set bits above the lowest eight and spoil the
        // next key.
        const unsigned cipher = static_cast<uint8_t>(byte) ^ (key >> 8u);
        key = static_cast<uint16_t>((cipher + key) * 52845u + 22719u);
        byte = static_cast<char>(cipher);
    }
    return data;
}

void appendOperand(std::string& charstring, int value)
{
    constexpr int kFourByteOperand = 255;
    if (!appendShortOperand(charstring, value)) {
        appendNumbers<1>(charstring, kFourByteOperand);
        appendNumbers<4>(charstring, value);
    }
}

std::string makeCharstring(std::span<const OutlineStep> outline, int width)
{
    std::string charstring;
    // These are the side bearing and the width. The bearing of 0 starts the current point at the
    // origin, where x and y below start too.
    appendOperand(charstring, 0);
    appendOperand(charstring, width);
    charstring += kSetWidth;

    int x = 0, y = 0;
    // Steps are taken between rounded positions, so that rounding errors don't add up. Positions
    // 0.4, 0.8 and 1.2 give the steps 0, 1 and 0, which end at 1, where rounding each step of 0.4
    // would stay at 0.
    const auto advance = [&](int& position, double to) {
        const int from = position;
        position = static_cast<int>(std::lround(to));
        appendOperand(charstring, position - from);
    };
    for (size_t i = 0; i < outline.size(); ++i) {
        for (const ZCommon::Point point : outline[i].usedPoints()) {
            advance(x, point.x);
            advance(y, point.y);
        }
        charstring += kStepOperators[outline[i].kind];
        // A contour ends at the last step or before the next move. Closing leaves the current
        // point alone in Type 1, so x and y stay valid.
        if (i + 1 == outline.size() || outline[i + 1].kind == OutlineStep::Move)
            charstring += kClosePath;
    }
    return charstring + kEndChar;
}

std::string glyphName(size_t index)
{
    return index == 0 ? "/.notdef" : "/g" + std::to_string(index);
}

std::string makeClearText(const FontProgram& program)
{
    const std::string name = escapeFontName(program.name, kMaxNameLength);
    std::string text = "%!FontType1-1.1: " + name + " 1.0\n11 dict begin\n/FontName /" + name + " def\n";
    text += "/PaintType 0 def\n/FontType 1 def\n/FontMatrix [0.001 0 0 0.001 0 0] readonly def\n/FontBBox {";
    for (const int edge : {program.xMin, program.yMin, program.xMax, program.yMax})
        text += ' ' + std::to_string(edge);
    // Code 0 keeps /.notdef, which is also the name of glyph 0. The array has 256 entries, so
    // there may be no more widths than that.
    text += " } readonly def\n/Encoding 256 array\n0 1 255 {1 index exch /.notdef put} for\n";
    for (size_t code = 1; code < program.widths.size(); ++code)
        text += "dup " + std::to_string(code) + ' ' + glyphName(code) + " put\n";
    return text + "readonly def\ncurrentdict end\ncurrentfile eexec\n";
}

std::string makePrivateText(OutlineReader& outlines, GlyphList glyphs, const std::vector<int>& widths)
{
    std::string text = "dup /Private 8 dict dup begin\n"
                       "/RD {string currentfile exch readstring pop} executeonly def\n"
                       "/ND {noaccess def} executeonly def\n"
                       "/NP {noaccess put} executeonly def\n"
                       "/BlueValues [] def\n/MinFeature {16 16} def\n/password 5839 def\n"
                       "2 index /CharStrings " +
                       std::to_string(glyphs.size()) + " dict dup begin\n";
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const std::string charstring = encrypt(makeCharstring(outlines.read(glyphs[i]), widths[i]), kCharstringKey);
        // The size counts the encrypted bytes with their lead-in, and exactly one space may
        // separate RD from them.
        text += glyphName(i) + ' ' + std::to_string(charstring.size()) + " RD " + charstring + " ND\n";
    }
    return text + "end\nend\nreadonly put\nnoaccess put\n"
                  "dup /FontName get exch definefont pop\nmark currentfile closefile\n";
}

} // namespace

FontProgram buildType1(FT_Face face, GlyphList glyphs, std::string name, FontBudget& budget)
{
    OutlineReader outlines(face, budget);
    FontProgram program = outlines.describe(glyphs, std::move(name));
    program.data = makeClearText(program);
    // Must be taken before the encrypted part is appended.
    program.clearTextLength = program.data.size();
    program.data += encrypt(makePrivateText(outlines, glyphs, program.widths), kFontKey);
    return program;
}

} // namespace ZolvyPdf
