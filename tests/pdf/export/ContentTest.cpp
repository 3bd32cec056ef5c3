/*
 * Builds one-page packages from small snippets of markup, exports each to PDF and looks at the
 * result in two ways. It searches the file for strings that show which PDF construct was chosen,
 * and it compares a viewer's picture of the file with the pixels that renderPage gives for the
 * same page. The case table feeds a fixture whose two tests run over the same packages, once as
 * plain PDF and once as PDF/A. Two further tests export the shared small pages and check that JPEG
 * data is embedded byte for byte.
 */
#include "ExportedPdf.h"
#include "support/Expect.h"
#include "support/Fonts.h"
#include "support/Images.h"
#include "support/SmallPages.h"

using namespace ZolvyTest;

namespace {

std::string filledWith(const std::string& brush, const std::string& attributes = "")
{
    return R"(<Path Data="M 8,8 H 88 V 88 H 8 Z" )" + attributes + "><Path.Fill>" + brush + "</Path.Fill></Path>";
}

// The default maps a 64 x 64 viewbox onto the very square that filledWith draws. An argument
// replaces the whole default, so a caller that only wants to add Opacity has to repeat Viewbox and
// Viewport.
std::string imageBrush(const std::string& attributes = R"(Viewbox="0,0,64,64" Viewport="8,8,80,80")")
{
    return R"(<ImageBrush ImageSource="/image.png" )" + attributes + "/>";
}

// The kind picks both the element name and the geometry, and whatever is not "Linear" gets the
// radial attributes. Both shapes end in a space so that further attributes can follow directly.
// The stops lie at 0.2 and 0.9 rather than at the ends, which is why mixedGradient looks for
// "/Bounds [ 0.2 0.9 ]".
std::string gradient(const std::string& kind, const std::string& attributes, const std::string& from,
                     const std::string& to)
{
    const std::string name = kind + "GradientBrush";
    const std::string shape = kind == "Linear" ? R"( StartPoint="8,8" EndPoint="60,30" )"
                                               : R"( Center="48,48" GradientOrigin="40,48" RadiusX="30" RadiusY="20" )";
    return "<" + name + shape + attributes + "><" + name + ".GradientStops><GradientStop Offset='0.2' Color='" + from +
           "'/><GradientStop Offset='0.9' Color='" + to + "'/></" + name + ".GradientStops></" + name + ">";
}

// The first number is the alpha and the other four are the channels, so an opaque fill comes out
// as the operator "0 0 0 1 k".
const std::string kCmykBlack = "ContextColor /p.icc 1,0,0,0,1";
// A green band over the full width, from 30 to 60. Drawn before the square, it lets a wrong blend
// show as a wrong colour where the two overlap.
const std::string kUnder = R"(<Path Data="M 0,30 H 100 V 60 H 0 Z" Fill="#00C000"/>)";
// Only the alpha of a mask counts, so the two blacks fade from opaque to clear. As a property
// element it has to follow the opening Canvas tag, before the children.
const std::string kFadingMask =
    "<Canvas.OpacityMask>" + gradient("Linear", "", "#FF000000", "#00000000") + "</Canvas.OpacityMask>";
// The tag is left open: a caller appends a Fill attribute and closes it, or goes on with a
// Glyphs.Fill element. ShowsWhatThePixelsShow recognises text pages by the "<Glyphs" at the start.
const std::string kText =
    R"(<Glyphs FontUri="/font.ttf" FontRenderingEmSize="40" OriginX="4" OriginY="60" UnicodeString="Wax" )";

// The name does more than label a case: it becomes part of the test's name, so it must be unique
// and hold only letters, digits and underscores, and a name that begins with "cmyk" is left out of
// the picture comparison of the plain PDF.
struct Case {
    const char* name;
    std::string content;
    std::string resource = "";        ///< the bytes of both "image.png" and "font.ttf"
    std::vector<const char*> signs{}; ///< what the plain PDF holds
};

std::vector<Case> cases()
{
    const TestImage quadrants = quadrantImage(64, 64);
    const std::string jpeg = jpegFile(quadrants), png = pngFile(quadrants), text = kText + R"(Fill="#000000"/>)";
    // The signs follow from the input. CMYK mixed with RGB must give "/C0 [ 0 0 0 ]", three
    // components, because both stops need one colour space. FlipXY over a viewbox of 64 repeats
    // only after a tile and its mirror image, hence "/XStep 128". The Decode array of cmykJpeg
    // turns four channels round, since Adobe files store them inverted. The 40000 pixels of the
    // wide image exceed the 32767 that a cairo surface can have. Rows without signs rely on the
    // pictures alone.
    return {
        {"cmyk", "<Path Data='M 8,8 H 88 V 88 Z' Fill='" + kCmykBlack + "'/>", "", {"0 0 0 1 k "}},
        {"cmykGradient", filledWith(gradient("Linear", "", kCmykBlack, kCmykBlack)), "", {"/DeviceCMYK"}},
        {"mixedGradient",
         filledWith(gradient("Linear", "", kCmykBlack, "#FF0000")),
         "",
         {"/C0 [ 0 0 0 ]", "/Bounds [ 0.2 0.9 ]"}},
        {"gradientOpacity",
         kUnder + filledWith(gradient("Linear", "Opacity='0.5'", "#FF0000", "#0000FF")),
         "",
         {"/Luminosity"}},
        {"reflectedGradient",
         filledWith(gradient("Linear", "SpreadMethod='Reflect'", "#FF0000", "#0000FF")),
         "",
         {"/ShadingType 2"}},
        {"radialGradient", filledWith(gradient("Radial", "", "#FF0000", "#0000FF")), "", {"/ShadingType 3"}},
        {"fallback",
         filledWith(gradient("Radial", "SpreadMethod='Reflect'", "#FF0000", "#0000FF")),
         "",
         {"/K true", "/Subtype /Image"}},
        {"jpegInFallback",
         filledWith(imageBrush()) +
             filledWith(gradient("Radial", "SpreadMethod='Reflect' Opacity='0.3'", "#000000", "#FFFFFF")),
         jpeg,
         {"/K true"}},
        {"jpeg", filledWith(imageBrush()), jpeg, {"/DeviceRGB\n   /BitsPerComponent 8\n   /Filter /DCTDecode"}},
        {"greyJpeg", filledWith(imageBrush()), jpegFile(quadrants, JpegLayout::Grey), {"/DeviceGray", "/DCTDecode"}},
        {"cmykJpeg",
         filledWith(imageBrush()),
         jpegFile(quadrants, JpegLayout::AdobeCmyk),
         {"/Decode [ 1 0 1 0 1 0 1 0 ]"}},
        {"tiledJpeg",
         filledWith(imageBrush(R"(Viewbox="16,16,32,32" Viewport="8,8,32,32" TileMode="FlipX")")),
         jpeg,
         {"/DCTDecode"}},
        {"mirroredImage",
         filledWith(imageBrush(R"(Viewbox="0,0,64,64" Viewport="8,8,32,32" TileMode="FlipXY")")),
         png,
         {"/XStep 128"}},
        {"translucentImage", filledWith(imageBrush()), pngFile(solidImage(64, 64, 0x80FF0000)), {"/SMask"}},
        {"translucentImageOverColour", kUnder + filledWith(imageBrush()), pngFile(solidImage(64, 64, 0x80FF0000))},
        {"imageOpacity", kUnder + filledWith(imageBrush(R"(Viewbox="0,0,64,64" Viewport="8,8,80,80" Opacity="0.5")")),
         jpeg},
        {"imageWiderThanCairoTakes", filledWith(imageBrush(R"(Viewbox="0,0,40000,2" Viewport="8,8,80,80")")),
         pngFile(quadrantImage(40000, 2))},
        {"hdPhoto", filledWith(imageBrush()), hdPhotoFile(quadrants)},
        {"groupOpacity", "<Canvas Opacity='0.5'>" + kUnder + filledWith(imageBrush()) + "</Canvas>", png},
        {"mask", "<Canvas>" + kFadingMask + kUnder + filledWith(imageBrush()) + "</Canvas>", png, {"/SMask"}},
        {"maskThatFlatteningLeaves",
         "<Canvas><Canvas.Resources><ResourceDictionary "
         "xmlns:x='http://schemas.microsoft.com/xps/2005/06/resourcedictionary-key'>" +
             imageBrush(R"(x:Key="m" Viewbox="0,0,64,64" Viewport="8,8,80,80")") +
             "</ResourceDictionary></Canvas.Resources><Canvas OpacityMask='{StaticResource m}'>" + kUnder +
             "</Canvas></Canvas>",
         pngFile(solidImage(64, 64, 0x40000000))},
        {"visualTiles",
         filledWith(R"(<VisualBrush Viewbox="0,0,100,100" Viewport="0,0,24,24" TileMode="Tile"><VisualBrush.Visual>)" +
                    kUnder + "</VisualBrush.Visual></VisualBrush>"),
         "",
         {"/PatternType 1"}},
        {"dashes",
         R"(<Path Data="M 8,48 A 40,30 0 1 1 48,80" Stroke="#000080" StrokeThickness="6" StrokeDashArray="2 1"/>)",
         "",
         {" d\n"}},
        {"trueType", text, trueTypeFont(), {"/CIDFontType2", "/ToUnicode"}},
        {"cff", text, cffFont(), {"/CIDFontType0C", "/ToUnicode"}},
        {"type1", text, type1Font(), {"/Subtype /Type1\n", "/FontFile "}},
        {"gradientText",
         kText + "><Glyphs.Fill>" + gradient("Linear", "", "#FF0000", "#0000FF") + "</Glyphs.Fill></Glyphs>",
         trueTypeFont(),
         {"/FontFile2"}},
    };
}

// The bytes of a case are stored under both part names, so one field serves image and text cases
// alike.
class PdfContent : public testing::TestWithParam<Case> {
protected:
    OwnedPackage package_{
        PackageBuilder()
            .page(GetParam().content, {{"image.png", GetParam().resource}, {"font.ttf", GetParam().resource}})
            .zip()};
    // Taken from package_, which therefore has to be declared first.
    ZOHandle page_ = package_.page();
};

TEST_P(PdfContent, ShowsWhatThePixelsShow)
{
    const ExportedPdf pdf(*package_);
    // Both forms are searched because neither is enough: operators stand in content streams that
    // may be compressed, while signs with line breaks in them match the layout of the exported
    // file, which qpdf writes anew.
    const std::string bytes = pdf.bytes() + pdf.expanded();
    for (const char* sign : GetParam().signs)
        EXPECT_GT(countOf(bytes, sign), 0u) << sign;
    // A viewer takes CMYK through a printing profile of its own.
    if (!std::string_view(GetParam().name).starts_with("cmyk")) {
        // A page of 100 x 100 units at 96 dots per inch is 100 x 100 pixels, so the viewer's
        // picture and the render have the same size. The mixedGradient case is compared too, since
        // its colours have become RGB.
        EXPECT_TRUE(matchesReference(pdf.picture(), renderPage(page_, 100, 100), 0.05));
    }
    if (GetParam().content.starts_with("<Glyphs")) {
        // The letters must survive as characters and not merely as shapes, which needs a mapping
        // from the font's glyphs back to Unicode.
        EXPECT_THAT(pdf.text(), testing::StartsWith("Wax\n"));
    }
}

TEST_P(PdfContent, AsPdfAIsOpaqueAndRgb)
{
    const ExportedPdf pdf(*package_, kPdfA);
    const std::string bytes = pdf.bytes() + pdf.expanded();
    // The strings are prefixes on purpose: "/ca 0" finds "/ca 0.5" but lets "/ca 1" pass, and " 1
    // k " finds the black of kCmykBlack in "0 0 0 1 k ".
    for (const char* forbidden : {"/SMask", "/Transparency", "/ca 0", "/CA 0", "/DeviceCMYK", " 1 k "})
        EXPECT_EQ(countOf(bytes, forbidden), 0u) << forbidden;
    // The expected picture comes from the flattened page, as PDF/A has no transparency. This
    // changes the page, so it has to come after the export, which must start from the untouched
    // one. The CMYK cases are compared here as well, because no CMYK is left for a viewer to
    // convert.
    ZOPage_flattenTransparency(&page_);
    EXPECT_TRUE(matchesReference(pdf.picture(), renderPage(page_, 100, 100)));
}

INSTANTIATE_TEST_SUITE_P(Pages, PdfContent, testing::ValuesIn(cases()),
                         [](const auto& test) { return test.param.name; });

TEST(PdfSmallPages, ShowWhatEveryOutputShows)
{
    for (const SmallPage& small : smallPages()) {
        // pdftocairo does not confine a tiling pattern to a stroke, and takes CMYK through a profile of its own.
        const char* viewer = small.name == "VisualStroke" ? "pdftoppm" : "pdftocairo";
        // PDF/A turns the CMYK image into RGB, which leaves pdftocairo no colours to convert with
        // its own profile.
        const ExportedPdf pdf(small.zip(), small.name == "CmykJpeg" ? kPdfA : PdfOptions{});
        EXPECT_TRUE(small.isShownBy(pdf.picture(0, viewer)));
    }
}

TEST(PdfJpeg, PassesThroughUnchangedAndStillDrawsAfterwards)
{
    const std::string jpeg = jpegFile(quadrantImage(64, 64));
    const std::string page = filledWith(imageBrush());
    OwnedPackage package(PackageBuilder().page(page, {{"image.png", jpeg}}).page(page, {{"image.png", jpeg}}).zip());
    // The complete JPEG file is searched for in the PDF. One hit for two pages shows that it was
    // neither encoded again nor embedded twice.
    EXPECT_EQ(countOf(ExportedPdf(*package).bytes(), jpeg), 1u);
    ZOHandle first = package.page();
    // The point lies in the upper left quarter of the square, which runs from 8 to 48. The margin
    // of 4 allows for what JPEG loses.
    EXPECT_TRUE(isNear(renderPage(first, 100, 100).at(20, 20), 0xFF0000, 4));
}

} // namespace
