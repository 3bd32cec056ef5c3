/*
 * Writes an image or a recording as a PDF pattern cell. The matrix of a source leads from the
 * frame into pattern space, so its inverse places the cell on the page. Ask paintsNothing first:
 * it catches a matrix without an inverse, on which writeTilingPattern would throw, and a tile that
 * misses the frame.
 */
#include "pdf/writer/patterns/Tiling.h"

namespace ZolvyPdf {
namespace {

/// The tile and its three mirror images.
std::string reflected(std::string_view draw, double width, double height)
{
    // The clip keeps a drawing that spills over its tile out of the mirror images. Its closing Q
    // answers a q that stands before each copy in the line below. With a width of 10, the second
    // copy sends x to 20 - x and so fills 10 to 20.
    const std::string tile = formatted("0 0 %f %f re W n %s Q\n", width, height, draw);
    return formatted("q %sq -1 0 0 1 %f 0 cm %sq 1 0 0 -1 0 %f cm %sq -1 0 0 -1 %f %f cm %s", tile, 2 * width, tile,
                     2 * height, tile, 2 * width, 2 * height, tile);
}

} // namespace

std::optional<Box> tileOf(const Source& source)
{
    if (const auto* image = std::get_if<ImageRef>(&source.paint))
        return Box{.bottom = static_cast<double>((*image)->height), .right = static_cast<double>((*image)->width)};
    if (const auto* recording = std::get_if<RecordingRef>(&source.paint))
        return (*recording)->bounds;
    return std::nullopt;
}

bool paintsNothing(const Source& source, const Box& frame)
{
    if (std::holds_alternative<DrawingColor>(source.paint))
        return false;
    if (!source.matrix.inverted())
        return true;
    if (const auto* gradient = std::get_if<Gradient>(&source.paint))
        return gradient->stops.empty();
    const std::optional<Box> tile = tileOf(source);
    return tile && (tile->isEmpty() || (!source.repeats() && !tile->overlaps(source.matrix.mapBox(frame))));
}

void writeTilingPattern(PdfFile& file, PdfResource pattern, const Source& source, const Box& frame, PdfResource xObject)
{
    const Box tile = tileOf(source).value();
    const bool reflect = source.extend == CAIRO_EXTEND_REFLECT;
    const Point cell = Point{tile.width(), tile.height()} * (reflect ? 2 : 1);
    Point step = cell;
    if (!source.repeats()) {
        // Every PDF tile repeats, so the next one is put out of sight.
        const Box shown = source.matrix.mapBox(frame);
        // A frame of 100 by 50 and a cell of 20 by 10 give a step of 180, which clears the frame
        // from wherever the tile touches it.
        step.x = step.y = std::ceil(shown.width() + shown.height() + cell.x + cell.y);
    }

    // The cell has y upwards and pattern space has it downwards, so the cell's y of 0 lands on
    // tile.bottom and its height on the tile's top.
    const Matrix fromCell{1, 0, 0, -1, tile.left, tile.bottom};
    const Matrix matrix = fromCell.then(source.matrix.inverted().value()).then(toPdfSpace(frame));
    const std::string entries =
        formatted("   /PatternType 1\n   /BBox [0 0 %f %f]\n   /XStep %f\n   /YStep %f\n   /TilingType 1\n"
                  "   /PaintType 1\n   /Matrix [ %s ]\n   /Resources << /XObject << /x%d %d 0 R >> >>\n",
                  cell.x, cell.y, step.x, step.y, numbersOf(matrix), xObject, xObject);
    // An image fills the unit square and must be scaled to the tile; a form is drawn in its own
    // units.
    const std::string draw = std::holds_alternative<ImageRef>(source.paint)
                                 ? formatted("q %f 0 0 %f 0 0 cm /x%d Do Q", tile.width(), tile.height(), xObject)
                                 : formatted("/x%d Do\n", xObject);
    file.writeStream(file.reserveStream(pattern), false, entries,
                     reflect ? reflected(draw, tile.width(), tile.height()) : formatted(" %s \n", draw));
}

} // namespace ZolvyPdf
