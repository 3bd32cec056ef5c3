/*
 * Turns the brush elements of the markup into Brush values for the painter. The kind of the
 * element chooses the reader; both gradients end in a common step that adds transform, spread,
 * stops and opacity, while image and visual brushes carry a callback that reaches the renderer
 * only when they are painted. Gradient stops and image parts are kept in two maps between reads,
 * until the reader is reset. A missing required attribute throws, whereas a gradient or image
 * brush whose transform does not resolve gives no brush.
 */
#include "render/reading/BrushReader.h"

#include "common/Text.h"
#include "markup/readers/ColorAdapter.h"
#include "markup/readers/ViewboxAdapter.h"
#include "package/ImagePart.h"
#include "package/XMLPart.h"

namespace ZolvyAccess {
namespace {

using ZolvyXML::XmlNavigator;

/// In the order of the markup's words.
constexpr cairo_extend_t kSpreads[] = {CAIRO_EXTEND_PAD, CAIRO_EXTEND_REFLECT, CAIRO_EXTEND_REPEAT};

// A Box holds top, left, bottom and right, so the attribute's numbers change places: x 10, y 20,
// width 30 and height 40 become {20, 10, 60, 40}.
Box readBox(const AttributeText& attribute)
{
    const ZAXViewboxAdapter box(required(attribute));
    return {box.y, box.x, box.y + box.height, box.x + box.width};
}

/// The image's name in an ImageSource, which may also be "{ColorConvertedBitmap image profile}".
std::string_view imageNameIn(std::string_view source)
{
    if (!source.starts_with('{'))
        return source;
    constexpr std::string_view kKeyword = "ColorConvertedBitmap";
    constexpr std::string_view kBlanks = " \t\r\n";
    const size_t keyword = source.find(kKeyword);
    if (keyword == std::string_view::npos)
        throw ZAException(ERR_OBJECT_PARSE_ERROR);
    // When nothing but blanks follows the keyword, the search gives npos, which remove_prefix must
    // not get; the size of the text stands in for it and leaves an empty name.
    source.remove_prefix(std::min(source.size(), source.find_first_not_of(kBlanks, keyword + kKeyword.size())));
    // The name ends at the first blank or at the brace, whichever comes first, so
    // "{ColorConvertedBitmap a.png b.icc}" and "{ColorConvertedBitmap a.png}" both give "a.png".
    return source.substr(0, std::min(source.find_first_of(kBlanks), source.find('}')));
}

} // namespace

RenderColor readColor(std::string_view text)
{
    const ZAXColorAdapter parsed(text);
    // Cuts a channel to the range from 0 to 1: 1.3 becomes 1 and -0.2 becomes 0. The comparison is
    // false for a NaN, which thus becomes 0 as well.
    const auto unit = [](double value) { return value > 0 ? std::min(value, 1.0) : 0.0; };
    const auto& inks = parsed.channels;
    if (parsed.isCmyk)
        return RenderColor::fromCmyk({unit(inks[0]), unit(inks[1]), unit(inks[2]), unit(inks[3])}, unit(parsed.alpha));
    return {unit(parsed.red), unit(parsed.green), unit(parsed.blue), unit(parsed.alpha)};
}

// Both maps rest on addresses, of documents in the keys of one and of image parts in the values of
// the other, so they must be emptied before those objects go away.
void BrushReader::reset()
{
    stops_.clear();
    images_.clear();
}

std::optional<Brush> BrushReader::read(const ZAXBase& element)
{
    const XmlNavigator& navigator = element.getNavigator();
    // Paid at each read, before any attribute is looked at, even if the stops or the image are
    // already in the maps.
    geometry_.payFor(navigator);
    switch (element.getKind()) {
    case ZAX_KIND_SOLID_COLOR_BRUSH: {
        const ZAXSolidColorBrush solid(navigator);
        return Brush{readColor(required(solid.findColor())), clampOpacity(solid.getOpacity())};
    }
    case ZAX_KIND_LINEAR_GRADIENT_BRUSH:
        return readLinear(ZAXLinearGradientBrush(navigator));
    case ZAX_KIND_RADIAL_GRADIENT_BRUSH:
        return readRadial(ZAXRadialGradientBrush(navigator));
    case ZAX_KIND_IMAGE_BRUSH:
        return readImage(ZAXImageBrush(navigator));
    case ZAX_KIND_VISUAL_BRUSH:
        return readVisual(element);
    default:
        return std::nullopt;
    }
}

std::optional<Brush> BrushReader::readLinear(const ZAXLinearGradientBrush& element)
{
    // Without a start the brush paints nothing; this must be asked first, because readPoint throws
    // for a missing attribute.
    if (!element.hasStartPoint())
        return std::nullopt;
    const std::optional<Point> start = readPoint(element.findStartPoint());
    const std::optional<Point> end = readPoint(element.findEndPoint());
    return start && end ? completeGradient(element, {*start, *end}) : std::nullopt;
}

std::optional<Brush> BrushReader::readRadial(const ZAXRadialGradientBrush& element)
{
    if (!element.hasGradientOrigin() || !element.hasCenter() || !element.hasRadiusX() || !element.hasRadiusY())
        return std::nullopt;
    const std::optional<Point> origin = readPoint(element.findGradientOrigin());
    const std::optional<Point> center = readPoint(element.findCenter());
    const Point radii{element.getRadiusX(), element.getRadiusY()};
    return origin && center ? completeGradient(element, {*origin, *center, radii}) : std::nullopt;
}

// The common end of both gradients. The caller has filled in the geometry; a transform that does
// not resolve, or a list without stops, turns the whole brush into nothing.
template <class View>
std::optional<Brush> BrushReader::completeGradient(const View& element, GradientBrush gradient)
{
    const std::optional<Matrix> transform = geometry_.readTransformOf(element, element.findTransform());
    // The enumeration's value is the index, so a change to its order or length must be made in
    // kSpreads too.
    gradient.spread = kSpreads[static_cast<size_t>(element.getSpreadMethod())];
    gradient.stops = stopsOf(element.getNavigator());
    if (!transform || gradient.stops.empty())
        return std::nullopt;
    return Brush{gradient, clampOpacity(element.getOpacity()), *transform};
}

// Reads the stops of a brush once and answers later calls from the map. The reference stays good
// while other brushes are added, since a std::map does not move its elements, but ends with
// reset().
const GradientStops& BrushReader::stopsOf(const XmlNavigator& brush)
{
    // A slot is a place within one document, so the document's address must be part of the key. A
    // new entry starts out empty and is filled in place below.
    const auto [place, isNew] = stops_.try_emplace({&brush.getDocument(), brush.getSlot()});
    GradientStops& stops = place->second;
    if (!isNew)
        return stops;

    for (const XmlNavigator group : brush.children()) {
        if (group.getNameId() != ZolvyXML::nameId("LinearGradientBrush.GradientStops") &&
            group.getNameId() != ZolvyXML::nameId("RadialGradientBrush.GradientStops"))
            continue;
        for (const XmlNavigator child : group.children()) {
            geometry_.payFor(child);
            const auto stop = ZAXGradientStop::fromBase(ZAXCP_GradientStops::viewOfChild(child));
            // A stop that lacks its colour or its offset is passed over, and the others still
            // count.
            if (stop.hasColor() && stop.hasOffset())
                stops.push_back({stop.getOffset(), readColor(*stop.findColor())});
        }
    }
    // Done once, after the stops of all groups are together; later calls get the finished list.
    normalizeStops(stops);
    return stops;
}

std::optional<Brush> BrushReader::readImage(const ZAXImageBrush& element)
{
    const std::optional<Matrix> transform = geometry_.readTransformOf(element, element.findTransform());
    const AttributeText source = element.findImageSource();
    if (!source)
        throw ZAException(ERR_NAV_ATTRIBUTE_NOT_FOUND);
    // The part is looked up now, so a name that leads nowhere fails while the brush is read. Its
    // pixels are loaded only when the callback runs.
    ZAImagePart& image = findImage(*source);

    const ZAXTileMode mode = element.getTileMode();
    const Tiling tiling{readBox(element.findViewbox()), readBox(element.findViewport()), mode != ZAXTileMode::None,
                        mode == ZAXTileMode::FlipX || mode == ZAXTileMode::FlipXY,
                        mode == ZAXTileMode::FlipY || mode == ZAXTileMode::FlipXY};
    // Tested last, so a missing source, Viewbox or Viewport throws even where the transform does
    // not resolve.
    if (!transform)
        return std::nullopt;
    return Brush{ImageBrush{tiling, [this, &image] { return contents_.loadImage(image); }},
                 clampOpacity(element.getOpacity()), *transform};
}

ZAImagePart& BrushReader::findImage(std::string_view source)
{
    // The name is taken relative to the part that holds the brush, which for a remote dictionary
    // is not the page.
    const PartReference reference(imageNameIn(source), scope_.holder().getName());
    // A reference to the map's own pointer: assigning to it below also stores the result. A new
    // entry is null, so a search that failed is made again next time.
    ZAImagePart*& image = images_[reference.getName()];
    if (!image) {
        // The image of a remote dictionary may be a resource of the dictionary, of the page, or of both.
        const auto findIn = [&](ZAXMLPart& part) {
            // A related part of another type gives null here and counts as not found.
            return dynamic_cast<ZAImagePart*>(part.findRelatedImage(reference));
        };
        image = findIn(scope_.holder());
        if (!image)
            image = findIn(scope_.page());
    }
    if (!image)
        throw ZAException(ERR_OBJECT_PARSE_ERROR);
    return *image;
}

std::optional<Brush> BrushReader::readVisual(const ZAXBase& element)
{
    // The Opacity, the Transform attribute and flipped tiling of a VisualBrush are not supported.
    const auto visual = ZAXVisualBrush::fromBase(element);
    const std::optional<Matrix> transform = geometry_.readTransformOf(visual, {});
    // Only the plain Tile mode repeats; with every other mode the brush shows a single cell.
    const Tiling tiling{readBox(visual.findViewbox()), readBox(visual.findViewport()),
                        visual.getTileMode() == ZAXTileMode::Tile};
    // Holds the element by reference and makes the view afresh at each call, so no view local to
    // this method is used after it returns.
    const auto draw = [this, &element](Painter& painter) {
        contents_.drawVisual(painter, ZAXVisualBrush::fromBase(element));
    };
    // Unlike the other brushes, one whose transform does not resolve is still painted, without a
    // transform.
    return Brush{VisualBrush{tiling, draw}, 1, transform.value_or(Matrix{})};
}

} // namespace ZolvyAccess
