/*
 * Writes a Type 3 font whose glyph procedures come from cairo: a filled path, or an image mask for
 * a bitmap font. writeType3Font goes through the subset once, measures and draws each glyph into a
 * stream of its own, and collects names, widths and references by character code. The encoding,
 * the procedures' dictionary and the Unicode map follow, and the font object that refers to them
 * comes last. Its font matrix is the identity, so widths and outlines are in ems rather than
 * thousandths.
 */
#include "common/Geometry.h"
#include "common/Numbers.h"
#include "pdf/fonts/FontObjects.h"

#include <cmath>
#include <new>
#include <optional>

namespace ZolvyPdf {
namespace {

using namespace ZolvyDrawing;
using ZCommon::Box;

/// Turns the glyphs that cairo draws into glyph procedures. These measure in ems with y upward, while cairo's pixels
/// and boxes have y downward.
class GlyphDrawer {
public:
    explicit GlyphDrawer(const FontSource& source) : source_(source), ems_(1 / source.pixelsPerEm()) {}

    /// In pixels, rounded outward.
    Box measure(uint32_t glyph) const
    {
        const cairo_glyph_t placed{glyph, 0, 0};
        cairo_text_extents_t ink;
        cairo_scaled_font_glyph_extents(source_.scaledFont(), &placed, 1, &ink);
        // The edges go in as top, left, bottom, right. With a bearing of -7.3 and a height of 7.5,
        // the top is -8 and the bottom 1.
        return {std::floor(ink.y_bearing), std::floor(ink.x_bearing), std::ceil(ink.y_bearing + ink.height),
                std::ceil(ink.x_bearing + ink.width)};
    }

    std::string draw(uint32_t glyph, double advance, const Box& box) const
    {
        // The bottom edge has the larger y in pixels, so its negative is the lower edge here. At
        // 16 pixels per em, a top of -8 and a bottom of 1 become 0.5 and -0.0625. The advance is
        // not scaled, so it must already be in ems. After d1 a procedure gives only a shape, which
        // takes the colour of the text.
        std::string procedure = formatted("%f 0 %f %f %f %f d1\n", advance, box.left * ems_, -box.bottom * ems_,
                                          box.right * ems_, -box.top * ems_);
        // A glyph without ink, such as a space, needs only its advance, and this keeps images of
        // no size from being made.
        if (box.width() <= 0 || box.height() <= 0)
            return procedure;
        if (source_.format() == FontFormat::Bitmaps)
            appendImage(procedure, glyph, box);
        else
            appendPath(procedure, glyph);
        return procedure;
    }

private:
    ContextRef contextOn(const SurfaceRef& surface) const
    {
        // The context holds its own reference to the surface, so a caller may pass a temporary
        // one.
        ContextRef context(cairo_create(surface.get()));
        cairo_set_scaled_font(context.get(), source_.scaledFont());
        return context;
    }

    /// A glyph that cannot be drawn stays blank, as it does on the screen.
    static bool succeeded(cairo_status_t status)
    {
        // Running out of memory must not pass for a blank glyph. After other failures the callers
        // return early, which leaves a procedure with its d1 line alone.
        if (status == CAIRO_STATUS_NO_MEMORY)
            throw std::bad_alloc();
        return status == CAIRO_STATUS_SUCCESS;
    }

    void appendPath(std::string& procedure, uint32_t glyph) const
    {
        // On a surface without pixels, cairo gives no path for the glyphs of a user font.
        const ContextRef context = contextOn(SurfaceRef(cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1)));
        const cairo_glyph_t placed{glyph, 0, 0};
        cairo_glyph_path(context.get(), &placed, 1);
        const PathPtr path(cairo_copy_path(context.get()));
        if (!succeeded(path->status) || path->num_data == 0)
            return;

        constexpr std::string_view kOperators[] = {"m\n", "l\n", "c\n", "h\n"}; // by cairo_path_data_type_t
        // The length counts the header as well as the points, so adding it leads to the next
        // header. A curve has length 4, a header and three points, while a close has length 1 and
        // writes just its operator.
        for (int i = 0; i < path->num_data; i += path->data[i].header.length) {
            const cairo_path_data_t* step = &path->data[i];
            // cairo follows each close with a move, which at the very end leads nowhere.
            if (step->header.type == CAIRO_PATH_MOVE_TO && i + step->header.length == path->num_data)
                break;
            for (int point = 1; point < step->header.length; ++point)
                appendFormat(procedure, "%f %f ", step[point].point.x * ems_, -step[point].point.y * ems_);
            procedure += kOperators[step->header.type];
        }
        procedure += "f\n";
    }

    void appendImage(std::string& procedure, uint32_t glyph, const Box& box) const
    {
        const int width = ZCommon::saturateToInt(box.width()), height = ZCommon::saturateToInt(box.height());
        const SurfaceRef image(cairo_image_surface_create(CAIRO_FORMAT_A8, width, height));
        const ContextRef context = contextOn(image);
        // Moves the glyph so that the box's top left corner falls on pixel 0, 0. A top of -8 puts
        // the baseline at y = 8.
        const cairo_glyph_t placed{glyph, -box.left, -box.top};
        cairo_show_glyphs(context.get(), &placed, 1);
        if (!succeeded(cairo_status(context.get())))
            return;
        // Pending drawing must reach the pixels before they are read directly.
        cairo_surface_flush(image.get());

        // The matrix stretches the unit square, which an image fills, over the glyph's box. With
        // /D [1 0], the bits that are 1 get painted.
        appendFormat(procedure, "%f 0 0 %f %f %f cm\nBI\n/IM true\n/W %d\n/H %d\n/BPC 1\n/D [1 0]\nID ", width * ems_,
                     height * ems_, box.left * ems_, -box.bottom * ems_, width, height);
        const unsigned char* row = cairo_image_surface_get_data(image.get());
        // The stride can be larger than the width, as cairo pads its rows.
        for (int y = 0; y < height; ++y, row += cairo_image_surface_get_stride(image.get())) {
            for (int x = 0; x < width; ++x) {
                // Each row starts a new byte, as PDF requires. A width of 10 takes two bytes a
                // row, and the last six bits stay 0.
                if (x % 8 == 0)
                    procedure += '\0';
                // The top bit of the coverage decides, so 128 and above is painted. The leftmost
                // pixel gets the highest bit: x = 3 sets 0x10.
                procedure.back() = static_cast<char>(procedure.back() | (row[x] & 0x80) >> x % 8);
            }
        }
        procedure += "\nEI\n";
    }

    // Not owned, so the source must outlive the drawer.
    const FontSource& source_;
    double ems_; ///< in a pixel
};

} // namespace

void writeType3Font(PdfFile& file, SubsetFont& font, const Subset& subset)
{
    const FontSource& source = font.source();
    const GlyphDrawer drawer(source);

    std::string names, procedures, widths;
    Box bounds;
    // The code is the index into the subset. Code 0 is not measured and gets a default box and no
    // advance.
    for (size_t code = 0; code < subset.glyphs.size(); ++code) {
        const uint32_t glyph = subset.glyphs[code];
        const Box box = code == 0 ? Box{} : drawer.measure(glyph);
        const double advance = code == 0 ? 0 : source.advance(glyph);
        bounds = bounds.unitedWith(box);
        // The name is the code in decimal. Code 5 leads through /Differences to the name /5, and
        // through /CharProcs to that glyph's stream.
        appendFormat(names, " /%d", code);
        appendFormat(widths, " %f", advance);
        appendFormat(procedures, " /%d %d 0 R\n", code,
                     file.writeStream(file.compresses(), "", drawer.draw(glyph, advance, box)));
    }

    const PdfResource encoding =
        file.writeObject(file.reserve(), formatted("<< /Type /Encoding\n   /Differences [0%s]\n>>\n", names));
    const PdfResource charProcs = file.writeObject(file.reserve(), formatted("<<\n%s>>\n", procedures));
    const PdfResource toUnicode = writeToUnicode(file, font, subset);

    // The font's box is in whole 256ths of the em.
    const auto below = [&](double pixels) { return std::floor(256 * pixels / source.pixelsPerEm()) / 256; };
    // Negating twice turns the floor into a ceiling. At 15 pixels per em, 6 pixels are 102.4
    // units, so below gives 102/256 and above 103/256, and the box never cuts into a glyph.
    const auto above = [&](double pixels) { return -below(-pixels); };
    // The subset must hold at least one glyph, because /LastChar is the count less one.
    file.writeObject(subset.object,
                     formatted("<< /Type /Font\n"
                               "   /Subtype /Type3\n"
                               "   /FontBBox [%f %f %f %f]\n"
                               "   /FontMatrix [ 1 0 0 1 0 0 ]\n"
                               "   /Encoding %d 0 R\n"
                               "   /CharProcs %d 0 R\n"
                               "   /FirstChar 0\n"
                               "   /LastChar %d\n"
                               "   /Widths [%s]\n"
                               "   /Resources\n<<\n>>\n"
                               "    /ToUnicode %d 0 R\n"
                               ">>\n",
                               below(bounds.left), below(-bounds.bottom), above(bounds.right), above(-bounds.top),
                               encoding, charProcs, subset.glyphs.size() - 1, widths, toUnicode));
}

} // namespace ZolvyPdf
