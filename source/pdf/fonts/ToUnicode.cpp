/*
 * Builds the CMap that leads from a subset's codes back to text, and writes it as a stream. Each
 * code gets one entry, whose text comes from the subset, else from the font's character map, else
 * is the replacement character. Codes have four hex digits in a composite font and two in a simple
 * one, as the codespace range declares.
 */
#include "common/Unicode.h"
#include "pdf/fonts/FontObjects.h"

#include <algorithm>

namespace ZolvyPdf {
namespace {

// The most that a CMap may have in one bfchar block.
constexpr size_t kEntriesPerBlock = 100;
constexpr char32_t kReplacementCharacter = 0xFFFD;

std::string textOf(SubsetFont& font, const Subset& subset, size_t code)
{
    std::string text = subset.texts[code];
    if (text.empty()) {
        const char32_t character = font.source().characterOf(subset.glyphs[code]);
        ZCommon::appendUtf8(text, character ? character : kReplacementCharacter);
    }
    return text;
}

} // namespace

PdfResource writeToUnicode(PdfFile& file, SubsetFont& font, const Subset& subset)
{
    std::string map = formatted("/CIDInit /ProcSet findresource begin\n"
                                "12 dict begin\n"
                                "begincmap\n"
                                "/CIDSystemInfo\n"
                                "<< /Registry (Adobe)\n"
                                "   /Ordering (UCS)\n"
                                "   /Supplement 0\n"
                                ">> def\n"
                                "/CMapName /Adobe-Identity-UCS def\n"
                                "/CMapType 2 def\n"
                                "1 begincodespacerange\n"
                                "%s\n"
                                "endcodespacerange\n",
                                font.isComposite() ? "<0000> <ffff>" : "<00> <ff>");

    // Code 0, the missing glyph, gets no entry. With 251 glyphs, codes 1 to 250 fill blocks of
    // 100, 100 and 50.
    size_t code = 1;
    do {
        const size_t blockEnd = std::min(code + kEntriesPerBlock, subset.glyphs.size());
        appendFormat(map, "%d beginbfchar\n", blockEnd - code);
        for (; code < blockEnd; ++code) {
            map += '<';
            appendHex(map, static_cast<uint32_t>(code), font.isComposite() ? 4 : 2);
            map += "> <";
            // The cast keeps a byte from 0x80 up from being sign-extended to more digits.
            for (const char byte : ZCommon::utf8ToUtf16BE(textOf(font, subset, code)))
                appendHex(map, static_cast<uint8_t>(byte), 2);
            map += ">\n";
        }
        map += "endbfchar\n";
    } while (code < subset.glyphs.size());

    map += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    return file.writeStream(file.compresses(), "", map);
}

} // namespace ZolvyPdf
