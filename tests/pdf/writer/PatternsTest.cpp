/*
 * Checks how gradients, images and JPEG data become PDF objects, and what the page looks like when
 * something has to be flattened to pixels. Scene builders set a source and paint the whole page;
 * the tests then search the raw bytes, decode single streams with qpdf, or render the page and
 * probe its pixels. Object numbers in the expected text follow the order in which the writer hands
 * them out, so an added object shifts them.
 */
#include "WrittenPdf.h"

#include "support/Images.h"

namespace ZolvyTest {
namespace {

using testing::HasSubstr;
using testing::Not;
using namespace ZolvyDrawing;

void paintImage(cairo_t* cr, const SurfaceRef& image, cairo_extend_t extend = CAIRO_EXTEND_NONE)
{
    cairo_set_source_surface(cr, image.get(), 0, 0);
    // Extend belongs to the pattern, and setting a source surface makes a new one, so it has to be
    // set afterwards.
    cairo_pattern_set_extend(cairo_get_source(cr), extend);
    cairo_paint(cr);
}

Scene linear(double x1, double y1, cairo_extend_t extend, std::vector<TestStop> stops)
{
    return [=](cairo_t* cr) {
        // Each run makes a new gradient, because setGradient takes it over.
        setGradient(cr, cairo_pattern_create_linear(0, 0, x1, y1), extend, stops), cairo_paint(cr);
    };
}

/// From translucent black ink to cyan ink or to red light.
Scene inks(bool mixed)
{
    return [=](cairo_t* cr) {
        cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, 100, 0);
        mixed ? cairo_pattern_add_color_stop_rgb(gradient, 1, 1, 0, 0)
              : cairo_pattern_add_color_stop_cmyka(gradient, 1, 1, 0, 0, 0, 1);
        // Added after the stop at 1 although it lies at 0, as cairo sorts stops by offset. With
        // its alpha of 0.5 the gradient needs a soft mask.
        cairo_pattern_add_color_stop_cmyka(gradient, 0, 0, 0, 0, 1, 0.5);
        setGradient(cr, gradient, CAIRO_EXTEND_PAD, {});
        cairo_paint(cr);
    };
}

TEST(PdfPatterns, AreWrittenAsTheseObjects)
{
    const std::vector<TestStop> redToBlue = {{0, 1, 0, 0}, {1, 0, 0, 1}};
    const struct {
        const char* what;
        Scene scene;
        // Numbers to trace: stops at 0.2 and 0.8 of 100 units give Coords 20 and 80. Reflection of
        // a 100 unit gradient needs 2 periods each way for a page 200 wide, and every second
        // Encode pair is reversed; at 50 units it is 4, slant or not. The single image steps by
        // 305 so that no second tile reaches the page, and its matrix moves it up by 100 - 3. A
        // reflected 10 x 20 image needs a 20 x 40 tile with its mirrored copies.
        std::vector<const char*> parts;
    } cases[] = {
        {"the ends move in to two stops",
         linear(100, 0, CAIRO_EXTEND_PAD, {{0.2, 1, 0, 0}, {0.8, 0, 0, 1}}),
         {"q /Pattern cs /p5 scn /a0 gs\n0 0 200 100 re f\nQ\n", "   /Pattern << /p5 5 0 R >>\n",
          "7 0 obj\n<< /FunctionType 2\n   /Domain [ 0 1 ]\n   /C0 [ 1 0 0 ]\n   /C1 [ 0 0 1 ]\n   /N 1\n>>\nendobj\n"
          "5 0 obj\n<< /Type /Pattern\n   /PatternType 2\n   /Matrix [ 1 0 0 -1 0 100 ]\n   /Shading\n"
          "      << /ShadingType 2\n         /ColorSpace /DeviceRGB\n         /Coords [ 20 0 80 0 ]\n"
          "         /Domain [ 0 1 ]\n         /Function 7 0 R\n         /Extend [ true true ]\n      "
          ">>\n>>\nendobj\n"}},
        {"equal pairs of stops share a function",
         linear(100, 0, CAIRO_EXTEND_NONE, {{0, 0, 0, 0}, {0.2, 1, 1, 1}, {0.5, 0, 0, 0}, {0.9, 1, 1, 1}}),
         {"/Domain [ 0 0.9 ]\n   /Functions [ 7 0 R 8 0 R 7 0 R ]\n   /Bounds [ 0.2 0.5 ]\n   /Encode [ 0 1 0 1 0 1 "
          "]\n",
          "/Extend [ false false ]"}},
        {"reflection over the page",
         linear(100, 0, CAIRO_EXTEND_REFLECT, redToBlue),
         {"/Domain [ -2 2 ]\n   /Functions [ 7 0 R 7 0 R 7 0 R 7 0 R ]\n   /Bounds [ -1 0 1 ]\n"
          "   /Encode [ 0 1 1 0 0 1 1 0 ]\n",
          "/Coords [ -200 0 200 0 ]"}},
        {"a slight slant needs no more periods",
         linear(50, 1e-5, CAIRO_EXTEND_REPEAT, redToBlue),
         {"/Domain [ -4 4 ]"}},
        {"a microscopic period is its average", linear(1e-9, 0, CAIRO_EXTEND_REPEAT, redToBlue), {"0.5 0 0.5 rg"}},
        {"inks, with their alpha in grey",
         inks(false),
         {"q /s6 gs /x7 Do Q\n", "/DeviceCMYK", "/C0 [ 0 0 0 1 ]\n   /C1 [ 1 0 0 0 ]", "/ColorSpace /DeviceGray",
          "/C0 [ 0.5 ]\n   /C1 [ 1 ]", "/S /Luminosity"}},
        {"black ink stays black beside light",
         inks(true),
         {"/ColorSpace /DeviceRGB", "/C0 [ 0 0 0 ]\n   /C1 [ 1 0 0 ]"}},
        {"an image drawn once",
         [](cairo_t* cr) { paintImage(cr, imageOf(2, std::vector(6, 0xFF000000))); },
         {"/Width 2\n   /Height 3\n   /ColorSpace /DeviceRGB\n   /BitsPerComponent 8\n>>",
          "   /PatternType 1\n   /BBox [0 0 2 3]\n   /XStep 305\n   /YStep 305\n   /TilingType 1\n   /PaintType 1\n"
          "   /Matrix [ 1 0 0 1 0 97 ]\n   /Resources << /XObject << /x7 7 0 R >> >>\n>>\n"
          "stream\n q 2 0 0 3 0 0 cm /x7 Do Q \nendstream"}},
        {"a reflected image",
         [](cairo_t* cr) { paintImage(cr, imageOf(10, std::vector(200, 0xFF000000)), CAIRO_EXTEND_REFLECT); },
         {"/BBox [0 0 20 40]\n   /XStep 20\n   /YStep 40\n",
          "q -1 0 0 -1 20 40 cm 0 0 10 20 re W n q 10 0 0 20 0 0 cm /x7 Do Q Q\n"}},
        {"a surface without alpha",
         [](cairo_t* cr) {
             // Nothing is drawn on this surface. Without alpha it starts out black rather than
             // clear, so its form must contain the black fill.
             paintImage(cr, SurfaceRef(cairo_surface_create_similar(cairo_get_target(cr), CAIRO_CONTENT_COLOR, 8, 9)));
         },
         {"/Subtype /Form\n   /BBox [ 0 0 8 9 ]", "q\nq /a0 gs 0 0 0 rg 0 0 8 9 re f Q\nQ\n", "/PatternType 1"}},
    };
    for (const auto& [what, scene, parts] : cases) {
        const WrittenPdf pdf(scene);
        for (const char* part : parts)
            EXPECT_THAT(pdf.bytes(), HasSubstr(part)) << what;
    }
}

TEST(PdfImages, HaveStraightSamplesAndTheirAlphaInAMask)
{
    const auto stream = [](const WrittenPdf& pdf, const char* object) {
        return pdf.report(std::string("qpdf --filtered-stream-data FILE --show-object=") + object + " | od -An -tx1");
    };
    const WrittenPdf argb([](cairo_t* cr) {
        // Cairo stores colours multiplied by alpha, and PDF wants them straight. In the second
        // pixel, 0x80 at alpha 0x80 becomes ff and 0x40 becomes 80. The third has alpha 0, so its
        // colour is lost and written as zeros.
        uint32_t pixels[] = {0xFF102030, 0x80804000, 0x00405060};
        paintImage(cr, SurfaceRef(cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels),
                                                                      CAIRO_FORMAT_ARGB32, 3, 1, 12)));
        // Replacing the source makes the context let go of the image over this local array, so the
        // samples must already have been taken.
        cairo_set_source_rgb(cr, 0, 0, 0);
        // The host may reuse its pixels before the page ends.
        std::ranges::fill(pixels, 0);
    });
    EXPECT_THAT(argb.bytes(), HasSubstr("/SMask 7 0 R"));
    EXPECT_EQ(stream(argb, "7"), " ff 80 00\n");
    EXPECT_EQ(stream(argb, "9"), " 10 20 30 ff 80 00 00 00 00\n");

    const WrittenPdf oneBit([](cairo_t* cr) {
        const SurfaceRef image(cairo_image_surface_create(CAIRO_FORMAT_A1, 9, 1));
        const ContextRef painter(cairo_create(image.get()));
        cairo_rectangle(painter.get(), 0, 0, 3, 1);
        cairo_fill(painter.get());
        paintImage(cr, image);
    });
    EXPECT_THAT(oneBit.bytes(), HasSubstr("/DeviceGray\n   /BitsPerComponent 1\n"));
    // Three set pixels of nine fill the top bits of the first byte, e0. The ninth needs a second
    // byte, and cairo's row padding is left out.
    EXPECT_EQ(stream(oneBit, "7"), " e0 00\n");
}

TEST(PdfImages, AreWrittenOnceInEachDocument)
{
    const SurfaceRef image = imageOf(1, {0xFF0000FF});
    // The second round proves that an image written to one document is still written in full to
    // the next. Within a document, two pages share one object.
    for (int document = 0; document < 2; ++document) {
        const WrittenPdf pdf([&](cairo_t* cr) { paintImage(cr, image), cairo_show_page(cr), paintImage(cr, image); });
        EXPECT_EQ(countOf(pdf.bytes(), "/Subtype /Image"), 1);
        EXPECT_EQ(countOf(pdf.bytes(), "/x7 Do"), 2);
    }
}

/// The JPEG, attached to a blank image of 16 x 16 pixels.
void paintJpeg(cairo_t* cr, const std::string& jpeg, PdfJpegKind kind)
{
    // The pixels are fully transparent, so any colour seen on the page can come only from the JPEG
    // data.
    const SurfaceRef blank = imageOf(16, std::vector(256, 0u));
    const auto* bytes = reinterpret_cast<const unsigned char*>(jpeg.data());
    // The target is a PDF surface, and JPEG data can be attached to image surfaces only.
    EXPECT_EQ(cairo_image_surface_set_jpeg_data(cairo_get_target(cr), bytes, 1, kind),
              CAIRO_STATUS_SURFACE_TYPE_MISMATCH);
    EXPECT_EQ(cairo_image_surface_set_jpeg_data(blank.get(), bytes, unsigned(jpeg.size()), kind), CAIRO_STATUS_SUCCESS);
    paintImage(cr, blank);
}

TEST(PdfImages, PassJpegDataThroughExceptForInksInPdfA)
{
    const struct {
        JpegLayout layout;
        PdfJpegKind kind;
        std::string colorSpace;
    } cases[] = {
        {JpegLayout::Rgb, PDF_JPEG_RGB, "/ColorSpace /DeviceRGB"},
        {JpegLayout::Grey, PDF_JPEG_GRAY, "/ColorSpace /DeviceGray"},
        {JpegLayout::Cmyk, PDF_JPEG_CMYK, "/ColorSpace /DeviceCMYK"},
        {JpegLayout::AdobeCmyk, PDF_JPEG_INVERTED_CMYK, "/Decode [ 1 0 1 0 1 0 1 0 ] \n   /ColorSpace /DeviceCMYK"},
    };
    for (const auto& each : cases) {
        // Without PDF/A the file's bytes must appear unchanged, with "endstream" right after them.
        // Inverted inks are handled by a Decode array that swaps 0 and 1 and not by touching the
        // data.
        const std::string jpeg = jpegFile(solidImage(16, 16, 0xFF404040), each.layout);
        const Scene scene = [&](cairo_t* cr) { paintJpeg(cr, jpeg, each.kind); };
        EXPECT_THAT(WrittenPdf(scene).bytes(),
                    HasSubstr("/Height 16\n   " + each.colorSpace +
                              "\n   /BitsPerComponent 8\n   /Filter /DCTDecode\n>>\nstream\n" + jpeg + "endstream"));
        const WrittenPdf archival(scene, {.pdfA = true});
        // With PDF/A the inks are converted, so no CMYK is left, and the blank pixels behind the
        // JPEG must not bring in a mask.
        EXPECT_EQ(countOf(archival.bytes(), "CMYK") + countOf(archival.bytes(), "/SMask"), 0);
        // The picture has two pixels per unit, so (16, 16) is the middle of the image.
        EXPECT_TRUE(isNear(archival.picture().at(16, 16), 0x404040, 4));
    }
}

TEST(PdfFallbacks, ShowJpegPixelsAndBlackInk)
{
    const std::string jpeg = jpegFile(solidImage(16, 16, 0xFF0000FF));
    const WrittenPdf pdf(
        [&](cairo_t* cr) {
            inks(false)(cr);
            paintJpeg(cr, jpeg, PDF_JPEG_RGB);
        },
        {.pdfA = true});
    // The translucent gradient cannot stay a gradient in PDF/A, so the page becomes pixels at 300
    // per inch: 200 / 72 x 300 is 833.3, rounded up to 834, and 100 units give 417.
    EXPECT_THAT(pdf.bytes(), HasSubstr("/Width 834\n   /Height 417\n"));
    EXPECT_THAT(pdf.bytes(), Not(HasSubstr("/DCTDecode")));
    const Picture picture = pdf.picture();
    EXPECT_TRUE(isNear(picture.at(16, 16), 0x0000FF, 4));
    // At the left edge black ink with alpha 0.5 lies over white, which gives the middle grey.
    EXPECT_TRUE(isNear(picture.at(0, 100), 0x808080, 4));
}

} // namespace
} // namespace ZolvyTest
