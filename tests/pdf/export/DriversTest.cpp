/*
 * Tests the export functions themselves: for a package or one of its documents, to a file or into
 * memory. Small packages are built in memory and exported, and the tests then look at return
 * values, the error field of the handle, progress reports and the target file. The later tests
 * turn to what an export does to the package it reads: its parts, its undo history, the decoded
 * images it holds and the boxes used to find objects.
 */
#include "ExportedPdf.h"
#include "api/Guard.h"
#include "drawing/FontFaceMark.h"
#include "pdf/writer/Switches.h"
#include "render/images/Image.h"
#include "support/Expect.h"
#include "support/Fonts.h"
#include "support/Images.h"
#include "support/PackageBuilder.h"

#include <set>

using namespace ZolvyTest;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

constexpr char kSquare[] = R"(<Path Data="M 10,10 H 90 V 90 H 10 Z" Fill="#80FF0000"/>)";
// NAME is a placeholder that imageSquare replaces. The viewbox of 96 x 96 units is one square inch
// of the image at its own resolution.
constexpr char kImageSquare[] = R"(<Path Data="M 0,0 H 100 V 100 H 0 Z"><Path.Fill>
    <ImageBrush ImageSource="/NAME" Viewbox="0,0,96,96" Viewport="0,0,100,100"/></Path.Fill></Path>)";

std::string imageSquare(const std::string& name)
{
    std::string markup = kImageSquare;
    return markup.replace(markup.find("NAME"), 4, name);
}

// The first argument must point to a std::vector<int>. A total other than 100 is stored as -1, so
// the lists that the tests expect check the total as well.
void noteProgress(void* values, int32_t current, int32_t total)
{
    static_cast<std::vector<int>*>(values)->push_back(total == 100 ? current : -1);
}

// Five pages in all: 96 x 192 and the default size in the first document, then 400 x 200, an empty
// page and another default one in the second.
std::string twoDocuments()
{
    PackageBuilder builder;
    builder.rawPage(pageMarkup(kSquare, 96, 192)).page(kSquare).nextDocument();
    return builder.rawPage(pageMarkup(kSquare, 400, 200)).page("").page(kSquare).zip();
}

TEST(PdfDrivers, EveryPageKeepsItsSizeAndReportsProgress)
{
    const ScratchFolder folder;
    const std::string path = folder.path("out.pdf");
    OwnedPackage package(twoDocuments());
    std::vector<int> progress;
    EXPECT_EQ(ZOPackage_exportToPDF(&package, path.c_str(), noteProgress, &progress), 0);
    // One report at the start and one after each page: five pages make steps of 20.
    EXPECT_THAT(progress, ElementsAre(0, 20, 40, 60, 80, 100));
    const std::string whole = runCommand("pdfinfo -l 9 " + path + " | awk '/^Page .* size/ { print $4, $6 }'").output;
    // Points are 72 to the inch and page units 96, so 96 x 192 becomes 72 x 144 and the default
    // 100 x 100 becomes 75 x 75.
    EXPECT_EQ(whole, "72 144\n75 75\n300 150\n75 75\n75 75\n");

    ZOHandle second = package.document(1);
    progress.clear();
    EXPECT_EQ(ZODocument_exportToPDF(&second, path.c_str(), noteProgress, &progress), 0);
    // The second document has three pages, and the shares are cut to whole numbers: 100 / 3 gives
    // 33 and 200 / 3 gives 66.
    EXPECT_THAT(progress, ElementsAre(0, 33, 66, 100));
    EXPECT_THAT(folder.read("out.pdf"), HasSubstr("/Count 3\n"));
    EXPECT_EQ(second.error, ERR_NONE);
}

TEST(PdfDrivers, MemoryExportsGiveTheSizeNeededAndOneWhenItDoesNotFit)
{
    OwnedPackage package(PackageBuilder().page(kSquare).zip());
    ZOHandle document = package.document();
    const std::string file = ExportedPdf(*package).bytes();
    // No room at all, one byte too few, and an exact fit, which must already be enough.
    for (const int capacity : {0, int(file.size()) - 1, int(file.size())}) {
        std::string ofPackage(capacity, '\0'), ofDocument(capacity, '\0');
        const bool fits = capacity == int(file.size());
        int sizes[2] = {};
        EXPECT_EQ(ZOPackage_exportToPDFWithOptionsInMemory(&package, ofPackage.data(), capacity, &sizes[0], nullptr,
                                                           nullptr, {}),
                  !fits);
        EXPECT_EQ(ZODocument_exportToPDFInMemory(&document, ofDocument.data(), capacity, &sizes[1], nullptr, nullptr),
                  !fits);
        // The size is reported whether or not the file fits, so a caller can ask with capacity 0
        // first and allocate afterwards.
        EXPECT_THAT(sizes, testing::Each(int(file.size())));
        // Comparing with the exported file also requires that all three ways of exporting give the
        // same bytes.
        EXPECT_EQ(ofPackage == file && ofDocument == file, fits);
    }
    // A buffer that is too small sets no error; only the return value of 1 tells of it.
    EXPECT_EQ(package->error | document.error, ERR_NONE);
}

TEST(PdfDrivers, AFailureLeavesTheTargetAndTheWritersSwitchesAsTheyWere)
{
    const ScratchFolder folder;
    const std::string target = folder.write("out.pdf", "earlier");
    const std::string sound = PackageBuilder().page(kSquare).zip();
    // The failures come at different moments: when the target is opened, while it is written
    // (/dev/full opens but refuses data), before the first page, and on the second page after the
    // first has succeeded.
    const struct {
        const char* name;
        std::string zip;
        std::string path;
        int error;
    } cases[] = {
        {"no such folder", sound, folder.path("missing/out.pdf"), ERR_FILE_CANNOT_WRITE},
        {"full disk", sound, "/dev/full", ERR_FILE_CANNOT_WRITE},
        {"no document", OwnedPackage(ZOPackage_create(0, nullptr)).zip(), target, ERR_OBJECT_DOCUMENT_NOT_FOUND},
        {"no page", OwnedPackage(ZOPackage_create(1, nullptr)).zip(), target, ERR_OBJECT_PAGE_NOT_FOUND},
        {"a damaged image on the second page",
         PackageBuilder().page(kSquare).page(imageSquare("a.png"), {{"a.png", "damaged"}}).zip(), target,
         ERR_ACCESS_IMAGE_PNG_ERROR},
    };
    OwnedOptions options(ZOOptions_new());
    // These two options set switches that are global to the writer. A failed export must reset
    // them, or the next export in the process would inherit them.
    ZOOptions_setOption(&options, "SubsetPrefix", "ABCDEF");
    ZOOptions_setOption(&options, "FavorLongStrings", "");
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        OwnedPackage package(each.zip);
        // The function returns 0 even though the export fails, so the error field of the handle is
        // what a caller has to look at.
        EXPECT_EQ(ZOPackage_exportToPDFWithOptions(&package, each.path.c_str(), nullptr, nullptr, *options), 0);
        EXPECT_EQ(package->error, each.error);
        // Nothing but the target may remain, so a temporary file left behind would fail here.
        EXPECT_THAT(folder.list(), ElementsAre("out.pdf"));
        EXPECT_EQ(folder.read("out.pdf"), "earlier");
        EXPECT_FALSE(ZolvyDrawing::pdfBase14Table || ZolvyPdf::pdfSubsetPrefix || ZolvyPdf::pdfFavorLongStrings);
    }

    OwnedPackage empty(ZOPackage_create(1, nullptr));
    // Two handles, because the error is kept in the handle and the first failure would otherwise
    // hide the result of the second.
    ZOHandle toFile = empty.document(), toMemory = empty.document();
    int size = -1;
    EXPECT_EQ(ZODocument_exportToPDF(&toFile, target.c_str(), nullptr, nullptr), 0);
    EXPECT_EQ(ZODocument_exportToPDFInMemory(&toMemory, nullptr, 0, &size, nullptr, nullptr), 0);
    EXPECT_EQ(toFile.error, ERR_INIT_PARSE_ERROR);
    EXPECT_EQ(toMemory.error, ERR_INIT_PARSE_ERROR);
    // The starting value of -1 is still there: a failed export writes no size.
    EXPECT_EQ(size, -1);
    EXPECT_EQ(folder.read("out.pdf"), "earlier");
}

TEST(PdfDrivers, AnExportChangesNothingInThePackageAndKeepsNothingLoaded)
{
    // 300 pixels at 300 per inch are one inch, exactly the viewbox of kImageSquare. At the 100 per
    // inch asked for below, that leaves a width of 100.
    const std::string photo = pngFile(quadrantImage(300, 300).withResolution(300, 300));
    OwnedPackage package(PackageBuilder().page(kSquare).page(imageSquare("a.png"), {{"a.png", photo}}).zip());
    ZOHandle edited = package.page(0);
    ZOPage_checkpoint(&edited);
    ElementHandle root = ZOPage_getFixedPage(&edited);
    ZAXFixedPage_setWidth(&root, 50);
    const std::string afterEdit = contentStreamOf(edited);
    // The edit is taken back but stays available for redo, so the export meets a page with an
    // empty undo list and one step to redo. Both must be the same afterwards.
    ZOPage_undo(&edited);
    const auto before = readZip(package.zip());

    const ExportedPdf pdf(*package, {{"PDF Conformance", "PDF/A-1B"}, {"Resampler.ppi", "100"}});
    EXPECT_THAT(pdf.bytes(), HasSubstr("/Width 100\n"));
    // Nothing else has touched the second page, so a parsed part here would have been left by the
    // export.
    EXPECT_FALSE(ZolvyObjects::partOf<ZolvyAccess::ZAXMLPart>(package.page(1)).isParsed());
    EXPECT_EQ(ZolvyAccess::ZAImageBase::getBytesInUse(), 0u);
    EXPECT_TRUE(readZip(package.zip()) == before);
    EXPECT_FALSE(ZOPackage_getDirty(&package));
    // Undo is tried before redo, since a redo would itself give undo something to take back.
    EXPECT_FALSE(ZOPage_undo(&edited));
    EXPECT_TRUE(ZOPage_redo(&edited));
    EXPECT_EQ(contentStreamOf(edited), afterEdit);
}

TEST(PdfDrivers, AnExportOfThePackageLeavesTheBoxesThatAPixelRenderWould)
{
    // Flattening rewrites the translucent objects and drops the invisible square, all before the target.
    constexpr char kObjects[] = R"(
        <Path Data="M 0,0 H 30 V 30 H 0 Z" Fill="#80FF0000" Opacity="0.5"/>
        <Path Data="M 35,0 H 65 V 30 H 35 Z" Fill="#000000FF"/>
        <Canvas Opacity="0.5"><Path Data="M 70,0 H 100 V 30 H 70 Z" Fill="#FF0000FF"/></Canvas>
        <Glyphs FontUri="/f.ttf" FontRenderingEmSize="20" OriginX="40" OriginY="95" UnicodeString="Wh" Fill="#80000000"/>
        <Path Data="M 0,40 H 30 V 70 H 0 Z" Fill="#FF00FF00"/>)";
    // One point inside each of the five objects, in the order of the markup, and a last one on
    // empty ground.
    const std::pair<int, int> points[] = {{15, 15}, {50, 15}, {85, 15}, {50, 88}, {15, 55}, {85, 55}};
    const auto objectsAt = [&](ZOHandle page) {
        std::vector<int> ids;
        for (const auto& [x, y] : points)
            ids.push_back(ZOPage_findObjectAt(&page, x, y, 100, 100));
        return ids;
    };
    const std::string zip = PackageBuilder().page(kObjects, {{"f.ttf", trueTypeFont()}}).zip();

    const struct {
        const char* name;
        PdfOptions options;
    } cases[] = {{"PDF", {}}, {"PDF/A", kPdfA}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        OwnedPackage package(zip);
        ExportedPdf(*package, each.options);
        // Read before anything is rendered, so these boxes can only come from the export.
        const std::vector<int> exported = objectsAt(package.page());

        std::string rgb(3 * 100 * 100, '\0');
        ZOHandle page = package.page();
        ZOPage_renderToImage(&page, rgb.data(), 100, 100, 1, 0);
        const std::vector<int> rendered = objectsAt(page);
        EXPECT_EQ(exported, rendered);
        EXPECT_EQ(rendered.back(), 0);
        // With 0 at the empty point, six different values mean that the other five points each
        // found an object, the invisible square included.
        EXPECT_EQ(std::set(rendered.begin(), rendered.end()).size(), rendered.size()) << "each point finds its own";
        EXPECT_EQ(page.error, ERR_NONE);
    }

    // A fresh package, since the ones above already hold boxes from their exports and renders.
    OwnedPackage package(zip);
    ZOHandle document = package.document();
    const ScratchFolder folder;
    ZODocument_exportToPDF(&document, folder.path("out.pdf").c_str(), nullptr, nullptr);
    EXPECT_THAT(objectsAt(package.page()), testing::Each(0)) << "an export of a document records no boxes";
}

TEST(PdfDrivers, AnImageIsEmbeddedOnceThoughItIsNotKeptInMemory)
{
    const std::string large = pngFile(solidImage(1600, 1600, 0xFF0000FF), PngLayout::Rgb);
    PackageBuilder builder;
    // Four pages but three different images: the first and last page share a.png.
    for (const char* name : {"a.png", "b.png", "c.png", "a.png"})
        builder.page(imageSquare(name), {{name, large}});
    OwnedPackage package(builder.zip());

    const ScratchFolder folder;
    const auto expectOneImageAtMost = [](void*, int32_t, int32_t) {
        // 1600 x 1600 pixels of 4 bytes are 10,240,000 bytes, one decoded image. The limit is
        // checked at every progress report, so an image has to be released before the next is
        // decoded.
        EXPECT_LE(ZolvyAccess::ZAImageBase::getBytesInUse(), 1600 * 1600 * 4u);
    };
    ZOPackage_exportToPDF(&package, folder.path("out.pdf").c_str(), expectOneImageAtMost, nullptr);
    EXPECT_EQ(countOf(folder.read("out.pdf"), "/Subtype /Image"), 3u);
}

} // namespace
