#include "pdf/fonts/Charstring.h"
#include "pdf/fonts/FontNames.h"
#include "pdf/fonts/OutlineReader.h"

#include <cmath>

namespace ZolvyPdf {
namespace {

/// Dictionary keys; those above 255 take two bytes.
enum Key {
    kFontBBox = 5,
    kCharset = 15,
    kCharStrings = 17,
    kPrivate = 18,
    kDefaultWidth = 20,
    kRegistryOrderingSupplement = 0x0C1E,
    kCidCount = 0x0C22,
    kFontDictionaries = 0x0C24,
    kFontDictionarySelect = 0x0C25,
};

constexpr int kFirstOwnString = 391;
constexpr size_t kMaxNameLength = 127;

/// Points are rounded before they become distances, so that no error adds up along a contour.
constexpr int kSubdivisions = 16;

/// Every operand takes five bytes, so a dictionary's size does not depend on the offsets in it.
std::string entry(Key key, std::initializer_list<int64_t> operands)
{
    constexpr char kFourByteOperand = 29;
    std::string data;
    for (const int64_t operand : operands) {
        data += kFourByteOperand;
        appendNumbers<4>(data, operand);
    }
    if (key > 0xFF)
        appendNumbers<2>(data, key);
    else
        appendNumbers<1>(data, key);
    return data;
}

std::string makeIndex(const std::vector<std::string>& items)
{
    std::string index;
    appendNumbers<2>(index, items.size());
    if (items.empty())
        return index;
    size_t offset = 1;
    appendNumbers<1>(index, 4);
    appendNumbers<4>(index, offset);
    for (const std::string& item : items)
        appendNumbers<4>(index, offset += item.size());
    for (const std::string& item : items)
        index += item;
    return index;
}

void appendDistance(std::string& charstring, int subdivisions)
{
    constexpr int kFixedPointOperand = 255;
    if (subdivisions % kSubdivisions == 0 && appendShortOperand(charstring, subdivisions / kSubdivisions))
        return;
    appendNumbers<1>(charstring, kFixedPointOperand);
    appendNumbers<4>(charstring, subdivisions * (0x10000 / kSubdivisions));
}

std::string makeCharstring(std::span<const OutlineStep> outline, int width)
{
    std::string charstring;
    appendDistance(charstring, width * kSubdivisions);
    int x = 0, y = 0;
    const auto advance = [&](int& position, double to) {
        const int from = position;
        position = static_cast<int>(std::lround(to * kSubdivisions));
        appendDistance(charstring, position - from);
    };
    for (const OutlineStep& step : outline) {
        for (const ZCommon::Point point : step.usedPoints()) {
            advance(x, point.x);
            advance(y, point.y);
        }
        charstring += kStepOperators[step.kind];
    }
    return charstring + kEndChar;
}

/// The tables that the top dictionary points to, in the order in which they follow the front of the font.
struct Body {
    std::string charset;
    std::string dictionarySelect;
    std::string charstrings;
    std::string privateDictionary = entry(kDefaultWidth, {0});
};

Body makeBody(OutlineReader& outlines, GlyphList glyphs, const std::vector<int>& widths)
{
    Body body;
    appendNumbers<1>(body.charset, 2); // one range of CIDs, from 1 on
    appendNumbers<2>(body.charset, 1, std::max<size_t>(glyphs.size(), 2) - 2);

    appendNumbers<1>(body.dictionarySelect, 3); // one range of glyphs, all with font dictionary 0
    appendNumbers<2>(body.dictionarySelect, 1, 0);
    appendNumbers<1>(body.dictionarySelect, 0);
    appendNumbers<2>(body.dictionarySelect, glyphs.size());

    std::vector<std::string> charstrings;
    for (size_t i = 0; i < glyphs.size(); ++i)
        charstrings.push_back(makeCharstring(outlines.read(glyphs[i]), widths[i]));
    body.charstrings = makeIndex(charstrings);
    return body;
}

/// Where the tables stand, given the length of all that precedes the body.
struct Layout {
    int64_t charset, dictionarySelect, charstrings, privateDictionary, fontDictionaries;

    Layout(const Body& body, int64_t frontLength)
        : charset(frontLength), dictionarySelect(charset + std::ssize(body.charset)),
          charstrings(dictionarySelect + std::ssize(body.dictionarySelect)),
          privateDictionary(charstrings + std::ssize(body.charstrings)),
          fontDictionaries(privateDictionary + std::ssize(body.privateDictionary))
    {
    }
};

/// The header, then the indexes of names, top dictionaries, strings and global subroutines.
std::string makeFront(const FontProgram& program, const Layout& at)
{
    const std::string top = entry(kRegistryOrderingSupplement, {kFirstOwnString, kFirstOwnString + 1, 0}) +
                            entry(kCidCount, {std::ssize(program.widths)}) +
                            entry(kFontBBox, {program.xMin, program.yMin, program.xMax, program.yMax}) +
                            entry(kCharset, {at.charset}) + entry(kFontDictionarySelect, {at.dictionarySelect}) +
                            entry(kCharStrings, {at.charstrings}) + entry(kFontDictionaries, {at.fontDictionaries});
    std::string header;
    appendNumbers<1>(header, 1, 0, 4, 4); // version 1.0, the header's size, the size of offsets
    return header + makeIndex({escapeFontName(program.name, kMaxNameLength)}) + makeIndex({top}) +
           makeIndex({"Adobe", "Identity"}) + makeIndex({});
}

} // namespace

FontProgram buildCff(FT_Face face, GlyphList glyphs, std::string name, FontBudget& budget)
{
    OutlineReader outlines(face, budget);
    FontProgram program = outlines.describe(glyphs, std::move(name));
    const Body body = makeBody(outlines, glyphs, program.widths);
    const Layout at(body, std::ssize(makeFront(program, Layout(body, 0))));
    program.data = makeFront(program, at) + body.charset + body.dictionarySelect + body.charstrings +
                   body.privateDictionary +
                   makeIndex({entry(kPrivate, {std::ssize(body.privateDictionary), at.privateDictionary})});
    return program;
}

} // namespace ZolvyPdf
