/*
 * Cuts a TrueType font down to the glyphs asked for by copying from its own tables. Outlines are
 * copied first, and each composite glyph adds its components to the end of the list and has its
 * references renumbered. Metrics, headers and character map are then made for the finished list,
 * and assembleFont() joins the tables under a new directory with checksums. Damage or an exhausted
 * budget throws DamagedFont, which subsetTrueType() turns into an empty result.
 */
#include "pdf/fonts/FontBytes.h"
#include "pdf/fonts/FontNames.h"
#include "pdf/fonts/FontProgram.h"

#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <bit>
#include <map>
#include <unordered_map>

namespace ZolvyPdf {
namespace {

// Where the fields that we read or change stand in their tables.
namespace Head {
constexpr size_t kChecksumAdjustment = 8, kUnitsPerEm = 18, kXMin = 36, kYMin = 38, kXMax = 40, kYMax = 42;
constexpr size_t kLongOffsets = 50, kSize = 54;
} // namespace Head
namespace Hhea {
constexpr size_t kAscender = 4, kDescender = 6, kMetricsCount = 34, kSize = 36;
}
namespace Maxp {
constexpr size_t kGlyphCount = 4, kSize = 32;
}

// The maxp table counts glyphs in 16 bits.
constexpr size_t kMaxGlyphs = 0xFFFF;

/// By tag, which is the order that a font's directory needs.
using Tables = std::map<std::string_view, std::string>;

/// Empty when the font has no such table.
std::string loadTable(FT_Face face, std::string_view tag)
{
    // The four characters of a tag form one big-endian number: "glyf" is 0x676C7966.
    const FT_ULong code = FontReader(tag).uint32(0);
    FT_ULong length = 0;
    // Without a buffer, FreeType only reports the length. A failure here means a missing table,
    // but one in the second call, after a length was given, means damage.
    if (FT_Load_Sfnt_Table(face, code, 0, nullptr, &length) != FT_Err_Ok)
        return {};
    std::string table(length, '\0');
    if (FT_Load_Sfnt_Table(face, code, 0, reinterpret_cast<FT_Byte*>(table.data()), &length) != FT_Err_Ok)
        throw DamagedFont{};
    return table;
}

/// The full name for the Macintosh platform, the one record that is plain bytes; empty when there is none.
std::string_view findFullName(const FontReader& names)
{
    constexpr size_t kFirstRecord = 6, kRecordSize = 12;
    constexpr uint16_t kMacintosh = 1, kRoman = 0, kFullName = 4;
    try {
        for (size_t i = 0, count = names.uint16(2); i < count; ++i) {
            const FontReader record(names.bytes(kFirstRecord + i * kRecordSize, kRecordSize));
            // The record's offset counts from the start of the string storage, which the table
            // header gives at byte 4.
            if (record.uint16(0) == kMacintosh && record.uint16(2) == kRoman && record.uint16(6) == kFullName)
                return names.bytes(size_t{names.uint16(4)} + record.uint16(10), record.uint16(8));
        }
    } catch (const DamagedFont&) {
        // The glyphs are as good without a name.
    }
    return {};
}

std::string baseName(FT_Face face, std::string_view fallbackName)
{
    // Must outlive the loop, since the first candidate points into it.
    const std::string names = loadTable(face, "name");
    for (const std::string_view candidate :
         {findFullName(FontReader(names)), std::string_view(face->family_name ? face->family_name : "")}) {
        if (std::string name = trueTypeBaseName(candidate.substr(0, candidate.find('\0'))); !name.empty())
            return name;
    }
    return std::string(fallbackName);
}

/// Maps codes straight to glyph indexes, in the two ways that viewers look for in a symbolic font.
std::string makeCharacterMap(size_t glyphCount, bool pdfA)
{
    constexpr size_t kSymbolBase = 0xF000;
    // Both maps cover the codes of one byte at most; a larger subset leaves its later glyphs
    // unmapped here.
    const size_t count = std::min<size_t>(glyphCount, 256);

    std::string windows;
    appendNumbers<2>(windows, 4, 32, 0);                        // format, length, language
    appendNumbers<2>(windows, 4, 4, 1, 0);                      // two segments, and how to search them
    appendNumbers<2>(windows, kSymbolBase + count - 1, 0xFFFF); // their ends
    appendNumbers<2>(windows, 0, kSymbolBase, 0xFFFF);          // padding, their starts
    // The sum is taken modulo 65536: code 0xF041 plus 0x1000 gives glyph 0x41. The closing
    // segment, 0xFFFF plus 1, leads to glyph 0.
    appendNumbers<2>(windows, 0x10000 - kSymbolBase, 1, 0, 0);  // what they add to a code, no glyph arrays

    std::string table;
    if (pdfA) {
        appendNumbers<2>(table, 0, 1, 3, 0, 0, 12); // version, one subtable: platform, encoding, offset
        return table + windows;
    }
    // The header and two records take 4 + 2 * 8 = 20 bytes, where the Windows map begins. It is 32
    // bytes long, so the Macintosh map follows at 52. The records must be sorted by platform, but
    // their data need not be.
    appendNumbers<2>(table, 0, 2, 1, 0, 0, 20 + windows.size(), 3, 0, 0, 20);
    table += windows;
    appendNumbers<2>(table, 6, 10 + 2 * count, 0, 0, count); // format, length, language, first code, count
    for (size_t glyph = 0; glyph < count; ++glyph)
        appendNumbers<2>(table, glyph);
    return table;
}

void padToWord(std::string& data)
{
    // Rounds up to a multiple of four: 5 becomes 8, and 8 stays.
    data.resize((data.size() + 3) & ~size_t{3});
}

uint32_t checksum(std::string_view words)
{
    const FontReader reader(words);
    uint32_t sum = 0;
    // Needs a length that is a multiple of four, since the last word is read whole. The sum wraps
    // at 32 bits, as the format defines it.
    for (size_t offset = 0; offset < words.size(); offset += 4)
        sum += reader.uint32(offset);
    return sum;
}

std::string assembleFont(Tables tables)
{
    constexpr size_t kHeaderSize = 12, kEntrySize = 16;
    // The directory's hints for a binary search. Ten tables give a range of 8 * 16 = 128, a
    // selector of 3 and a remainder of 160 - 128 = 32.
    const size_t searchRange = std::bit_floor(tables.size()) * kEntrySize;

    std::string font;
    appendNumbers<2>(font, 1, 0, tables.size(), searchRange, std::bit_width(tables.size()) - 1,
                     tables.size() * kEntrySize - searchRange);

    size_t offset = kHeaderSize + tables.size() * kEntrySize;
    size_t headOffset = 0;
    for (auto& [tag, table] : tables) {
        // Taken before padding, because the directory states the true length while the offsets
        // count the padded one.
        const size_t length = table.size();
        padToWord(table);
        font += tag;
        appendNumbers<4>(font, checksum(table), offset, length);
        if (tag == "head")
            headOffset = offset;
        offset += table.size();
    }
    // The same order as in the loop above, on which the offsets rely.
    for (const auto& [tag, table] : tables)
        font += table;

    constexpr uint32_t kWholeFontChecksum = 0xB1B0AFBA;
    // The sum is taken while the field still holds the zero from copyHeaders(). With the
    // difference filled in, the whole font adds up to the constant.
    putNumber<4>(font, headOffset + Head::kChecksumAdjustment, kWholeFontChecksum - checksum(font));
    return font;
}

class TrueTypeSubsetter {
public:
    TrueTypeSubsetter(FT_Face face, GlyphList glyphs, FontBudget& budget)
        : face_(face), budget_(budget), head_(loadTable(face, "head")), hhea_(loadTable(face, "hhea")),
          maxp_(loadTable(face, "maxp")), hmtx_(loadTable(face, "hmtx")), loca_(loadTable(face, "loca")),
          glyf_(loadTable(face, "glyf")), glyphs_(glyphs.begin(), glyphs.end())
    {
        for (size_t index = 0; index < glyphs_.size(); ++index)
            newIndexes_.emplace(glyphs_[index], index);
    }

    FontProgram run(bool pdfA)
    {
        // Before copyOutlines(), which lengthens the list: widths are wanted only for the glyphs
        // asked for.
        FontProgram program = describe();
        Tables tables;
        // Must precede the metrics, headers and character map, which all depend on the final
        // number of glyphs.
        copyOutlines(tables["glyf"], tables["loca"]);
        copyMetrics(tables["hmtx"]);
        copyHeaders(tables);
        // Copied whole, because the instructions within the glyphs may use any function or value
        // in them.
        for (const std::string_view hints : {"cvt ", "fpgm", "prep"}) {
            if (std::string table = loadTable(face_, hints); !table.empty()) {
                payFor(table);
                tables[hints] = std::move(table);
            }
        }
        tables["cmap"] = makeCharacterMap(glyphs_.size(), pdfA);
        program.data = assembleFont(std::move(tables));
        return program;
    }

private:
    struct Metrics {
        uint16_t advance;
        int16_t leftBearing;
    };

    void payFor(std::string_view copied)
    {
        // Compared first, so that the unsigned budget cannot wrap.
        if (copied.size() > budget_.copiedBytes)
            throw DamagedFont{};
        budget_.copiedBytes -= copied.size();
    }

    FontProgram describe() const
    {
        const FontReader head(head_), hhea(hhea_);
        // A stated em of 0 would divide by zero below.
        const int unitsPerEm = head.uint16(Head::kUnitsPerEm) != 0 ? head.uint16(Head::kUnitsPerEm) : 2048;
        // Division drops the fraction toward zero: at 2048 units to the em, -423 becomes -206.
        const auto thousandths = [&](int units) { return units * 1000 / unitsPerEm; };

        FontProgram program;
        program.xMin = thousandths(head.int16(Head::kXMin));
        program.yMin = thousandths(head.int16(Head::kYMin));
        program.xMax = thousandths(head.int16(Head::kXMax));
        program.yMax = thousandths(head.int16(Head::kYMax));
        program.ascent = thousandths(hhea.int16(Hhea::kAscender));
        program.descent = thousandths(hhea.int16(Hhea::kDescender));
        for (const uint32_t glyph : glyphs_)
            program.widths.push_back(thousandths(metricsOf(glyph).advance));
        return program;
    }

    /// The glyphs past the last full entry share its advance, and have only a bearing of their own.
    Metrics metricsOf(size_t glyph) const
    {
        const FontReader hmtx(hmtx_);
        const size_t fullEntries = FontReader(hhea_).uint16(Hhea::kMetricsCount);
        if (fullEntries == 0)
            throw DamagedFont{};
        if (glyph < fullEntries)
            return {hmtx.uint16(4 * glyph), hmtx.int16(4 * glyph + 2)};
        // With 3 full entries, glyph 5 takes the advance at byte 8, from the last of them, and its
        // bearing at byte 12 + 2 * 2 = 16.
        return {hmtx.uint16(4 * (fullEntries - 1)), hmtx.int16(4 * fullEntries + 2 * (glyph - fullEntries))};
    }

    std::string_view outlineOf(size_t glyph) const
    {
        // Also makes glyph + 1 a proper index below, as loca has one entry more than there are
        // glyphs.
        if (glyph >= FontReader(maxp_).uint16(Maxp::kGlyphCount))
            throw DamagedFont{};
        const FontReader loca(loca_);
        const bool longOffsets = FontReader(head_).uint16(Head::kLongOffsets) != 0;
        const auto offsetOf = [&](size_t index) -> size_t {
            // Short offsets are stored halved.
            return longOffsets ? loca.uint32(4 * index) : 2u * loca.uint16(2 * index);
        };
        const size_t start = offsetOf(glyph), end = offsetOf(glyph + 1);
        // Equal offsets are no damage: they mark a blank glyph, such as a space.
        if (end < start)
            throw DamagedFont{};
        return FontReader(glyf_).bytes(start, end - start);
    }

    /// The list of glyphs grows meanwhile, by the components of composite glyphs.
    void copyOutlines(std::string& glyf, std::string& loca)
    {
        size_t bytesRead = 0;
        // The size is read anew each time, so components added on the way are copied too, and then
        // their own components.
        for (size_t index = 0; index < glyphs_.size(); ++index) {
            std::string outline(outlineOf(glyphs_[index]));
            // Glyphs that overlap would multiply the font's size.
            bytesRead += outline.size();
            // Distinct glyphs that do not overlap can never add up to more than the source table.
            if (bytesRead > glyf_.size())
                throw DamagedFont{};
            payFor(outline);
            // A negative number of contours marks a composite glyph.
            if (!outline.empty() && FontReader(outline).int16(0) < 0)
                renumberComponents(outline);
            appendNumbers<4>(loca, glyf.size());
            glyf += outline;
            padToWord(glyf);
        }
        // The closing entry gives the last glyph its end.
        appendNumbers<4>(loca, glyf.size());
        // Readers take a table of no length for a missing one.
        if (glyf.empty())
            glyf.resize(4);
    }

    void renumberComponents(std::string& outline)
    {
        constexpr uint16_t kWordArguments = 0x01, kOneScale = 0x08, kMoreComponents = 0x20, kTwoScales = 0x40,
                           kMatrix = 0x80;
        constexpr size_t kGlyphHeaderSize = 10;

        const FontReader reader(outline);
        uint16_t flags = kMoreComponents;
        for (size_t offset = kGlyphHeaderSize; flags & kMoreComponents;) {
            flags = reader.uint16(offset);
            putNumber<2>(outline, offset + 2, include(reader.uint16(offset + 2)));
            // Flags and glyph index take 4 bytes, and the two arguments 4 or 2 more. The scale
            // follows: a component with word arguments and one scale takes 8 + 2 = 10 bytes.
            offset += flags & kWordArguments ? 8 : 6;
            offset += flags & kOneScale ? 2 : flags & kTwoScales ? 4 : flags & kMatrix ? 8 : 0;
        }
    }

    size_t include(uint32_t glyph)
    {
        // A glyph already listed keeps its index and is not added again, so composites that refer
        // to each other cannot extend the list forever.
        const auto [entry, isNew] = newIndexes_.emplace(glyph, glyphs_.size());
        if (isNew)
            glyphs_.push_back(glyph);
        if (glyphs_.size() > kMaxGlyphs)
            throw DamagedFont{};
        return entry->second;
    }

    void copyMetrics(std::string& hmtx) const
    {
        // Each glyph gets a full entry, even one that shared its advance before, which is why
        // copyHeaders() can state the number of glyphs as the metrics count.
        for (const uint32_t glyph : glyphs_) {
            const Metrics metrics = metricsOf(glyph);
            appendNumbers<2>(hmtx, metrics.advance, metrics.leftBearing);
        }
    }

    void copyHeaders(Tables& tables) const
    {
        std::string& head = tables["head"] = FontReader(head_).bytes(0, Head::kSize);
        // Has to be zero while assembleFont() computes the checksums of this table and of the
        // whole font.
        putNumber<4>(head, Head::kChecksumAdjustment, 0);
        // Matches the four-byte offsets that copyOutlines() writes, whichever kind the source font
        // had.
        putNumber<2>(head, Head::kLongOffsets, 1);
        std::string& hhea = tables["hhea"] = FontReader(hhea_).bytes(0, Hhea::kSize);
        putNumber<2>(hhea, Hhea::kMetricsCount, glyphs_.size());
        std::string& maxp = tables["maxp"] = FontReader(maxp_).bytes(0, Maxp::kSize);
        putNumber<2>(maxp, Maxp::kGlyphCount, glyphs_.size());
    }

    FT_Face face_;
    FontBudget& budget_;
    const std::string head_, hhea_, maxp_, hmtx_, loca_, glyf_;
    std::vector<uint32_t> glyphs_;
    std::unordered_map<uint32_t, size_t> newIndexes_;
};

} // namespace

std::optional<FontProgram> subsetTrueType(FT_Face face, GlyphList glyphs, std::string_view fallbackName, bool pdfA,
                                          FontBudget& budget)
{
    // The tables of a variable font hold only its default shapes.
    if (FT_IS_NAMED_INSTANCE(face) || FT_IS_VARIATION(face))
        return std::nullopt;
    try {
        FontProgram program = TrueTypeSubsetter(face, glyphs, budget).run(pdfA);
        program.name = baseName(face, fallbackName);
        return program;
    } catch (const DamagedFont&) {
        // What was already charged to the budget stays spent.
        return std::nullopt;
    }
}

} // namespace ZolvyPdf
