/*
 * Checks what each export option does to the file. Most tests export the same small package with
 * and without an option and compare the bytes, the pictures or what the poppler tools report.
 * Helpers build the packages, either a line of text in a chosen font or an image of which only a
 * part is shown. One longer test follows the export that has to start again because a standard
 * font lacks a character.
 */
#include "ExportedPdf.h"
#include "support/Expect.h"
#include "support/Fonts.h"
#include "support/Images.h"
#include "support/PackageBuilder.h"

using namespace ZolvyTest;
using testing::ContainsRegex;
using testing::HasSubstr;

namespace {

// The default supplies the UnicodeString, so attributes passed instead must bring their own text.
std::string textPackage(const std::string& font, const std::string& attributes = R"(UnicodeString="Hello")")
{
    const std::string glyphs =
        R"(<Glyphs FontUri="/f.ttf" FontRenderingEmSize="10" OriginX="5" OriginY="20" Fill="#000000" )" + attributes +
        "/>";
    return PackageBuilder().page(glyphs, {{"f.ttf", font}}).zip();
}

/// An inch of an image of 400 x 200 pixels at 200 dots per inch.
std::string imagePackage(const char* name, std::string (*encode)(const TestImage&))
{
    // At 200 pixels per inch the image is 192 x 96 units. The viewbox takes units 48 to 144, which
    // are pixels 100 to 300, so cropping leaves 200 x 200 of the 400 x 200.
    const std::string path = R"(<Path Data="M 0,0 H 100 V 100 H 0 Z"><Path.Fill><ImageBrush ImageSource="/)" +
                             std::string(name) +
                             R"(" Viewbox="48,0,96,96" Viewport="0,0,100,100"/></Path.Fill></Path>)";
    return PackageBuilder().page(path, {{name, encode(quadrantImage(400, 200).withResolution(200, 200))}}).zip();
}

TEST(PdfOptions, EachKeyShowsInTheFile)
{
    // The packages are named variables because the table below holds only references to them.
    const std::string text = textPackage(trueTypeFont());
    const std::string times = textPackage(withFamilyName(fontBytes(kLiberationSerif), "Times New Roman"));
    const std::string arial = textPackage(withFamilyName(trueTypeFont(), "Arial"));
    const std::string bold = textPackage(trueTypeFont(), R"(UnicodeString="Hello" StyleSimulations="BoldSimulation")");
    const std::string spaced = textPackage(trueTypeFont(), R"(UnicodeString="Hello" Indices=",90;,90")");
    const std::string png = imagePackage("a.png", [](auto& image) { return pngFile(image); });
    const std::string jpeg = imagePackage("a.jpg", [](auto& image) { return jpegFile(image); });
    const PdfOptions noBase14{{"Base14FontEmbedding", "DoNotEmbed"}};

    // Some signs can be worked out by hand. A text beyond ASCII is written as UTF-16 in
    // hexadecimal after the mark feff, so "Z" becomes 005a. Two inches of image at 50 per inch are
    // 100 pixels, and " +50 dots" shows that spaces and a plus before the number and words after
    // it are accepted. With a width of 200 and a height of 10 the larger scale wins: half size
    // gives 200 x 100, where the height alone would give 20 x 10.
    const struct {
        const std::string& zip;
        const char* key;
        const char* value;
        const char* sign; ///< stands in the file only with the option
        // Options set in both exports, for a key that has an effect only together with others.
        PdfOptions besides = {};
    } cases[] = {
        {text, "PDF Conformance", "PDF/A-1B", "/GTS_PDFA1"},
        {text, "Creator", "c", "/Creator (c)"},
        {text, "Producer", "p", "/Producer (p)"},
        {text, "Title", "a (b) \\ c\n", "/Title (a \\(b\\) \\\\ c\\n)"},
        {text, "Author", "Zoë (", "/Author <feff005a006f00eb00200028>"},
        {text, "Subject", "s", "/Subject (s)"},
        {text, "Keywords", "", "/Keywords ()"},
        {text, "SubsetPrefix", "ABCDEF", "/BaseFont /ABCDEF+Liberation"},
        {text, "SubsetPrefix", "A B/(C", "/BaseFont /A#20B#2F#28C+Liberation"},
        {times, "Base14FontEmbedding", "DoNotEmbed", "/BaseFont /Times-Roman"},
        {arial, "Base14SimilarFonts", "DoNotEmbed", "/BaseFont /Helvetica", noBase14},
        {bold, "BoldSimulationForceText", "", "/FontFile2"},
        {spaced, "FavorLongStrings", "", ">Tj"},
        {png, "CropImages", "", "/Width 200\n   /Height 200\n"},
        {png, "Resampler.ppi", " +50 dots", "/Width 100\n"},
        {jpeg, "Resampler.ppi", "50", "/Width 100\n   /Height 50\n"},
        {jpeg, "Resampler.width", "200", "/Width 200\n   /Height 100\n", {{"Resampler.height", "10"}}},
        {jpeg, "Resampler.height", "100", "/Width 200\n   /Height 100\n", {{"Resampler.width", "10"}}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.key + std::string("=") + each.value);
        const auto showsSign = [&](const ExportedPdf& pdf) {
            return countOf(pdf.bytes() + pdf.expanded(), each.sign) > 0;
        };
        PdfOptions options = each.besides;
        // The sign must be missing first, otherwise finding it would say nothing about the option.
        EXPECT_FALSE(showsSign(ExportedPdf(each.zip, options)));
        options[each.key] = each.value;
        EXPECT_TRUE(showsSign(ExportedPdf(each.zip, options)));
    }
}

TEST(PdfOptions, WhatIsNotSpelledExactlyOrCannotBeMetChangesNothing)
{
    const std::string zip = imagePackage("a.png", [](auto& image) { return pngFile(image); });
    const std::string plain = ExportedPdf(zip).bytes();
    // Keys and values count only in their exact case, a number has to be positive, and a width
    // without a height is not enough. The outline is asked of a package that was given none. Equal
    // bytes also require that two exports of one package do not differ by themselves.
    for (const PdfOptions& options : std::vector<PdfOptions>{{{"PDF Conformance", "pdf/a-1b"}},
                                                             {{"title", "t"}},
                                                             {{"Outline", ""}},
                                                             {{"Resampler.ppi", "none"}},
                                                             {{"Resampler.ppi", "-1"}},
                                                             {{"Resampler.width", "10"}}})
        EXPECT_TRUE(ExportedPdf(zip, options).bytes() == plain) << options.begin()->first;
}

TEST(PdfOptions, ReducedAndCroppedImagesStayInPlace)
{
    for (const std::string& zip : {imagePackage("a.png", [](auto& image) { return pngFile(image); }),
                                   imagePackage("a.jpg", [](auto& image) { return jpegFile(image); })}) {
        // The export without options serves as the reference, so only a shift or a change of
        // colour caused by the two options can make a difference.
        const Picture plain = ExportedPdf(zip).picture();
        EXPECT_TRUE(
            matchesReference(ExportedPdf(zip, {{"Resampler.ppi", "70"}, {"CropImages", ""}}).picture(), plain, 0));
    }
}

TEST(PdfOptions, APrefixOfAnotherLengthBecomesSixLetters)
{
    // Only a prefix of six characters is taken as given; "ab" is replaced by six capitals.
    EXPECT_THAT(ExportedPdf(textPackage(trueTypeFont()), {{"SubsetPrefix", "ab"}}).report("pdffonts"),
                ContainsRegex("\n[A-Z]{6}\\+Liberation"));
}

TEST(PdfOptions, AStandardFontThatLacksACharacterIsEmbeddedInASecondPass)
{
    const auto run = [](const char* font, const char* text) {
        return std::string(R"(<Glyphs FontRenderingEmSize="10" OriginX="5" OriginY="20" Fill="#000000" FontUri="/)") +
               font + R"(" UnicodeString=")" + text + R"("/>)";
    };
    const Entry times{"times.ttf", withFamilyName(fontBytes(kLiberationSerif), "Times New Roman")};
    const Entry helvetica{"helvetica.ttf", withFamilyName(trueTypeFont(), "Helvetica")};
    // The first page can do with the standard Times, but the Cyrillic text on the second cannot.
    // The é on the third is within what the standard Helvetica offers, so that font stays out of
    // the file.
    OwnedPackage package(PackageBuilder()
                             .page(run("times.ttf", "Latin"), {times})
                             .page(run("times.ttf", "Жук"), {times})
                             .page(run("helvetica.ttf", "Caf\u00E9"), {helvetica})
                             .zip());

    const PdfOptions options{{"Base14FontEmbedding", "DoNotEmbed"}};
    const ExportedPdf pdf(*package, options);
    // A single header shows that the output of the abandoned first pass is gone, and with it the
    // reference to Times-Roman that the first page had caused.
    EXPECT_EQ(countOf(pdf.bytes(), "%PDF-1.4"), 1u);
    EXPECT_EQ(countOf(pdf.bytes(), "/Times-Roman"), 0u);
    EXPECT_EQ(countOf(pdf.bytes(), "/FontFile2"), 1u);
    EXPECT_EQ(countOf(pdf.bytes(), "/BaseFont /Helvetica\n"), 1u);
    EXPECT_THAT(pdf.text(), ContainsRegex("Latin.*Жук.*Café"));

    OwnedOptions map(ZOOptions_new());
    ZOOptions_setOption(&map, "Base14FontEmbedding", "DoNotEmbed");
    std::vector<int> progress;
    int size = 0;
    const auto note = [](void* values, int32_t current, int32_t) {
        static_cast<std::vector<int>*>(values)->push_back(current);
    };
    // No buffer is given, as only the size and the progress matter here.
    ZOPackage_exportToPDFWithOptionsInMemory(&package, nullptr, 0, &size, note, &progress, *map);
    // The first pass reports 0 and 33 and stops at the second page. The second pass starts again
    // from 0 and runs through, so a caller must be ready to see progress fall back.
    EXPECT_THAT(progress, testing::ElementsAre(0, 33, 0, 33, 66, 100));
    EXPECT_EQ(size_t(size), pdf.bytes().size());

    // Both fonts are embedded by default, so what the exports before decided about Helvetica must
    // not carry over.
    EXPECT_EQ(countOf(ExportedPdf(*package).bytes(), "/FontFile2"), 2u) << "the next export embeds again";
    const ExportedPdf archival(*package, {*options.begin(), *kPdfA.begin()});
    EXPECT_EQ(countOf(archival.bytes(), "/FontFile2"), 2u) << "PDF/A embeds whatever the options say";
}

TEST(PdfOptions, PdfAMetadataIsTheSameTextInBothPlaces)
{
    // Brackets, an ampersand and a backslash each need escaping in one of the two places but not
    // in the other.
    const ExportedPdf pdf(textPackage(trueTypeFont()),
                          {*kPdfA.begin(), {"Title", "(a) & <b> \\"}, {"Author", "Zoë \\("}});
    EXPECT_THAT(pdf.report("pdfinfo"), testing::AllOf(HasSubstr(" (a) & <b> \\\n"), HasSubstr(" Zoë \\(\n")));
    // In the XML metadata only the markup characters are escaped. The backslash stands there once,
    // without the doubling that a PDF string needs.
    EXPECT_THAT(pdf.bytes(), HasSubstr(">(a) &amp; &lt;b&gt; \\</rdf:li>"));
    EXPECT_THAT(pdf.bytes(), HasSubstr(">Zoë \\(</rdf:li>"));
}

} // namespace
