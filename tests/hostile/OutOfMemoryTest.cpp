// Fails each allocation of an operation in turn. Every time, the operation must give its right result, or else report
// the lack of memory, leave the package sound and succeed when it is tried again. Nothing may leak.

#include "hostile/Allocations.h"
#include "pdf/fonts/FontProgram.h"
#include "render/fonts/FontFace.h"
#include "support/Files.h"
#include "support/Fonts.h"
#include "support/Host.h"
#include "support/Images.h"
#include "support/PackageBuilder.h"
#include "support/PackageChecks.h"

#include <cairo.h>
#include <gmock/gmock.h>

#include <filesystem>
#include <regex>

namespace ZolvyTest {
namespace {

constexpr char kContent[] = R"(
<Glyphs Name="Top" FontUri="/a.ttf" FontRenderingEmSize="20" OriginX="5" OriginY="20" Fill="#000000"
        UnicodeString="abc" Indices="1;2;3"/>
<Path Data="M0,30 H40 V60 H0 Z"><Path.Fill>
  <ImageBrush ImageSource="/a.png" Viewbox="0,0,4,4" Viewport="0,30,20,20" TileMode="FlipX"/></Path.Fill></Path>
<Path Data="M50,30 H90 V60 Z"><Path.Fill>
  <ImageBrush ImageSource="/a.jpg" Viewbox="0,0,8,8" Viewport="50,30,40,30"/></Path.Fill></Path>
<Canvas Opacity="0.5" Clip="M0,50 H95 V95 H0 Z">
  <Canvas.Resources><ResourceDictionary Source="/a.dict"/></Canvas.Resources>
  <Path Data="M5,55 A40,30 0 0 0 90,60 Z" Fill="{StaticResource fade}" Stroke="{StaticResource dots}"
        StrokeThickness="6" StrokeDashArray="2 1"/>
</Canvas>)";

constexpr char kDictionary[] = R"(<ResourceDictionary>
<LinearGradientBrush x:Key="fade" StartPoint="0,0" EndPoint="30,0" SpreadMethod="Reflect">
  <LinearGradientBrush.GradientStops><GradientStop Color="#FF0000" Offset="0"/>
  <GradientStop Color="#400000FF" Offset="1"/></LinearGradientBrush.GradientStops></LinearGradientBrush>
<VisualBrush x:Key="dots" Viewbox="0,0,4,4" Viewport="0,0,4,4" TileMode="Tile"><VisualBrush.Visual>
  <Glyphs FontUri="/a.otf" FontRenderingEmSize="4" OriginX="0" OriginY="3" Fill="#008000" Indices="1"/>
</VisualBrush.Visual></VisualBrush></ResourceDictionary>)";

constexpr char kStructure[] = R"(<DocumentStructure><DocumentStructure.Outline><DocumentOutline>
<OutlineEntry Description="The beginning of it all" OutlineTarget="/Documents/1/FixedDocument.fdoc#Top"/>
</DocumentOutline></DocumentStructure.Outline></DocumentStructure>)";

/// With a tiny page and fonts of a few glyphs, since it is drawn thousands of times.
std::string smallDocument()
{
    const auto font = ZolvyAccess::FontFace::open(trueTypeFont());
    const uint32_t glyphs[] = {0, font->glyphFor('a'), font->glyphFor('b'), font->glyphFor('c')};
    ZolvyPdf::FontBudget budget;
    return PackageBuilder()
        .rawPage(pageMarkup("<Canvas RenderTransform='.2,0,0,.2,0,0'>" + std::string(kContent) + "</Canvas>", 20, 20),
                 {{"a.ttf", ZolvyPdf::subsetTrueType(font->freeTypeFace(), glyphs, "A", false, budget)->data},
                  {"a.otf", ZolvyPdf::buildCff(font->freeTypeFace(), glyphs, "B", budget).data},
                  {"a.png", pngFile(quadrantImage(4, 4))},
                  {"a.jpg", jpegFile(quadrantImage(8, 8))},
                  {"a.dict", kDictionary}})
        .relate("a.dict", {"/a.otf"})
        .linkTargets({"Top"})
        .page("")
        .part({"a.struct", kStructure})
        .relate("Documents/1/FixedDocument.fdoc", {"/a.struct", "documentstructure"})
        .zip();
}

using Contents = std::map<std::string, std::string>;

/// cairo names the surfaces in an SVG file by a counter that runs through the whole process.
std::string withoutSerialNumbers(const std::string& file)
{
    static const std::regex kSerialNumber("(surface|image)[0-9]+");
    return file.starts_with("<?xml") ? std::regex_replace(file, kSerialNumber, "$1") : file;
}

/// All that an operation needs, made beforehand so that only the library allocates while it runs.
struct Scene {
    Scene(const std::string& zip, const ScratchFolder& scratch) : zip(zip), scratch(scratch)
    {
        ZOOptions_setOption(&archival, "PDF Conformance", "PDF/A-1B");
        ZOOptions_setOption(&archival, "Resampler.ppi", "48");
        ZOOptions_setOption(&outlined, "Outline", "");
    }
    ~Scene() { std::filesystem::remove(path); }

    template <class Operation>
    int32_t errorOf(Operation operation)
    {
        // Operations get fresh handles, because errors stay in them.
        package = *owner, document = firstDocument, page = firstPage, error = ERR_NONE;
        operation(*this);
        return error | package.error | document.error | page.error;
    }

    std::string saved()
    {
        std::string bytes(kCapacity, '\0');
        unsigned length = 0;
        ZOHandle handle = *owner;
        EXPECT_TRUE(ZOPackage_writePackageToBuffer(&handle, bytes.data(), kCapacity, &length));
        return bytes.substr(0, length);
    }

    /// The saved parts, and the files in the folder.
    Contents contents()
    {
        Contents contents = readZip(saved());
        for (const std::string& name : scratch.list())
            contents["the file " + name] = withoutSerialNumbers(scratch.read(name));
        return contents;
    }

    /// The pixels of each page of the saved package.
    Contents pictures()
    {
        const std::string bytes = saved();
        EXPECT_TRUE(isValidPackage(bytes));
        Contents pictures;
        OwnedPackage reopened(bytes);
        for (ZOHandle each : reopened.pages()) {
            std::string& rgb = pictures["page " + std::to_string(pictures.size())] = std::string(3 * 30 * 30, '\0');
            ZOPage_renderToImage(&each, rgb.data(), 30, 30, false, false);
            EXPECT_EQ(each.error, ERR_NONE);
        }
        return pictures;
    }

    static constexpr int kCapacity = 40'000;

    const std::string& zip;
    const ScratchFolder& scratch;
    const std::string path = scratch.path("output");
    std::string buffer = std::string(kCapacity, '\0');
    OwnedString name = "a name that is too long to need no memory of its own";
    OwnedOptions archival = ZOOptions_new(), outlined = ZOOptions_new();
    OwnedPackage owner{zip}, other{zip};
    const ZOHandle firstDocument = owner.document(), firstPage = owner.page();
    const ZOHandle otherDocument = other.document(), otherPage = other.page();
    ZOHandle package{}, document{}, page{};
    int32_t error = ERR_NONE;
};

void open(Scene& s)
{
    OwnedPackage opened(s.zip);
    s.buffer[0] = static_cast<char>(ZOPackage_getNumberOfPages(&opened));
    s.error = opened->error;
}

void setAttribute(Scene& s)
{
    ElementHandle root = ZOPage_getFixedPage(&s.page);
    ZAXFixedPage_setName(&root, *s.name);
    s.error = root.error;
}

/// The id of the Glyphs element.
int text(Scene& s)
{
    ZOPage_findAndSelectText(&s.page, "b", 0);
    return ZOPage_getIDForTextSelection(&s.page);
}

void exportPdf(Scene& s, ZOOptions options)
{
    ZOPackage_exportToPDFWithOptions(&s.package, s.path.c_str(), nullptr, nullptr, options);
}

struct Operation {
    const char* name;
    void (*run)(Scene&);
    /// What a failure leaves as it was. Some leave traces that no page shows: a renamed part, an unused resource.
    Contents (Scene::*state)() = &Scene::contents;
    int32_t furtherError = ERR_OUT_OF_MEMORY;
};

const Operation kOperations[] = {
    {"open", open, &Scene::contents, ERR_INIT_PARSE_ERROR},
    {"setAttribute", setAttribute},
    {"replaceText", [](Scene& s) { ZOPage_replaceText(&s.page, text(s), "b", "another text altogether"); }},
    {"move", [](Scene& s) { ZOPage_checkpoint(&s.page), ZOPage_moveObject(&s.page, text(s), 3, 4); }},
    {"flatten", [](Scene& s) { ZOPage_flattenTransparency(&s.page); }},
    {"createPage", [](Scene& s) { ZODocument_createPage(&s.document); }},
    {"insertPage", [](Scene& s) { ZODocument_insertPage(&s.document, s.otherPage, 0); }, &Scene::pictures},
    {"removePage", [](Scene& s) { ZODocument_removePage(&s.document, 0); }},
    {"copyPageOnTop", [](Scene& s) { ZOPage_copyPageOnTop(&s.page, s.otherPage); }, &Scene::pictures},
    {"normalize", [](Scene& s) { ZOPage_normalizeContentStream(&s.page); }, &Scene::pictures},
    {"createProperties", [](Scene& s) { ZOPackage_createCoreProperties(&s.package); }, &Scene::pictures},
    {"merge", [](Scene& s) { ZOPackage_addDocument(&s.package, s.otherDocument, nullptr, nullptr); }},
    {"render", [](Scene& s) { ZOPage_renderToImage(&s.page, s.buffer.data(), 50, 50, true, false); }},
    {"tiff", [](Scene& s) { ZOPage_renderToTiff(&s.page, s.path.c_str(), 50, 50, 96, false); }},
    {"svg", [](Scene& s) { ZOPage_exportToSVG(&s.page, s.path.c_str()); }},
    {"pdf", [](Scene& s) { exportPdf(s, *s.outlined); }},
    {"pdfA", [](Scene& s) { exportPdf(s, *s.archival); }},
    {"save", [](Scene& s) { ZOPackage_writePackageToFile(&s.package, s.path.c_str()); }},
};

class OutOfMemory : public testing::TestWithParam<Operation> {
protected:
    OutOfMemory()
    {
        // Once the switch is used, a PDF carries no time.
        ZOUtility_enable_encoded_pdf();
        Scene scene(zip_, scratch_);
        before_ = stateOf(scene);
        EXPECT_EQ(scene.errorOf(GetParam().run), ERR_NONE);
        after_ = stateOf(scene);
        contentsAfter_ = scene.contents();
        bufferAfter_ = scene.buffer;
    }

    /// False when the operation makes no more than n allocations.
    bool tryWithShortage(size_t n, MemoryShortage::Kind kind)
    {
        Scene scene(zip_, scratch_);
        int32_t error = ERR_NONE;
        {
            const MemoryShortage shortage(n, kind);
            error = scene.errorOf(GetParam().run);
            if (!shortage.hasStruck())
                return false;
        }
        if (error == ERR_NONE) {
            expectSame(scene.contents(), contentsAfter_, "though the operation succeeded");
        } else {
            EXPECT_THAT(error, testing::AnyOf(ERR_OUT_OF_MEMORY, ERR_XML_OUT_OF_MEMORY, GetParam().furtherError));
            expectSame(stateOf(scene), before_, "after the failure");
            EXPECT_EQ(scene.errorOf(GetParam().run), ERR_NONE);
            expectSame(stateOf(scene), after_, "after the second attempt");
        }
        EXPECT_TRUE(scene.buffer == bufferAfter_);
        return true;
    }

    static Contents stateOf(Scene& scene) { return (scene.*GetParam().state)(); }

    static void expectSame(const Contents& actual, const Contents& expected, const char* when)
    {
        for (const auto& [name, bytes] : actual)
            EXPECT_TRUE(expected.contains(name) && expected.at(name) == bytes) << name << " differs " << when;
        EXPECT_EQ(actual.size(), expected.size()) << when;
    }

    /// cairo's caches hold on to our fonts. Emptying them also asserts that none of cairo's own is still in use.
    static std::ptrdiff_t blocksInUse()
    {
        cairo_debug_reset_static_data();
        return liveAllocations();
    }

    const ScratchFolder scratch_;
    const std::string zip_ = smallDocument();
    Contents before_, after_, contentsAfter_;
    std::string bufferAfter_;
};

TEST_P(OutOfMemory, GivesTheErrorOrTheRightResult)
{
    for (const auto kind : {MemoryShortage::Kind::Passing, MemoryShortage::Kind::Lasting}) {
        size_t n = 0;
        for (;; ++n) {
            const std::ptrdiff_t blocks = blocksInUse();
            const bool struck = tryWithShortage(n, kind);
            ASSERT_FALSE(HasFailure()) << "at allocation " << n;
            ASSERT_EQ(blocksInUse(), blocks) << "a leak at allocation " << n;
            if (!struck)
                break;
        }
        EXPECT_GT(n, 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(, OutOfMemory, testing::ValuesIn(kOperations),
                         [](const auto& test) { return test.param.name; });

} // namespace
} // namespace ZolvyTest
