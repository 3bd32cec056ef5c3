/*
 * Gives the tests a PDF held in memory, the means to inspect it and the shared drawing helpers.
 * The surface appends its output to a string; finish() closes it, saves the bytes to a scratch
 * folder and lets qpdf check them, and report() and picture() then run tools on that saved file,
 * so they need finish() first. Scenes may change process-wide switches, and the destructor puts
 * those back.
 */
#include "WrittenPdf.h"

#include "drawing/FontFaceMark.h"
#include "pdf/writer/Switches.h"
#include "render/fonts/FontFace.h"
#include "support/Fonts.h"

#include <cstring>

namespace ZolvyTest {

using namespace ZolvyDrawing;

WrittenPdf::WrittenPdf(WriterMode mode)
{
    mode.compress ? cairo_set_create_encoded_pdf() : cairo_set_create_unencoded_pdf();
    const auto append = [](void* bytes, const unsigned char* data, unsigned length) {
        static_cast<std::string*>(bytes)->append(data, data + length);
        return CAIRO_STATUS_SUCCESS;
    };
    // The surface keeps the address of bytes_, so the string must stay in place until the surface
    // has finished.
    surface_ = cairo_pdf_surface_create_for_stream(append, &bytes_, kWidth, kHeight);
    cairo_pdf_surface_set_pdfa(surface_, mode.pdfA);
    cr_ = cairo_create(surface_);
}

// Showing the page here means that even a scene that draws nothing yields one page.
WrittenPdf::WrittenPdf(const Scene& scene, WriterMode mode) : WrittenPdf(mode)
{
    scene(cr_);
    cairo_show_page(cr_);
    finish();
}

WrittenPdf::~WrittenPdf()
{
    cairo_destroy(cr_);
    // If finish() was not called, this may still write to bytes_, which outlives the body of the
    // destructor. The resets below keep one test's font table and switches out of the next.
    cairo_surface_destroy(surface_);
    cairo_pdf_surface_set_embed_pdf14fonts(nullptr, 1, nullptr);
    cairo_pdf_base14_error_state_clear();
    ZolvyPdf::pdfSetFavorLongStrings(0);
    ZolvyPdf::pdfStreamEncodingSwitch = {};
}

const std::string& WrittenPdf::finish()
{
    cairo_surface_finish(surface_);
    EXPECT_EQ(cairo_status(cr_), CAIRO_STATUS_SUCCESS);
    const std::string path = folder_.write("written.pdf", bytes_);
    // The line feed tells a page from the /Pages node. A document without pages is saved but not
    // checked.
    if (countOf(bytes_, "/Type /Page\n") > 0) {
        const CommandResult check = runCommand("qpdf --check " + path);
        EXPECT_EQ(check.status, 0) << check.output;
    }
    return bytes_;
}

std::string WrittenPdf::content() const
{
    // The 9 is the length of the text searched for. This needs an uncompressed document, and later
    // streams are ignored.
    const std::size_t start = bytes_.find("stream\nq\n") + 9;
    return bytes_.substr(start, bytes_.find("Q\nendstream") - start);
}

std::string WrittenPdf::report(std::string command) const
{
    // Only the first FILE is replaced, and a command without it makes replace() throw.
    const CommandResult result = runCommand(command.replace(command.find("FILE"), 4, folder_.path("written.pdf")));
    EXPECT_EQ(result.status, 0) << result.output;
    return result.output;
}

Picture WrittenPdf::picture() const
{
    // At 144 per inch a unit covers two pixels, the same scale as in pictureOf(). Any message from
    // the renderer fails the test.
    EXPECT_EQ(report("timeout 60 pdftocairo -png -singlefile -r 144 FILE " + folder_.path("page")), "");
    return readPng(folder_.path("page.png"));
}

Picture pictureOf(const Scene& scene)
{
    const ScratchFolder folder;
    const SurfaceRef surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 2 * WrittenPdf::kWidth, 2 * WrittenPdf::kHeight));
    const ContextRef cr(cairo_create(surface.get()));
    cairo_set_font_options(cr.get(), createUnhintedFontOptions().get());
    cairo_scale(cr.get(), 2, 2);
    scene(cr.get());
    cairo_surface_write_to_png(surface.get(), folder.path("scene.png").c_str());
    return readPng(folder.path("scene.png"));
}

SurfaceRef imageOf(int width, const std::vector<uint32_t>& pixels)
{
    // The number of pixels must be a multiple of the width. Rows of four-byte pixels have no
    // padding, so one copy fills them all.
    SurfaceRef image(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, int(pixels.size()) / width));
    std::memcpy(cairo_image_surface_get_data(image.get()), pixels.data(), 4 * pixels.size());
    // Cairo has to be told of pixels written behind its back, or it may use stale copies.
    cairo_surface_mark_dirty(image.get());
    return image;
}

void setGradient(cairo_t* cr, cairo_pattern_t* gradient, cairo_extend_t extend, const std::vector<TestStop>& stops)
{
    // Takes over the caller's reference and drops it on return; the context holds its own by then.
    // The stops are added to those the gradient already has.
    const PatternRef owner(gradient);
    for (const TestStop& stop : stops)
        cairo_pattern_add_color_stop_rgba(gradient, stop.offset, stop.red, stop.green, stop.blue, stop.alpha);
    cairo_pattern_set_extend(gradient, extend);
    cairo_set_source(cr, gradient);
}

void setTestFont(cairo_t* cr, double size, bool neverStandard14)
{
    // Opened once and kept, because cairo's font face uses the FreeType face without owning it.
    static const auto font = ZolvyAccess::FontFace::open(trueTypeFont());
    const FontFaceRef face(cairo_ft_font_face_create_for_ft_face(font->freeTypeFace(), 0, neverStandard14));
    cairo_set_font_face(cr, face.get());
    cairo_set_font_size(cr, size);
}

} // namespace ZolvyTest
