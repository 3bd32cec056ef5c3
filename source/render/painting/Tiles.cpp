#include "render/painting/Tiles.h"

#include "drawing/WriterSurface.h"

namespace ZolvyAccess {
namespace {

using ZolvyDrawing::SurfaceRef;

constexpr double kImagePixelWork = 5;
constexpr double kTileWork = 5000;
constexpr double kRecordedTileWork = 100000;
constexpr double kLargestTile = 4096; ///< pixels a side
constexpr Box kUnitSquare{0, 0, 1, 1};

/// The plane of a tiling, measured in cells: the Viewport is the unit square.
struct Grid {
    Matrix toUser;
    Matrix toDevice;
    Matrix fromDevice;
    Box cells; ///< those that the shape touches

    static std::optional<Grid> of(const Painter& painter, const Shape& shape, const Tiling& tiling,
                                  const Matrix& transform)
    {
        const Matrix toUser = mapping(kUnitSquare, tiling.viewport).then(transform);
        const Matrix toDevice = toUser.then(painter.matrix());
        if (isEmpty(tiling.viewbox) || isEmpty(tiling.viewport) || !isDrawable(toDevice))
            return std::nullopt;
        const Matrix fromDevice = toDevice.inverted().value_or(Matrix{});
        const Box touched = roundedOut(fromDevice.mapBox(shape.area));
        const Box cells = tiling.repeats ? touched : intersection(touched, kUnitSquare);
        if (!tiling.repeats && isEmpty(cells))
            return std::nullopt;
        return Grid{toUser, toDevice, fromDevice, cells};
    }

    /// The lengths of a cell's sides, in the output's pixels.
    Point cellSize(const Painter& painter) const
    {
        return Point{std::hypot(toDevice.xx, toDevice.yx), std::hypot(toDevice.xy, toDevice.yy)} *
               painter.traits().pixelsPerUnit();
    }

    /// From the device to the pixels of a repeated picture in which a cell has the given size. Its origin is the
    /// unmirrored cell nearest to the middle of the shape, so that the numbers stay small.
    Matrix toPattern(Point size) const
    {
        const auto origin = [](double low, double high) { return 2 * std::round((low + high) / 4); };
        return fromDevice.then(Matrix::translation(-origin(cells.left, cells.right), -origin(cells.top, cells.bottom)))
            .then(Matrix::scaling(size.x, size.y));
    }
};

/// Nothing when the area cannot be sampled through that matrix.
std::optional<Source> pictureSource(cairo_surface_t* picture, const Matrix& deviceToPicture, cairo_extend_t extend,
                                    const Box& area)
{
    if (!isDrawable(deviceToPicture) || !(reachOf(deviceToPicture.mapBox(grown(area, 1))) < kPatternReach))
        return std::nullopt;
    Source source = Source::of(cairo_pattern_create_for_surface(picture), deviceToPicture, extend, kImagePixelWork);
    cairo_pattern_set_filter(source.pattern.get(), CAIRO_FILTER_NEAREST);
    return source;
}

Outline mappedRectangle(const Box& box, const Matrix& matrix)
{
    Outline outline = Outline::rectangle(box);
    outline.transform(matrix);
    return outline;
}

/// Draws the Viewbox of the content into the unit square of the painter's user space, mirrored as told.
void drawCell(Painter& painter, const Tiling& tiling, const Matrix& cellToUser, const auto& drawContent)
{
    painter.saved([&] {
        if (!painter.transform(cellToUser))
            return;
        painter.clip(Outline::rectangle(kUnitSquare));
        if (!isEmpty(painter.visible()) && painter.transform(mapping(tiling.viewbox, kUnitSquare)))
            drawContent(painter);
    });
}

/// Draws one cell, and its mirror images if any, at `size` pixels, and paints the shape with that over and over.
void paintRepeated(Painter& painter, const Shape& shape, const Tiling& tiling, const Grid& grid, Point size,
                   const auto& drawContent)
{
    const auto pixels = [](double length) { return std::clamp(std::ceil(length - 1e-6), 1.0, kLargestTile); };
    const Point cell{pixels(size.x), pixels(size.y)};
    const Box bounds{0, 0, cell.y * (tiling.flipsY ? 2 : 1), cell.x * (tiling.flipsX ? 2 : 1)};
    const double heldPixels = painter.traits().raster ? areaOf(bounds) : 0;
    painter.budget().spend(painter.traits().raster ? kTileWork : kRecordedTileWork);
    painter.budget().holdPixels(heldPixels);

    const SurfaceRef tile =
        ZolvyDrawing::createSimilar(cairo_get_target(painter.context()), CAIRO_CONTENT_COLOR_ALPHA,
                                    static_cast<int>(bounds.right), static_cast<int>(bounds.bottom));
    const Device device{tile.get(), bounds};
    Painter tilePainter(device, painter.traits(), painter.budget());
    for (int row = 0; row <= int{tiling.flipsY}; ++row) {
        for (int column = 0; column <= int{tiling.flipsX}; ++column) {
            const Matrix place{column ? -cell.x : cell.x, 0, 0, row ? -cell.y : cell.y, 2 * column * cell.x,
                               2 * row * cell.y};
            drawCell(tilePainter, tiling, place, drawContent);
        }
    }
    tilePainter.checkStatus();

    // Along an axis on which a cell is less than a pixel the tile is of one colour, so any period will do.
    const Point onDevice = grid.cellSize(painter);
    const Point period{cell.x * std::min(1.0, onDevice.x), cell.y * std::min(1.0, onDevice.y)};
    if (const auto source = pictureSource(tile.get(), grid.toPattern(period), CAIRO_EXTEND_REPEAT, shape.area))
        shape.draw(painter, *source);
    painter.budget().releasePixels(heldPixels);
}

/// An image and the place that it takes in the coordinates of a Viewbox.
struct Picture {
    SurfaceRef surface;
    Box pixels;
    Box place;

    explicit Picture(const ImageSurface& image)
        : surface(SurfaceRef::share(image.surface.get())), pixels{0, 0, static_cast<double>(image.info.height),
                                                                  static_cast<double>(image.info.width)},
          place{0, 0, pixels.bottom * 96 / image.info.resolution.y, pixels.right * 96 / image.info.resolution.x}
    {
    }

    Box inPixels(const Box& viewbox) const { return mapping(place, pixels).mapBox(viewbox); }

    /// Keeps only the pixels that the Viewbox shows.
    void crop(const Box& viewbox, WorkBudget& budget)
    {
        const Box kept = intersection(roundedOut(grown(inPixels(viewbox), -0.01)), pixels);
        if (isEmpty(kept) || kept == pixels)
            return;
        budget.spend(areaOf(kept) * 100); // it will be compressed, too
        SurfaceRef part(cairo_image_surface_create(cairo_image_surface_get_format(surface.get()),
                                                   static_cast<int>(kept.width()), static_cast<int>(kept.height())));
        const ZolvyDrawing::ContextRef context(cairo_create(part.get()));
        cairo_set_source_surface(context.get(), surface.get(), -kept.left, -kept.top);
        cairo_paint(context.get());
        throwOnFailure(cairo_status(context.get()));

        surface = std::move(part);
        place = mapping(pixels, place).mapBox(kept);
        pixels = {0, 0, kept.height(), kept.width()};
    }

    /// Calls `draw` with a source of the image, having clipped to what the window shows of it.
    void showOnce(Painter& painter, const Box& window, const Matrix& toUser, const Box& area, const auto& draw) const
    {
        const Box shown = intersection(window, place);
        const std::optional<Matrix> fromDevice = toUser.then(painter.matrix()).inverted();
        if (isEmpty(shown) || !fromDevice)
            return;
        painter.saved([&] {
            const bool isCut = !covers(grown(shown, 1e-6), fromDevice->mapBox(area));
            painter.clip(mappedRectangle(shown, toUser), area);
            // The clip draws the edges: fixed-point sampling would misplace those of a much enlarged image.
            const bool pads = painter.traits().raster || (isCut && painter.traits().repeatsEveryImage);
            const cairo_extend_t extend = pads ? CAIRO_EXTEND_PAD : CAIRO_EXTEND_NONE;
            if (const auto source = pictureSource(surface.get(), fromDevice->then(mapping(place, pixels)), extend,
                                                  painter.visiblePart(area)))
                draw(*source);
        });
    }
};

/// The image itself as the repeated pattern, where it is exactly one cell and the output can lay it out.
std::optional<Source> wholeImageSource(const Painter& painter, const Picture& picture, const Tiling& tiling,
                                       const Grid& grid, const Box& area)
{
    if (snapped(picture.inPixels(tiling.viewbox)) != picture.pixels || tiling.flipsX != tiling.flipsY ||
        (tiling.flipsX && !painter.traits().reflectsImages))
        return std::nullopt;
    return pictureSource(picture.surface.get(), grid.toPattern({picture.pixels.right, picture.pixels.bottom}),
                         tiling.flipsX ? CAIRO_EXTEND_REFLECT : CAIRO_EXTEND_REPEAT, area);
}

} // namespace

void paintImage(Painter& painter, const Shape& shape, const ImageBrush& brush, const Matrix& transform)
{
    const Tiling& tiling = brush.tiling;
    const std::optional<Grid> grid = Grid::of(painter, shape, tiling, transform);
    if (!grid)
        return;
    const ImageSurface image = brush.loadImage();
    Picture picture(image);
    if (painter.traits().cropsImages && !image.isJpeg)
        picture.crop(tiling.viewbox, painter.budget());

    const auto drawShape = [&](const Source& source) { shape.draw(painter, source); };
    if (grid->cells == kUnitSquare)
        return picture.showOnce(painter, tiling.viewbox, mapping(tiling.viewbox, kUnitSquare).then(grid->toUser),
                                shape.area, drawShape);
    if (const std::optional<Source> source = wholeImageSource(painter, picture, tiling, *grid, shape.area))
        return drawShape(*source);

    // The tile keeps the image's own pixels, so that they are sampled only once, unless the Viewbox cuts some in two
    // or the output shows only a fraction of them.
    const Box viewed = picture.inPixels(tiling.viewbox);
    const Box whole = snapped(viewed);
    Point size = grid->cellSize(painter);
    if (covers(grown(whole, 0.05), viewed) && covers(grown(viewed, 0.05), whole) && !isEmpty(whole)) {
        const double span = (shape.area.width() + shape.area.height()) * painter.traits().pixelsPerUnit();
        const Point most = size * std::clamp(kPatternReach / 4 / span, 1.0, 16.0);
        size = {std::min(whole.width(), most.x), std::min(whole.height(), most.y)};
    }
    paintRepeated(painter, shape, tiling, *grid, size, [&](Painter& onTile) {
        picture.showOnce(onTile, picture.place, {}, onTile.visible(),
                         [&](const Source& source) { onTile.paint(source); });
    });
}

void paintVisual(Painter& painter, const Shape& shape, const VisualBrush& brush, const Matrix& transform)
{
    const std::optional<Grid> grid = Grid::of(painter, shape, brush.tiling, transform);
    if (!grid)
        return;

    // A few cells are drawn one by one, which is exact at any zoom.
    const Point size = grid->cellSize(painter);
    const double fewCells = std::max(size.x, size.y) > kLargestTile ? 256 : 4;
    if (isEmpty(grid->cells) || areaOf(grid->cells) > fewCells)
        return paintRepeated(painter, shape, brush.tiling, *grid, size, brush.drawVisual);

    const auto drawCells = [&] {
        for (int row = 0; row < grid->cells.height(); ++row) {
            for (int column = 0; column < grid->cells.width(); ++column) {
                const Matrix place = Matrix::translation(grid->cells.left + column, grid->cells.top + row);
                drawCell(painter, brush.tiling, place.then(grid->toUser), brush.drawVisual);
            }
        }
    };
    painter.saved([&] {
        if (shape.filled) {
            painter.clip(*shape.filled);
            drawCells();
        } else {
            painter.pushGroup(shape.area);
            drawCells();
            shape.draw(painter, painter.popGroup());
        }
    });
}

} // namespace ZolvyAccess
