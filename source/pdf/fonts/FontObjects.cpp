/*
 * Writes the PDF objects of one font subset, by one of three routes: a standard font is only
 * named, a font with outlines is embedded, and any other becomes a Type 3 font. For an embedded
 * font, a builder chosen by source format makes a font program; its stream, the Unicode map and
 * the descriptor are written first, and the font dictionary that refers to them comes last. That
 * dictionary takes the object number that the subset already holds. Widths and glyphs share one
 * order, the position in the subset, which is also the character code.
 */
#include "pdf/fonts/FontObjects.h"

#include "pdf/fonts/FontNames.h"
#include "pdf/writer/PdfALimits.h"
#include "pdf/writer/Switches.h"

namespace ZolvyPdf {
namespace {

constexpr size_t kMaxNameLength = 255;

// Puts a space before each number, so 500 and 600 give " 500 600". The callers' brackets therefore
// have no space of their own before the list.
std::string listOf(std::span<const int> numbers)
{
    std::string list;
    for (const int number : numbers)
        appendFormat(list, " %d", number);
    return list;
}

/// Writes a subset of a font with outlines.
class EmbeddedFontWriter {
public:
    EmbeddedFontWriter(PdfFile& file, SubsetFont& font, const Subset& subset)
        : file_(file), font_(font), subset_(subset), source_(font.source())
    {
    }

    // TrueType is tried as it is; when no subset can be made of it, or the format is none of the
    // three, the outlines are rebuilt as CFF.
    void write(FontBudget& budget)
    {
        // The face returned by the lock is a temporary that lives until the end of the statement,
        // so it stays locked while the program is written as well. Fetching the PostScript name
        // may lock it a second time meanwhile, so the lock has to allow nesting on one thread.
        if (source_.format() == FontFormat::Type1)
            return writeType1(buildType1(source_.lockFace().get(), subset_.glyphs, postScriptName(), budget));
        if (source_.format() == FontFormat::Cff)
            return writeCff(buildCff(source_.lockFace().get(), subset_.glyphs, postScriptName(), budget));
        if (source_.format() == FontFormat::TrueType) {
            // Here the lock ends with this statement, before anything is written.
            std::optional<FontProgram> program =
                subsetTrueType(source_.lockFace().get(), subset_.glyphs, madeUpName(), file_.isPdfA(), budget);
            if (program)
                return writeTrueType(std::move(*program));
        }
        writeCff(buildCff(source_.lockFace().get(), subset_.glyphs, madeUpName(), budget));
    }

private:
    void writeTrueType(FontProgram program)
    {
        constexpr size_t kMaxPrefixLength = 6;
        // With the prefix "ABCDEFGH", a program named Arial becomes "ABCDEF+Arial". This must
        // happen before the descriptor and the two font dictionaries are written, since all of
        // them take the name from the program.
        if (pdfSubsetPrefix)
            program.name =
                formatted("%s+%s", std::string_view(pdfSubsetPrefix).substr(0, kMaxPrefixLength), program.name);

        const PdfResource stream =
            file_.writeStream(true, formatted("   /Length1 %d\n", program.data.size()), program.data);
        const PdfResource toUnicode = writeToUnicode(file_, font_, subset_);
        std::string fontFile = formatted("   /FontFile2 %d 0 R\n", stream);
        std::string glyphMap, simpleWidths;
        if (file_.isPdfA()) {
            // Needs at least one width, that of glyph 0, which serves as the missing width and is
            // left out of the list below. Widths of 600, 500 and 700 give LastChar 2 and the list
            // 500 700.
            appendFormat(fontFile, "   /MissingWidth %d\n", program.widths.front());
            glyphMap = "   /CIDToGIDMap /Identity\n";
            simpleWidths = formatted("   /FirstChar 1\n   /LastChar %d\n   /Widths [%s ]\n", program.widths.size() - 1,
                                     listOf(std::span(program.widths).subspan(1)));
        }
        const PdfResource descriptor = writeDescriptor(program, writeCidSet(), program.yMax, fontFile);
        writeType0(program, writeCidFont(program, "CIDFontType2", glyphMap, descriptor), simpleWidths, toUnicode);
    }

    // Needs no map from CIDs to glyphs, because the CFF program carries its own character set, in
    // which glyph i has CID i.
    void writeCff(const FontProgram& program)
    {
        const PdfResource stream = file_.writeStream(true, "   /Subtype /CIDFontType0C\n", program.data);
        const PdfResource toUnicode = writeToUnicode(file_, font_, subset_);
        const PdfResource descriptor = writeDescriptor(program, "", kNominalCapHeight,
                                                       formatted("   /FontFile3 %d 0 R\n%s", stream, writeCidSet()));
        writeType0(program, writeCidFont(program, "CIDFontType0", "", descriptor), "", toUnicode);
    }

    void writeType1(const FontProgram& program)
    {
        // The program is clear text followed by the encrypted part: 5,000 bytes with 1,000 of
        // clear text give lengths 1,000 and 4,000. The third is 0, as no trailer of zeros follows.
        const std::string lengths = formatted("   /Length1 %d\n   /Length2 %d\n   /Length3 0\n",
                                              program.clearTextLength, program.data.size() - program.clearTextLength);
        const PdfResource stream = file_.writeStream(true, lengths, program.data);
        const PdfResource toUnicode = writeToUnicode(file_, font_, subset_);
        const PdfResource descriptor =
            writeDescriptor(program, "", kNominalCapHeight, formatted("   /FontFile %d 0 R\n", stream));
        // A Type 1 font is a simple font with no descendant, so this one dictionary holds the
        // widths, one for each code from 0. The subset must have at least one glyph, or the last
        // code would wrap around.
        file_.writeObject(subset_.object, formatted("<< /Type /Font\n"
                                                    "   /Subtype /Type1\n"
                                                    "   /BaseFont /%s\n"
                                                    "   /FirstChar 0\n"
                                                    "   /LastChar %d\n"
                                                    "   /FontDescriptor %d 0 R\n"
                                                    "   /Widths [%s ]\n"
                                                    "    /ToUnicode %d 0 R\n"
                                                    ">>\n",
                                                    nameOf(program), program.widths.size() - 1, descriptor,
                                                    listOf(program.widths), toUnicode));
    }

    /// In PDF/A, writes which glyphs the subset has and returns the descriptor's entry for that.
    std::string writeCidSet()
    {
        if (!file_.isPdfA())
            return {};
        std::string bits(65536, '\0');
        // The highest bit of a byte stands for its lowest CID. Ten glyphs set the first byte to
        // 0xFF and the second to 0xC0.
        for (size_t cid = 0; cid < subset_.glyphs.size(); ++cid)
            bits[cid / 8] = static_cast<char>(bits[cid / 8] | 0x80 >> cid % 8);

        // The stream and its length are separate objects whose numbers are reserved together, so
        // the dictionary can refer to a length that is written after it. That length is the size
        // of the compressed data.
        const StreamObjects objects = file_.reserveStream();
        const std::string data = file_.deflated(bits);
        file_.writeObject(objects.stream,
                          formatted("<<   /Filter /FlateDecode\n     /Length %d 0 R\n>>\nstream\n%s\nendstream\n",
                                    objects.length, data));
        file_.writeLength(objects.length, data.size());
        return formatted("   /CIDSet %d 0 R\n", objects.stream);
    }

    // The two entry arguments are pasted in as they are, so each must be empty or consist of
    // complete lines.
    PdfResource writeDescriptor(const FontProgram& program, std::string_view firstEntries, int capHeight,
                                std::string_view lastEntries)
    {
        return file_.writeObject(file_.reserve(),
                                 formatted("<< /Type /FontDescriptor\n"
                                           "%s"
                                           "   /FontName /%s\n"
                                           "   /Flags 4\n"
                                           "   /FontBBox [ %d %d %d %d ]\n"
                                           "   /ItalicAngle 0\n"
                                           "   /Ascent %d\n"
                                           "   /Descent %d\n"
                                           "   /CapHeight %d\n"
                                           "   /StemV 80\n"
                                           "   /StemH 80\n"
                                           "%s"
                                           ">>\n",
                                           firstEntries, nameOf(program), program.xMin, program.yMin, program.xMax,
                                           program.yMax, program.ascent, program.descent, capHeight, lastEntries));
    }

    // The width array starts at CID 0 and runs without gaps, so the width at index i has to be
    // that of the glyph at position i in the subset.
    PdfResource writeCidFont(const FontProgram& program, std::string_view subtype, std::string_view entries,
                             PdfResource descriptor)
    {
        return file_.writeObject(file_.reserve(),
                                 formatted("<< /Type /Font\n"
                                           "   /Subtype /%s\n"
                                           "   /BaseFont /%s\n"
                                           "%s"
                                           "   /CIDSystemInfo\n"
                                           "   << /Registry (Adobe)\n"
                                           "      /Ordering (Identity)\n"
                                           "      /Supplement 0\n"
                                           "   >>\n"
                                           "   /FontDescriptor %d 0 R\n"
                                           "   /W [0 [%s ]]\n"
                                           ">>\n",
                                           subtype, nameOf(program), entries, descriptor, listOf(program.widths)));
    }

    // Identity-H reads each two-byte code as a CID, so text shown in this font must use positions
    // in the subset as its codes.
    void writeType0(const FontProgram& program, PdfResource cidFont, std::string_view entries, PdfResource toUnicode)
    {
        file_.writeObject(subset_.object, formatted("<< /Type /Font\n"
                                                    "   /Subtype /Type0\n"
                                                    "   /BaseFont /%s\n"
                                                    "   /Encoding /Identity-H\n"
                                                    "   /DescendantFonts [ %d 0 R]\n"
                                                    "%s"
                                                    "   /ToUnicode %d 0 R\n"
                                                    ">>\n",
                                                    nameOf(program), cidFont, entries, toUnicode));
    }

    // The descriptor and the font dictionaries all get their name here, so they agree even when
    // the limit cuts it short. PDF/A has its own limit.
    std::string nameOf(const FontProgram& program) const
    {
        return escapeFontName(program.name, file_.isPdfA() ? PdfALimits::kMaxNameLength : kMaxNameLength);
    }

    // Font 3 with subset 1 gives "CairoFont-3-1", so the subsets of one font get different names
    // as long as their ids differ.
    std::string madeUpName() const { return formatted("CairoFont-%d-%d", font_.id(), subset_.id); }

    std::string postScriptName() const
    {
        // The name belongs to the face, so the lock is held until it has been copied into the
        // returned string. A null or empty name is replaced by the made-up one.
        const FontSource::LockedFace face = source_.lockFace();
        const char* const name = FT_Get_Postscript_Name(face.get());
        return name && *name ? name : madeUpName();
    }

    // The cap height for CFF and Type 1 programs; a TrueType program gives its yMax instead.
    static constexpr int kNominalCapHeight = 500;

    PdfFile& file_;
    SubsetFont& font_;
    const Subset& subset_;
    const FontSource& source_;
};

/// Disabled rows count: a row may have been disabled after pages have used it.
const Base14FontEntry* findRow(const ZolvyDrawing::FontFaceMark& mark)
{
    // A null table has no rows, and any other must close with the end row, since nothing else
    // stops the search. Rows that lack a name are skipped, and the first match wins.
    for (const Base14FontEntry* row = ZolvyDrawing::pdfBase14Table; row && row->kind != BASE14_END; ++row) {
        if (row->family && row->style && row->baseFont && mark.family == row->family && mark.style == row->style)
            return row;
    }
    return nullptr;
}

void writeStandardFont(PdfFile& file, const SubsetFont& font, const Subset& subset)
{
    const Base14FontEntry* row = findRow(font.mark());
    if (!row)
        return;
    // A viewer knows the standard fonts, so there is no font file, descriptor or widths. Symbol
    // and Zapf Dingbats keep their built-in encoding; only text fonts are given one.
    file.writeObject(subset.object,
                     formatted("<< /Type /Font\n   /Subtype /Type1\n   /Name /f-%d-%d\n   /BaseFont /%s\n%s>>\n",
                               font.id(), subset.id, escapeFontName(row->baseFont, kMaxNameLength),
                               row->kind == BASE14_TEXT ? "   /Encoding /WinAnsiEncoding\n" : ""));
}

} // namespace

void writeFont(PdfFile& file, SubsetFont& font, const Subset& subset, FontBudget& budget)
{
    // Asked first, because a font marked as standard may have outlines as well and would then be
    // embedded.
    if (font.mark().isStandard14())
        writeStandardFont(file, font, subset);
    else if (font.source().hasOutlines())
        EmbeddedFontWriter(file, font, subset).write(budget);
    else
        writeType3Font(file, font, subset);
}

} // namespace ZolvyPdf
