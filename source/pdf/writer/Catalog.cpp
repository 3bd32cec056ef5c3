/*
 * Writes the document catalog and the objects that hang from it. writeCatalog reserves the
 * catalog's number, writes the outline, and for a plain document then finishes with the catalog.
 * For PDF/A it first adds the colour profile, the XMP metadata and the output intent, which refers
 * to the profile. Lengths of the streams written here are objects of their own, filled in after
 * the stream.
 */
#include "pdf/writer/Catalog.h"

#include "pdf/writer/Switches.h"
#include "pdf/writer/TextStrings.h"

namespace ZolvyPdf {
namespace {

constexpr char kSrgbProfile[] = {
#include "pdf/writer/SrgbProfile.inc"
};

/// Entry i becomes the object `root` + i.
std::string outlineItem(const PdfOutlineEntry& entry, std::int64_t root)
{
    std::string out = "<<";
    if (entry.title)
        appendFormat(out, "     /Title%s\n", textString(entry.title));
    // The links are indexes into the entries, and a negative one means that there is no such
    // neighbour. With a root of 20, index 3 becomes object 23, and index 0 is the root itself.
    const std::pair<const char*, int> links[] = {
        {"Parent", entry.parent}, {"First", entry.first}, {"Last", entry.last},
        {"Prev", entry.prev},     {"Next", entry.next},
    };
    for (const auto& [key, index] : links)
        if (index >= 0)
            appendFormat(out, "     /%s %d 0 R\n", key, root + index);
    // A negative count tells the reader to show the item closed.
    if (entry.count >= 0)
        appendFormat(out, "     /Count -%d\n", entry.count);
    if (entry.page >= 0)
        appendFormat(out, "     /Dest [%d /FitH %f]\n", entry.page, entry.top);
    return out += ">>\n";
}

/// Returns the catalog's entries for the outline.
std::string writeOutline(PdfFile& file, std::span<const PdfOutlineEntry> entries)
{
    if (entries.empty())
        return {};
    const std::int64_t root = file.reserve();
    file.writeObject(file.objectCount(), formatted("<<   /First %d 0 R\n     /Last %d 0 R\n     /Count %d\n>>\n",
                                                   root + entries[0].first, root + entries[0].last, entries[0].count));
    // Entry 0 was the root. The others must get the numbers right after it, in order, because
    // outlineItem computes its links from that. Reserving anything else in between would shift
    // them.
    for (const PdfOutlineEntry& entry : entries.subspan(1))
        file.writeObject(file.reserve(), outlineItem(entry, root));
    return formatted("   /Outlines %d 0 R\n   /PageMode /UseOutlines\n", root);
}

PdfResource writeXmp(PdfFile& file, const Metadata& metadata)
{
    const std::string packet = xmpPacket(metadata, pdfStreamEncodingSwitch.now());
    const PdfResource length = file.reserve(), stream = file.reserve();
    // The packet stays uncompressed, since PDF/A-1 allows no filter on the metadata.
    file.writeObject(stream, formatted("<<     /Length %d 0 R\n     /Type /Metadata\n     /Subtype /XML\n>>\n"
                                       "stream\n%s\nendstream\n",
                                       length, packet));
    // The line break before endstream is not part of the length.
    file.writeLength(length, packet.size());
    return stream;
}

// GTS_PDFA1 is the subtype for the later parts of PDF/A too, not just the first.
PdfResource writeOutputIntent(PdfFile& file, PdfResource profile)
{
    return file.writeObject(file.reserve(),
                            formatted("<< /Type /OutputIntent\n   /DestOutputProfile %d 0 R\n   /S /GTS_PDFA1\n"
                                      "   /RegistryName (http://www.color.org)\n"
                                      "   /OutputConditionIdentifier (IEC 61966-2.1 Default RGB colour space - sRGB)\n"
                                      "   /Info (sRGB IEC61966-2.1)\n>>\n",
                                      profile));
}

} // namespace

PdfResource writeCatalog(PdfFile& file, PdfResource pagesTree, std::span<const PdfOutlineEntry> outline,
                         const Metadata& metadata)
{
    const PdfResource catalog = file.reserve();
    const std::string opening = formatted("<< /Type /Catalog\n   /Pages %d 0 R\n", pagesTree);
    // Both kinds of catalog share the opening and this closing, which also ends the dictionary.
    // The PDF/A entries go in between.
    const std::string closing = writeOutline(file, outline) + ">>\n";
    if (!file.isPdfA())
        return file.writeObject(catalog, opening + closing);

    // The dictionary below names FlateDecode outright, so the data must be deflated whatever the
    // file's own setting for compression. /N 3 stands for the three components of RGB.
    const std::string profileData = file.deflated({kSrgbProfile, sizeof kSrgbProfile});
    const PdfResource profileLength = file.reserve(), profile = file.reserve();
    file.writeObject(profile, formatted("<<   /Filter /FlateDecode\n     /Length %d 0 R\n     /N 3\n>>\n"
                                        "stream\n%s\nendstream\n",
                                        profileLength, profileData));
    const PdfResource xmp = writeXmp(file, metadata);
    const PdfResource intent = writeOutputIntent(file, profile);
    file.writeObject(
        catalog, formatted("%s   /OutputIntents [ %d 0 R ]\n   /Metadata %d 0 R\n%s", opening, intent, xmp, closing));
    // This counts the compressed bytes, not those of the profile.
    file.writeLength(profileLength, profileData.size());
    return catalog;
}

} // namespace ZolvyPdf
