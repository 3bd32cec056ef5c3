// Usage: make_seeds TEXTS OUTPUT
// Writes a folder of seeds for each target: those in TEXTS, and files that are made here.

#include "Operations.h"

#include "common/Files.h"
#include "pdf/fonts/FontProgram.h"
#include "render/fonts/FontFace.h"
#include "support/Fonts.h"
#include "support/Images.h"
#include "support/PackageBuilder.h"

#include <filesystem>
#include <fstream>

using namespace ZolvyFuzz;
using namespace ZolvyTest;
namespace fs = std::filesystem;

namespace {

// The root of all seed folders. It has to be set before the first call of add.
fs::path output;

// Creates the target's folder when it is first needed. A file that already has this name is
// overwritten.
void add(const fs::path& target, const std::string& name, std::string_view bytes)
{
    fs::create_directories(output / target);
    std::ofstream(output / target / name) << bytes;
}

/// In the texts, a line of four dashes stands for the divider.
void addText(const fs::path& path)
{
    std::string text = ZCommon::readFile(path);
    // Five characters, the dashes and their line break, give way to one form feed, so "a\n----\nb"
    // becomes "a\n\fb". A later line of dashes stays as it is.
    if (const size_t dashes = text.find("----\n"); dashes != std::string::npos)
        text.replace(dashes, 5, 1, kDivider);
    // The folder that directly holds a text names its target.
    const fs::path target = path.parent_path().filename();
    if (target != "page")
        return add(target, path.filename(), text);
    // A page seed needs a leading byte that chooses the operation, so each text is written eight
    // times. The digits work as that byte because '0' is 48, a multiple of eight: '0' to '7' give
    // remainders 0 to 7. The text "x.txt" becomes "0x.txt" to "7x.txt".
    for (char operation = '0'; operation < char{'0' + kPageOperations}; ++operation)
        add(target, operation + path.filename().string(), operation + text);
}

// Writes one file for each layout from 0 up to the last, so the enumerators must be consecutive
// and the caller must name the final one. A layout added behind it is not covered until the calls
// in main change.
template <class Layout>
void addImages(const std::string& format, std::string (*file)(const TestImage&, Layout), Layout last)
{
    // A width of 17 is one more than a multiple of 8 and 16, so formats that code in blocks get an
    // incomplete one at the edge. The two resolutions differ, so that they can be told apart.
    TestImage image = quadrantImage(17, 16).withResolution(120, 96);
    image.pixels[0] = 0x80402010;
    for (int layout = 0; layout <= static_cast<int>(last); ++layout)
        add("image", std::to_string(layout) + '.' + format, file(image, Layout{layout}));
}

/// A JPEG that states its resolution only in an Exif marker and in a Photoshop marker.
void addJpegWithMarkers()
{
    using namespace std::string_literals;
    // The suffix at the end makes this a string of full length. Without it the text would end at
    // its first zero byte.
    const std::string exif = "Exif\0\0MM\0*\0\0\0\x08\0\x03"
                             "\x01\x1A\0\x05\0\0\0\x01\0\0\0\x32"
                             "\x01\x1B\0\x05\0\0\0\x01\0\0\0\x32"
                             "\x01\x28\0\x03\0\0\0\x01\0\x02\0\0"
                             "\0\0\0\0\0\0\0\x96\0\0\0\x01"s;
    const std::string photoshop = "Photoshop 3.0\0"
                                  "8BIM\x03\xED\0\0\0\0\0\x10\0\x96\0\0\0\x01\0\x01\0\x96\0\0\0\x01\0\x01"s;
    for (const auto& [marker, content] : {std::pair('\xE1', exif), std::pair('\xED', photoshop)}) {
        // The length of a JPEG segment counts its own two bytes but not the marker, so 64 bytes of
        // content give 66. The high byte is fixed at zero, which limits the content to 253 bytes.
        const std::string head = {'\xFF', marker, '\0', static_cast<char>(content.size() + 2)};
        // The segment goes behind the two bytes that start every JPEG file. The first four
        // characters of the content name the seed, "Exif.jpg" or "Phot.jpg".
        add("image", content.substr(0, 4) + ".jpg", jpegFile(quadrantImage(8, 8)).insert(2, head + content));
    }
}

/// Subsets of a few glyphs, so that a change is likely to hit a table that is read.
void addFonts()
{
    using namespace ZolvyPdf;
    FontBudget budget;
    for (const char* path : {kLiberationSans, kDejaVuSansMono, kNimbusSansCff}) {
        const auto font = ZolvyAccess::FontFace::open(fontBytes(path));
        const FT_Face face = font->freeTypeFace();
        const std::string name = fs::path(path).stem();
        // Glyph 0 is the one that fonts show for missing characters. An accented letter is often
        // composed of other glyphs, which a subset then has to bring along.
        const uint32_t glyphs[] = {0, font->glyphFor('a'), font->glyphFor(' '), font->glyphFor(U'Å')};
        // There may be no TrueType subset of a font, and then that seed is left out. The other two
        // formats are written for each font.
        if (const auto subset = subsetTrueType(face, glyphs, name, true, budget))
            add("font", name + ".ttf", subset->data);
        add("font", name + ".cff", buildCff(face, glyphs, name, budget).data);
        add("font", name + ".t1", buildType1(face, glyphs, name, budget).data);
    }
}

// Two documents that between them use the rarer features of a package. The first has a named link
// target, a remote dictionary and an image with an escaped blank in its name. In the second, the
// page is taken out again and supplied as two pieces, which a reader has to join.
std::vector<Entry> packageEntries()
{
    constexpr char kPage[] = "Documents/1/Pages/1.fpage";
    constexpr char kDocument[] = "Documents/1/FixedDocument.fdoc";
    const std::string opc = "http://schemas.openxmlformats.org/package/2006/relationships/metadata/";
    return PackageBuilder()
        .rawPage(R"(<FixedPage Width="90" Height="90"><FixedPage.Resources><ResourceDictionary Source="/r.dict"/>)"
                 R"(</FixedPage.Resources><Path Name="Top" Data="M0,0 H9 V9" Fill="{StaticResource b}"/></FixedPage>)",
                 {{"r.dict", R"(<ResourceDictionary><ImageBrush x:Key="b" ImageSource="a%20b.png" Viewbox="0,0,1,1")"
                             R"( Viewport="0,0,9,9"/></ResourceDictionary>)"},
                  {"a%20b.png", pngFile(solidImage(1, 1, 0xFF0000FF))}})
        .linkTargets({"Top"})
        .nextDocument()
        .page("")
        .without("Documents/2/Pages/1.fpage")
        .part({"Documents/2/Pages/1.fpage/[0].piece", R"(<FixedPage Width="9" )"})
        .part({"Documents/2/Pages/1.fpage/[1].last.piece", R"(Height="9"/>)"})
        .part({"s.struct", R"(<DocumentStructure><DocumentStructure.Outline><DocumentOutline><OutlineEntry )"
                           R"(OutlineLevel="2" Description="A" OutlineTarget="Documents/1/FixedDocument.fdoc#Top"/>)"
                           R"(</DocumentOutline></DocumentStructure.Outline></DocumentStructure>)"})
        .relate(kDocument, {"/s.struct", "documentstructure"})
        .part({"f.frag", "<StoryFragments/>"})
        .relate(kPage, {"../../../f.frag", "storyfragments"})
        .part({"t.xml", "<PrintTicket/>"})
        .relate(kPage, {"/t.xml", "printticket"})
        .part({"core", "<coreProperties><dc:creator>A</dc:creator></coreProperties>"})
        .contentType("/core", "application/vnd.openxmlformats-package.core-properties+xml")
        .relate("", {"core", opc + "core-properties"})
        .relate("", {"/a%20b.png", opc + "thumbnail"})
        .entries();
}

void addPackage(const std::string& name, const std::vector<Entry>& entries)
{
    // The form that the package target takes apart: an entry "a" with the content "x" becomes
    // "a\nx\f".
    std::string list;
    for (const Entry& entry : entries)
        list += entry.name + '\n' + entry.data + kDivider;
    add("package", name + ".txt", list);
    add("package", name + "-deflated.xps", makeZip(entries));
    add("package", name + "-stored.xps", makeZip(entries, false));
}

} // namespace

int main(int count, char** arguments)
{
    if (count != 3)
        return 2;
    output = arguments[2];
    for (const auto& entry : fs::recursive_directory_iterator(arguments[1])) {
        if (entry.is_regular_file())
            addText(entry.path());
    }
    // Each call names the last layout of its format.
    addImages("png", pngFile, PngLayout::Rgba16Interlaced);
    addImages("jpg", jpegFile, JpegLayout::AdobeCmyk);
    addImages("tif", tiffFile, TiffLayout::RgbPerCentimetre);
    addImages("wdp", hdPhotoFile, HdPhotoLayout::Cmyk);
    addJpegWithMarkers();
    addFonts();
    addPackage("plain", PackageBuilder().page("").entries());
    addPackage("rich", packageEntries());
}
