/*
 * Writes the texts about a document in the two forms a PDF carries them: the information
 * dictionary and the XMP packet. Both first fill in the default tool name and then leave out any
 * text that is still null. Text for the packet goes through archivedText and then XML escaping.
 * The dictionary uses archivedText only for PDF/A, which keeps the characters of the two in step.
 * The helpers share no state; each returns a string or appends to the one it is given.
 */
#include "pdf/writer/Metadata.h"

#include "common/Unicode.h"
#include "pdf/PdfString.h"
#include "pdf/writer/Format.h"
#include "pdf/writer/TextStrings.h"
#include "xml/XmlEscaping.h"

#include <chrono>

namespace ZolvyPdf {
namespace {

constexpr char kDefaultTool[] = "Zolvy Kalmo                           ";
// Counts line feeds as well as blanks: a line feed falls on each multiple of 100 from 0 to 2000,
// so the padding is 21 line feeds and 2027 blanks.
constexpr int kXmpPadding = 2048;

// Changes its own copy, so the caller's struct keeps its nulls. An empty text is not null and
// stays empty.
Metadata withDefaults(Metadata metadata)
{
    for (const char** tool : {&metadata.creator, &metadata.producer})
        if (!*tool)
            *tool = kDefaultTool;
    return metadata;
}

/// The real text, less the characters that XML cannot hold.
std::string archivedText(std::string_view given)
{
    std::u32string text = ZCommon::utf8ToUtf32(plainText(given));
    // Needs whole code points, since U+FFFE and U+FFFF are three bytes each in UTF-8. Text that
    // decodes to A, U+0001, B and a tab comes out as A, B and the tab.
    std::erase_if(text, [](char32_t c) {
        return (c < ' ' && c != '\t' && c != '\n' && c != '\r') || c == 0x7F || c == 0xFFFE || c == 0xFFFF;
    });
    return ZCommon::utf32ToUtf8(text);
}

std::string xmlText(std::string_view given)
{
    std::string escaped, out;
    // The carriage returns are replaced after the escaping. Done before it, the ampersand of the
    // reference would itself be escaped.
    ZolvyXML::escapeXml(escaped, archivedText(given), ZolvyXML::EscapeFor::Verbatim);
    // A parser would turn a bare carriage return into a line feed. Written in decimal, as PDF files have had it.
    for (const char c : escaped)
        out += c == '\r' ? "&#13;" : std::string_view(&c, 1);
    return out;
}

std::string xmpDate(std::time_t time)
{
    using namespace std::chrono;
    const sys_seconds moment{seconds{time}};
    // Rounds toward the past, so a time before 1970 still has a clock that is not negative: -1
    // becomes 1969-12-31T23:59:59Z.
    const sys_days day = floor<days>(moment);
    const year_month_day date{day};
    const hh_mm_ss clock{moment - day};
    // Holds for 0 to 99: 7 becomes 107, and without its first digit that is "07".
    const auto two = [](auto number) { return std::to_string(100 + number).substr(1); };
    return formatted("%d-%s-%sT%s:%s:%sZ", int{date.year()}, two(unsigned{date.month()}), two(unsigned{date.day()}),
                     two(clock.hours().count()), two(clock.minutes().count()), two(clock.seconds().count()));
}

void appendDublinCore(std::string& out, const Metadata& metadata)
{
    out += "\t<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\">\n"
           "\t\t<dc:format>application/pdf</dc:format>\n";
    // The creator of Dublin Core is the author. The field named creator is the tool and goes to
    // xmp:CreatorTool instead.
    if (metadata.author)
        appendFormat(out,
                     "\t\t<dc:creator>\n\t\t\t<rdf:Seq>\n\t\t\t\t<rdf:li>%s</rdf:li>\n\t\t\t</rdf:Seq>\n"
                     "\t\t</dc:creator>\n",
                     xmlText(metadata.author));
    for (const auto& [name, text] : {std::pair("title", metadata.title), std::pair("description", metadata.subject)})
        if (text)
            appendFormat(out,
                         "\t\t<dc:%s>\n\t\t\t<rdf:Alt>\n\t\t\t\t<rdf:li xml:lang=\"x-default\">%s</rdf:li>\n"
                         "\t\t\t</rdf:Alt>\n\t\t</dc:%s>\n",
                         name, xmlText(text), name);
    out += "\t</rdf:Description>\n";
}

} // namespace

std::string informationDictionary(const Metadata& metadata, bool pdfA)
{
    // After this the creator is never null, so the first entry always writes the opening brackets,
    // even when no text was set.
    const Metadata texts = withDefaults(metadata);
    const std::pair<const char*, const char*> entries[] = {
        {"Creator", texts.creator}, {"Producer", texts.producer}, {"Title", texts.title},
        {"Author", texts.author},   {"Subject", texts.subject},   {"Keywords", texts.keywords},
    };
    std::string out;
    for (const auto& [key, text] : entries)
        if (text)
            appendFormat(out, "%s /%s %s\n", out.empty() ? "<<" : "  ", key,
                         textString(pdfA ? ZolvyAccess::escapePdfString(archivedText(text)) : text));
    return out += ">>\n";
}

std::string xmpPacket(const Metadata& metadata, std::time_t time)
{
    const Metadata texts = withDefaults(metadata);
    const std::string date = xmpDate(time);
    std::string out = formatted("<?xpacket begin='\xEF\xBB\xBF' id='W5M0MpCehiHzreSzNTczkc9d'?>\n"
                                "<x:xmpmeta x:xmptk=\"3.1-701\" xmlns:x=\"adobe:ns:meta/\">\n"
                                "\t<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
                                "\t\t<rdf:Description rdf:about=\"\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\">\n"
                                "\t\t<xmp:CreateDate>%s</xmp:CreateDate>\n"
                                "\t\t<xmp:CreatorTool>%s</xmp:CreatorTool>\n"
                                "\t\t<xmp:ModifyDate>%s</xmp:ModifyDate>\n"
                                "\t\t<xmp:MetadataDate>%s</xmp:MetadataDate>\n"
                                "\t</rdf:Description>\n",
                                date, xmlText(texts.creator), date, date);
    appendDublinCore(out, texts);
    for (const auto& [name, text] : {std::pair("Producer", texts.producer), std::pair("Keywords", texts.keywords)})
        if (text)
            appendFormat(out,
                         "\t<rdf:Description rdf:about=\"\" xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\">\n"
                         "\t\t<pdf:%s>%s</pdf:%s>\n\t</rdf:Description>\n",
                         name, xmlText(text), name);
    out += "\t<rdf:Description rdf:about=\"\" xmlns:pdfaid=\"http://www.aiim.org/pdfa/ns/id/\">\n"
           "\t\t<pdfaid:part>1</pdfaid:part>\n\t\t<pdfaid:conformance>B</pdfaid:conformance>\n"
           "\t</rdf:Description>\n</rdf:RDF>\n</x:xmpmeta>";
    // Room for a tool to edit the packet in place.
    for (int i = 0; i < kXmpPadding; ++i)
        out += i % 100 == 0 ? '\n' : ' ';
    // The 'w' marks the packet as writable, without which a tool would not use the padding.
    return out += "\n<?xpacket end='w'?>";
}

} // namespace ZolvyPdf
