#include "pdf/fonts/SubsetFont.h"

#include "common/Unicode.h"
#include "pdf/writer/PdfALimits.h"

namespace ZolvyPdf {
namespace {

using ZolvyDrawing::FontFaceMark;

/// An entry of a ToUnicode map holds 256 UTF-16 code units.
constexpr size_t kLongestMappedText = 256;

size_t subsetCapacity(bool composite, bool pdfA)
{
    if (!composite)
        return 256;
    // The widths are one array. Two-byte codes would allow one more, but TrueType and CFF count glyphs in 16 bits.
    return pdfA ? PdfALimits::kMaxArrayLength : 0xFFFF;
}

/// 0 unless the text is exactly one character.
char32_t soleCharacter(std::string_view text)
{
    const char32_t first = text.empty() ? 0 : ZCommon::takeCodePoint(text);
    return text.empty() ? first : 0;
}

} // namespace

SubsetFont::SubsetFont(unsigned id, cairo_font_face_t* face, const FontFaceMark* mark, bool pdfA)
    : id_(id), source_(face), mark_(mark && source_.hasOutlines() ? *mark : FontFaceMark{}),
      composite_(source_.hasOutlines() && source_.format() != FontFormat::Type1),
      capacity_(subsetCapacity(composite_, pdfA))
{
}

SubsetGlyph SubsetFont::map(unsigned long glyph, std::string_view text)
{
    const auto index = static_cast<uint32_t>(glyph);
    const Place& place = places_.get(index, [&] { return add(index); });
    SubsetGlyph mapped{place.subsetId, place.code, false, 0, place.advance};

    if (mark_.isStandard14()) {
        const char32_t stated = soleCharacter(text);
        mapped.character = standardCharacter(index, stated);
        mapped.textIsMapped = stated != 0 && mapped.character == stated;
    } else if (place.code != 0 && !text.empty() && text.size() <= kLongestMappedText) {
        std::string& known = subsets_[place.subsetId].texts[place.code];
        if (known.empty())
            known = text;
        mapped.textIsMapped = known == text;
    }
    return mapped;
}

SubsetFont::Place SubsetFont::add(uint32_t glyph)
{
    // In a font that cairo draws, glyph 0 is one like any other, and code 0 stays blank.
    if (glyph == 0 && source_.hasOutlines())
        return {0, 0, source_.advance(0)};

    if (subsets_.back().glyphs.size() == capacity_)
        subsets_.push_back({.id = static_cast<unsigned>(subsets_.size())});
    Subset& subset = subsets_.back();
    const Place place{subset.id, static_cast<unsigned>(subset.glyphs.size()), source_.advance(glyph)};
    subset.texts.resize(place.code + size_t{1});
    subset.glyphs.push_back(glyph);
    return place;
}

/// The character that makes a standard font draw this glyph. The text is believed unless the font knows the glyph as
/// another character only, as it does for a small capital or a mirrored bracket.
char32_t SubsetFont::standardCharacter(uint32_t glyph, char32_t stated)
{
    const char32_t known = source_.characterOf(glyph);
    if (stated == 0 || stated == known)
        return known;
    return (known == 0 && glyph != 0) || source_.maps(stated, glyph) ? stated : known;
}

} // namespace ZolvyPdf
