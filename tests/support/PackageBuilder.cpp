/*
 * Builds XPS packages and plain ZIP containers in memory, and turns saved ones back into text. The
 * calls on PackageBuilder just collect pages, parts, relationships, content types and omissions;
 * entries() then derives the whole list of ZIP entries from them, makeZip packs it and openZip
 * loads it. saveToZip and readZip lead the other way. Names and contents go into the markup
 * unescaped, so they must already be valid there.
 */
#include "support/PackageBuilder.h"

#include "common/Numbers.h"
#include "package/FixedDocumentPart.h"
#include "package/FixedDocumentSequencePart.h"
#include "package/PartNames.h"
#include "package/zip/ZipReader.h"
#include "package/zip/ZipWriter.h"

#include <algorithm>
#include <stdexcept>

namespace ZolvyTest {
namespace {

using namespace ZolvyAccess;

// Both the namespace of the markup and the stem of the short relationship types: "printticket"
// becomes kXps + "/printticket".
const std::string kXps = "http://schemas.microsoft.com/xps/2005/06";
const std::string kOpc = "http://schemas.openxmlformats.org/package/2006";

const std::map<std::string, std::string> kUsualContentTypes = {
    {"rels", "application/vnd.openxmlformats-package.relationships+xml"},
    {"fdseq", "application/vnd.ms-package.xps-fixeddocumentsequence+xml"},
    {"fdoc", "application/vnd.ms-package.xps-fixeddocument+xml"},
    {"fpage", "application/vnd.ms-package.xps-fixedpage+xml"},
    {"dict", "application/vnd.ms-package.xps-resourcedictionary+xml"},
    {"struct", "application/vnd.ms-package.xps-documentstructure+xml"},
    {"frag", "application/vnd.ms-package.xps-storyfragments+xml"},
    {"xml", "application/vnd.ms-printing.printticket+xml"},
    {"odttf", "application/vnd.ms-package.obfuscated-opentype"},
    {"ttf", "application/vnd.ms-opentype"},
    {"otf", "application/vnd.ms-opentype"},
    {"ttc", "application/vnd.ms-opentype"},
    {"png", "image/png"},
    {"jpg", "image/jpeg"},
    {"tif", "image/tiff"},
    {"wdp", "image/vnd.ms-photo"},
    {"icc", "application/vnd.ms-color.iccprofile"},
};

std::string documentName(std::size_t document)
{
    return "Documents/" + std::to_string(document + 1) + "/FixedDocument.fdoc";
}

// Must agree with the relative "Pages/P.fpage" that entries() writes into the document.
std::string pageName(std::size_t document, std::size_t page)
{
    return "Documents/" + std::to_string(document + 1) + "/Pages/" + std::to_string(page + 1) + ".fpage";
}

std::string contentTypesMarkup(std::map<std::string, std::string> types)
{
    // insert keeps the keys that are there, so a type given by the test wins over the usual one
    // for that extension.
    types.insert(kUsualContentTypes.begin(), kUsualContentTypes.end());
    std::string markup = "<Types xmlns=\"" + kOpc + "/content-types\">";
    for (const auto& [subject, type] : types)
        markup += (subject.starts_with('/') ? "<Override PartName=\"" : "<Default Extension=\"") + subject +
                  "\" ContentType=\"" + type + "\"/>";
    return markup + "</Types>";
}

} // namespace

std::string makeZip(const std::vector<Entry>& entries, bool deflate)
{
    std::string bytes;
    ZCommon::ZStringOutputStream out(bytes);
    ZipWriter zip(out);
    for (const Entry& entry : entries) {
        const auto plain = [&](ZCommon::ZOutputStream& stream) { stream.writeString(entry.data); };
        const DeflatedData deflated(plain);
        // The stored form takes over the info of the deflated data and changes what differs: 1000
        // bytes deflated to 300 get a compressedSize of 1000 again.
        ZipEntryInfo stored = deflated.getInfo();
        stored.method = ZipEntryInfo::kStored;
        stored.compressedSize = stored.size;
        if (deflate)
            zip.add(entry.name, deflated);
        else
            zip.add(entry.name, stored, plain);
    }
    zip.finish();
    return bytes;
}

std::map<std::string, std::string> readZip(std::string_view zip)
{
    ZipReader reader(ZipInput::fromMemory(std::string(zip)));
    // By part name, then by piece number. The numeric key puts piece 10 after piece 2, whatever
    // their order in the container.
    std::map<std::string, std::map<int, std::string>> pieces;
    for (const ZipEntry& entry : reader.listEntries()) {
        if (entry.name.ends_with('/'))
            continue;
        // "a.xml/[1].last.piece" is piece 1 of "a.xml", as stoi stops at the closing bracket.
        // Without a bracket, substr returns the full name, and the entry counts as piece 0. A
        // whole part therefore clashes with a first piece of the same name.
        const std::size_t bracket = entry.name.ends_with(".piece") ? entry.name.rfind("/[") : std::string::npos;
        const int number = bracket == std::string::npos ? 0 : std::stoi(entry.name.substr(bracket + 2));
        const auto [piece, isNew] = pieces[entry.name.substr(0, bracket)].try_emplace(number);
        if (!isNew)
            throw std::runtime_error("twice in the container: " + entry.name);
        ZCommon::ZStringOutputStream out(piece->second);
        reader.stream(entry, out);
    }

    std::map<std::string, std::string> entries;
    for (const auto& [name, numbered] : pieces)
        for (const auto& piece : numbered)
            entries[name] += piece.second;
    return entries;
}

std::string pageMarkup(std::string_view content, double width, double height)
{
    return "<FixedPage xmlns=\"" + kXps + "\" xmlns:x=\"" + kXps + "/resourcedictionary-key\" xml:lang=\"en\" Width=\"" +
           ZCommon::formatGeneral(width, 15) + "\" Height=\"" + ZCommon::formatGeneral(height, 15) + "\">" +
           std::string(content) + "</FixedPage>";
}

std::string relationshipsMarkup(const std::vector<Related>& relationships)
{
    std::string markup = "<Relationships xmlns=\"" + kOpc + "/relationships\">";
    // The ids R0, R1 and so on have to be unique within this one relationships part, not in the
    // package.
    int id = 0;
    for (const auto& [target, type] : relationships)
        markup += "<Relationship Id=\"R" + std::to_string(id++) + "\" Type=\"" +
                  (type.starts_with("http") ? type : kXps + "/" + type) + "\" Target=\"" + target + "\"/>";
    return markup + "</Relationships>";
}

PackageBuilder& PackageBuilder::page(std::string_view content, const std::vector<Entry>& resources)
{
    return rawPage(pageMarkup(content), resources);
}

PackageBuilder& PackageBuilder::rawPage(std::string markup, const std::vector<Entry>& resources)
{
    // Taken before the page is added, so the size is the new page's index. The first page after
    // one nextDocument() is "Documents/2/Pages/1.fpage".
    const std::string name = pageName(documents_.size() - 1, documents_.back().size());
    documents_.back().emplace_back();
    part({name, std::move(markup)});
    // The target is absolute, so the page's folder does not matter. Pages may share a resource: it
    // is collected twice, and entries() makes one entry with the later data.
    for (const Entry& resource : resources)
        part(resource).relate(name, {withLeadingSlash(resource.name)});
    return *this;
}

PackageBuilder& PackageBuilder::linkTargets(const std::vector<std::string>& names)
{
    // The last document must have a page by now. The assignment replaces the targets of an earlier
    // call and yields the stored string, so the lines below append in place.
    std::string& content = documents_.back().back() = "<PageContent.LinkTargets>";
    for (const std::string& name : names)
        content += "<LinkTarget Name=\"" + name + "\"/>";
    content += "</PageContent.LinkTargets>";
    return *this;
}

PackageBuilder& PackageBuilder::nextDocument()
{
    // The builder starts with one document, so the first call makes the second. Earlier documents
    // can get no more pages.
    documents_.emplace_back();
    return *this;
}

PackageBuilder& PackageBuilder::part(Entry entry)
{
    entry.name = std::string(withoutLeadingSlash(entry.name));
    parts_.push_back(std::move(entry));
    return *this;
}

PackageBuilder& PackageBuilder::without(std::string name)
{
    // Compared with the entry names as it stands, so it must have no leading slash. It also drops
    // a part() of that name.
    omitted_.push_back(std::move(name));
    return *this;
}

PackageBuilder& PackageBuilder::relate(const std::string& source, Related relationship)
{
    relationships_[std::string(withoutLeadingSlash(source))].push_back(std::move(relationship));
    return *this;
}

PackageBuilder& PackageBuilder::contentType(std::string nameOrExtension, std::string type)
{
    contentTypes_[std::move(nameOrExtension)] = std::move(type);
    return *this;
}

std::vector<Entry> PackageBuilder::entries() const
{
    std::vector<Entry> entries;
    std::map<std::string, std::size_t> positions;
    // The first put of a name fixes its place and the last one its data, while an omitted name is
    // dropped whoever puts it. The collected parts must come last for this reason: they replace
    // generated entries without moving them.
    const auto put = [&](const std::string& name, const std::string& data) {
        if (std::ranges::count(omitted_, name) != 0)
            return;
        if (const auto [position, isNew] = positions.try_emplace(name, entries.size()); isNew)
            entries.emplace_back(name, data);
        else
            entries[position->second].data = data;
    };

    put("[Content_Types].xml", contentTypesMarkup(contentTypes_));
    // A copy, because the relationship to the sequence is added to those of the test, and a second
    // call must not find it there already.
    auto relationships = relationships_;
    relationships[""].push_back({"/FixedDocumentSequence.fdseq", "fixedrepresentation"});
    put("_rels/.rels", relationshipsMarkup(relationships[""]));

    std::string sequence = "<FixedDocumentSequence xmlns=\"" + kXps + "\">";
    for (std::size_t document = 0; document < documents_.size(); ++document)
        sequence += "<DocumentReference Source=\"/" + documentName(document) + "\"/>";
    put("FixedDocumentSequence.fdseq", sequence + "</FixedDocumentSequence>");

    // Makes the references alone; the page texts are among parts_. A page left out by without() is
    // thus still referred to.
    for (std::size_t document = 0; document < documents_.size(); ++document) {
        std::string markup = "<FixedDocument xmlns=\"" + kXps + "\">";
        for (std::size_t page = 0; page < documents_[document].size(); ++page)
            markup += "<PageContent Source=\"Pages/" + std::to_string(page + 1) + ".fpage\">" +
                      documents_[document][page] + "</PageContent>";
        put(documentName(document), markup + "</FixedDocument>");
    }
    for (const auto& [source, related] : relationships)
        put(relsPartNameFor(source), relationshipsMarkup(related));
    for (const Entry& entry : parts_)
        put(entry.name, entry.data);
    return entries;
}

std::unique_ptr<ZAPackage> PackageBuilder::open() const
{
    return openZip(zip());
}

std::unique_ptr<ZAPackage> openZip(std::string_view zip)
{
    // open() passes a temporary string, so it relies on the bytes not being needed after this
    // call.
    return ZAPackage::readFromMemory("test.xps", {reinterpret_cast<const std::uint8_t*>(zip.data()), zip.size()});
}

std::string saveToZip(ZAPackage& package)
{
    // The call with an empty buffer returns the size and the next one fills it, so the package
    // must not change in between.
    std::string zip(package.writeToBuffer({}), '\0');
    package.writeToBuffer({reinterpret_cast<std::uint8_t*>(zip.data()), zip.size()});
    return zip;
}

// Both indexes count from 0, unlike the part names: page 0 of document 1 is
// "Documents/2/Pages/1.fpage" in a built package.
ZAFixedPagePart& pageOf(ZAPackage& package, std::size_t page, std::size_t document)
{
    return package.getFixedDocumentSequencePart().getDocumentPart(document).getPagePart(page);
}

std::string markupOf(ZAPart& part)
{
    return part.as<ZAXMLPart>().getDocument().serialize();
}

} // namespace ZolvyTest
