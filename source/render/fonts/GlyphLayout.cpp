/*
 * Turns a Glyphs element into a GlyphRun: placed glyphs, the clusters that tie them to the text,
 * and a box. layoutGlyphRun() reads the attributes, finds the font and decodes the text and the
 * indices; then a Typesetter walks entries and characters together and moves a pen along the
 * baseline. That order matters, because the Typesetter takes the run's font, em size, origin and
 * characters as already set. The run and its buffers belong to the GlyphLayout and are overwritten
 * by the next call.
 */
#include "render/fonts/GlyphLayout.h"

#include "common/Limits.h"
#include "common/Text.h"
#include "common/Unicode.h"
#include "markup/Elements.h"
#include "markup/readers/IndicesAdapter.h"
#include "package/FontPart.h"
#include "package/Package.h"
#include "package/PartReference.h"
#include "xml/XmlEscaping.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace ZolvyAccess {
namespace {

// Applies to each advance of a bold run, also to one that Indices states: 10 becomes 10.2.
constexpr double kBoldWidening = 1.02;

/// What the layout needs of an element besides the values that go straight into the run. Texts are as stored.
struct GlyphsAttributes {
    std::string_view fontUri;
    std::string_view unicodeString;
    // Absent differs from empty: a sideways run takes vertical advances from the font only when
    // the attribute is absent.
    std::optional<std::string_view> indices;
    bool rightToLeft = false;
};

GlyphsAttributes readAttributes(const ZAXGlyphs& element, GlyphRun& run)
{
    // The run is reused, so whatever an absent attribute would leave alone is reset first;
    // otherwise the values of the element before would show through.
    run.emSize = run.originX = run.originY = 0;
    run.hasEmSize = run.bold = run.italic = run.sideways = false;

    GlyphsAttributes attributes;
    element.getNavigator().forEachAttribute([&](const ZolvyXML::XmlAttribute& attribute) {
        const std::string_view name = attribute.name.getText(), value = attribute.value.getText();
        if (name == "FontUri") {
            attributes.fontUri = value;
        } else if (name == "UnicodeString") {
            attributes.unicodeString = value;
        } else if (name == "Indices") {
            attributes.indices = value;
        } else if (name == "FontRenderingEmSize") {
            run.emSize = attribute.value.getNumber();
            run.hasEmSize = true;
        } else if (name == "OriginX") {
            run.originX = attribute.value.getNumber();
        } else if (name == "OriginY") {
            run.originY = attribute.value.getNumber();
        } else if (name == "IsSideways") {
            run.sideways = ZCommon::equalsIgnoreCase(value, "true");
        } else if (name == "BidiLevel") {
            // The common "0" is settled without parsing. Otherwise odd levels run right to left: 1
            // does, 2 does not.
            attributes.rightToLeft = value != "0" && element.getBidiLevel() % 2 != 0;
        } else if (name == "StyleSimulations" && value != "None") {
            using enum ZAXStyleSimulations;
            const ZAXStyleSimulations style = element.getStyleSimulations();
            run.bold = style == BoldSimulation || style == BoldItalicSimulation;
            run.italic = style == ItalicSimulation || style == BoldItalicSimulation;
        }
    });
    return attributes;
}

// Clusters state their length in UTF-16 code units, while the characters are held as whole code
// points: U+1F600 is one character but counts 2.
constexpr int utf16Length(char32_t character)
{
    return character < 0x10000 ? 1 : 2;
}

// cairo measures clusters in bytes of UTF-8: U+00E9 takes 2 and U+1F600 takes 4.
constexpr int utf8Length(char32_t character)
{
    return character < 0x80 ? 1 : character < 0x800 ? 2 : character < 0x10000 ? 3 : 4;
}

/// Moves a pen along the baseline, and fills in the glyphs, clusters and box of a run whose other fields are set.
class Typesetter {
public:
    // fontScale_ is computed from font_, so font_ must stay declared before it. At an em size of
    // 12 and 2048 units per em, 1024 font units become 6. The characters and indices are only
    // viewed, so they must outlive this object.
    Typesetter(GlyphRun& run, const GlyphsAttributes& attributes)
        : run_(run), font_(*run.font), indices_(attributes.indices.value_or("")), unset_(run.characters),
          fontScale_(run.emSize / font_.unitsPerEm()), pen_(run.originX), rightToLeft_(attributes.rightToLeft),
          advancesVertically_(run.sideways && !attributes.indices)
    {
    }

    void setRun()
    {
        run_.glyphs.clear();
        run_.clusters.clear();
        // Either side may run out first, so the loop goes on until both the entries and the
        // characters are used up.
        while (!indices_.atEnd() || !unset_.empty())
            setCluster();
        measure();
    }

private:
    /// A cluster ends early when the text or the entries do, whatever counts it states.
    void setCluster()
    {
        // The first entry states the counts for its whole cluster, and a missing count means 1.
        // With 2 code units, 1 glyph and the text "fi", one glyph stands for both letters and the
        // cluster becomes {2, 1}.
        const GlyphMapping first = indices_.next();
        const std::u32string_view characters = takeCharacters(first.clusterCodeUnits.value_or(1));
        // The nth glyph of a cluster is offered its nth character, in case its entry names no
        // glyph. Past the last character it gets null.
        const auto characterAt = [&](size_t i) { return i < characters.size() ? &characters[i] : nullptr; };

        setGlyph(first, characterAt(0));
        int glyphCount = 1;
        for (; glyphCount < first.clusterGlyphs.value_or(1) && !indices_.atEnd(); ++glyphCount)
            setGlyph(indices_.next(), characterAt(static_cast<size_t>(glyphCount)));

        if (run_.text.empty())
            return;
        int byteCount = 0;
        for (const char32_t character : characters)
            byteCount += utf8Length(character);
        run_.clusters.push_back({byteCount, glyphCount});
    }

    /// Never splits a surrogate pair.
    std::u32string_view takeCharacters(int codeUnits)
    {
        size_t count = 0;
        // The count may drop below zero: asking for 1 unit of U+1F600 takes the whole character
        // and leaves -1, which ends the loop. A count of zero takes nothing.
        for (; codeUnits > 0 && count < unset_.size(); ++count)
            codeUnits -= utf16Length(unset_[count]);
        const std::u32string_view taken = unset_.substr(0, count);
        unset_.remove_prefix(count);
        return taken;
    }

    void setGlyph(const GlyphMapping& mapping, const char32_t* character)
    {
        // Checked before each glyph is added, so a run holds at most the limit, and one glyph more
        // fails the whole layout.
        if (run_.glyphs.size() == ZCommon::Limits::kMaxGlyphsPerRun)
            throw ZAException(ERR_INTERNAL_OVERFLOW);
        // A stated index wins, then the font's own mapping of the character; with neither, the
        // missing glyph is set.
        const uint32_t glyph = mapping.glyphIndex ? font_.checkedGlyph(*mapping.glyphIndex)
                               : character        ? font_.glyphFor(*character)
                                                  : 0;
        // A stated advance is a percentage of the em size: 50 at an em size of 12 gives 6. The
        // font is asked only when none is stated, which spares reading the glyph.
        double advance = mapping.advance ? fromPercent(*mapping.advance) : fontAdvance(glyph) * fontScale_;
        if (run_.bold)
            advance *= kBoldWidening;

        // A glyph's origin lies at its left, so right to left the pen moves before the glyph is
        // placed. With the pen at 100 and an advance of 6, the glyph goes to 94 and the next one
        // starts from there.
        if (rightToLeft_)
            pen_ -= advance;
        // The offsets shift this glyph alone; the pen moves on as if there were none. y grows
        // downward here, so a positive vertical offset is subtracted and raises the glyph.
        run_.glyphs.push_back({glyph, mapping.uOffset ? pen_ + fromPercent(*mapping.uOffset) : pen_,
                               mapping.vOffset ? run_.originY - fromPercent(*mapping.vOffset) : run_.originY});
        if (!rightToLeft_)
            pen_ += advance;
    }

    double fontAdvance(uint32_t glyph) const
    {
        return advancesVertically_ ? font_.metrics(glyph).verticalAdvance : font_.advance(glyph);
    }

    double fromPercent(double percentOfEm) const { return percentOfEm * run_.emSize / 100; }

    void measure()
    {
        // Must follow the last cluster, since pen_ then stands where the run ends. The font's
        // bounds have y upward and are therefore subtracted: with the origin at y 100 and a scale
        // of 0.01, a yMax of 1800 puts the top at 82 and a yMin of -400 the bottom at 104.
        const FT_BBox& bounds = font_.freeTypeFace()->bbox;
        const auto scaled = [&](FT_Pos units) { return static_cast<double>(units) * fontScale_; };

        run_.box = {.top = std::numeric_limits<double>::infinity(),
                    .left = std::min(run_.originX, run_.originX - scaled(bounds.xMin)),
                    .bottom = 0,
                    .right = pen_};
        if (!run_.glyphs.empty()) {
            run_.box.top = run_.originY - scaled(bounds.yMax);
            run_.box.bottom = std::max(0.0, run_.originY - scaled(bounds.yMin));
        }
    }

    GlyphRun& run_;
    FontFace& font_;
    ZAXIndicesAdapter indices_;
    std::u32string_view unset_; ///< the characters that no cluster has taken yet
    const double fontScale_;
    double pen_;
    const bool rightToLeft_;
    const bool advancesVertically_;
};

} // namespace

const GlyphRun& GlyphLayout::layoutGlyphRun(ZAPart& holder, const ZAXGlyphs& element)
{
    GlyphsAttributes attributes = readAttributes(element, run_);
    run_.font = &findFont(holder, attributes.fontUri);
    readText(attributes.unicodeString);
    if (attributes.indices)
        attributes.indices = ZolvyXML::decodeLeniently(indices_, *attributes.indices);
    Typesetter(run_, attributes).setRun();
    return run_;
}

void GlyphLayout::readText(std::string_view unicodeString)
{
    run_.text.clear();
    run_.characters.clear();
    ZolvyXML::unescapeXml(run_.text, unicodeString);
    // In ASCII each byte is one character, so the bytes can be widened without decoding.
    if (ZCommon::isAscii(run_.text)) {
        run_.characters.resize(run_.text.size());
        std::copy(run_.text.begin(), run_.text.end(), run_.characters.begin());
        return;
    }
    try {
        for (std::string_view rest = run_.text; !rest.empty();)
            run_.characters += ZCommon::takeCodePoint(rest);
    } catch (const ZCommon::ZException&) {
        // The glyphs that Indices names can still be drawn.
        run_.text.clear();
        // Characters decoded before the bad byte go too, so that text and characters stay in step.
        run_.characters.clear();
    }
}

FontFace& GlyphLayout::findFont(ZAPart& holder, std::string_view uri)
{
    // The key is the URI as stored, along with the holder, because the same relative URI can name
    // different fonts from different parts. Unused entries have a null holder and so match
    // nothing.
    for (const KnownFont& known : knownFonts_) {
        if (known.holder == &holder && known.uri == uri)
            return *known.font;
    }

    std::string decoded;
    ZolvyXML::decodeReferences(decoded, uri);
    // A fragment picks a face of a collection, and the first is the one that we read.
    if (decoded.ends_with("#0"))
        decoded.resize(decoded.size() - 2);
    ZAPart* part =
        holder.getPackage().findPartByTypeAndReference(ZO_PART_FONT, PartReference(decoded, holder.getName()));
    if (!part)
        throw ZAException(ERR_ACCESS_PART_NOT_FOUND);

    // The face is opened before an entry is replaced, so a font that fails leaves the remembered
    // ones as they were.
    KnownFont found{&holder, std::string(uri), part->as<ZAFontPart>().getFace()};
    // The entries are replaced in turn: the 17th font found takes the place of the first.
    return *(knownFonts_[fontsFound_++ % knownFonts_.size()] = std::move(found)).font;
}

} // namespace ZolvyAccess
