/*
 * Reads transforms, points and path geometries from the markup, and pays the work budget for them.
 * A property may come as attribute text, as a reference to a resource or as a child element, and
 * each form ends in the same Matrix or Outline. Geometry is built up in one outline that the
 * caller lends: it is cleared, filled figure by figure, and transformed at the end. Segments
 * continue from the outline's current point, so they must be read in document order.
 */
#include "render/reading/GeometryReader.h"

#include "markup/readers/MatrixAdapter.h"
#include "markup/readers/PointAdapter.h"
#include "render/geometry/AbbreviatedGeometry.h"

namespace ZolvyAccess {
namespace {

// These are in the units of WorkBudget. Raising one makes documents fail sooner.
constexpr double kElementWork = 400;
constexpr double kAttributeWork = 100;
constexpr double kTokenWork = 15; // all that an element holds is passed over to find its children and its end
constexpr double kSegmentWork = 150;
constexpr double kByteWork = 12;

/// Calls `add` with each complete group of `Count` points.
template <size_t Count>
void forEachGroup(const AttributeText& points, auto&& add)
{
    ZAXPointAdapter reader(required(points));
    // The loop's last clause passes on a group only after the body has filled it, and running out
    // of points returns from the middle. Five points in groups of two thus give two calls, and the
    // fifth point is dropped.
    for (std::array<Point, Count> group;; std::apply(add, group)) {
        for (Point& point : group) {
            const std::optional<Point> next = reader.nextPoint();
            if (!next)
                return;
            point = *next;
        }
    }
}

void readArc(const ZAXArcSegment& arc, Outline& outline)
{
    const std::optional<Point> end = readPoint(arc.findPoint());
    const std::optional<Point> size = readPoint(arc.findSize());
    // Attributes that are present but hold no point give an arc of size zero, or one that ends
    // where it starts; missing ones have already thrown.
    const ArcArguments arguments{size.value_or(Point{}), arc.getRotationAngle(), arc.getIsLargeArc(),
                                 arc.getSweepDirection() == ZAXSweepDirection::Clockwise,
                                 end.value_or(outline.currentPoint())};
    outline.arcTo(arguments);
}

// The last branch takes whatever was not recognised before it for an arc, so a new kind of segment
// needs its own test above that.
void readSegment(const ZAXBase& segment, Outline& outline)
{
    const ZolvyXML::XmlNavigator& element = segment.getNavigator();
    if (segment.is<ZAXPolyLineSegment>())
        forEachGroup<1>(ZAXPolyLineSegment(element).findPoints(), [&](Point end) { outline.lineTo(end); });
    else if (segment.is<ZAXPolyQuadraticBezierSegment>())
        forEachGroup<2>(ZAXPolyQuadraticBezierSegment(element).findPoints(),
                        [&](Point control, Point end) { outline.quadraticTo(control, end); });
    else if (segment.is<ZAXPolyBezierSegment>())
        forEachGroup<3>(ZAXPolyBezierSegment(element).findPoints(),
                        [&](Point first, Point second, Point end) { outline.curveTo(first, second, end); });
    else
        readArc(ZAXArcSegment(element), outline);
}

} // namespace

void GeometryReader::payFor(const ZolvyXML::XmlNavigator& element)
{
    const ZolvyXML::XmlTokenTable& tokens = element.getDocument().getTable();
    const uint32_t index = tokens.slotToIndex(element.getSlot());
    // An element that spans 4 tokens and has two attributes of 10 bytes costs 400 + 4 * 15 + 2 *
    // (100 + 10 * 12) = 900. Descendants count in the span here, and again when they are paid for
    // themselves.
    double work = kElementWork + (tokens.skipContent(index) - index) * kTokenWork;
    element.forEachAttribute([&](const ZolvyXML::XmlAttribute& attribute) {
        work += kAttributeWork + static_cast<double>(attribute.value.getText().size()) * kByteWork;
    });
    budget_.spend(work);
}

Matrix GeometryReader::readMatrixTransform(const ZAXBase& element)
{
    payFor(element.getNavigator());
    return ZAXMatrixAdapter(required(ZAXMatrixTransform::fromBase(element).findMatrix()));
}

// No attribute means the identity. A reference that does not lead to a MatrixTransform leaves the
// result empty, which callers must tell apart from the identity.
std::optional<Matrix> GeometryReader::readTransform(const Property& property)
{
    std::optional<Matrix> matrix;
    if (!property.attribute) {
        matrix.emplace();
    } else if (!isResourceReference(*property.attribute)) {
        matrix = ZAXMatrixAdapter(*property.attribute);
    } else {
        scope_.withResource(staticResourceKey(*property.attribute), [&](const ZAXBase& resource) {
            if (resource.is<ZAXMatrixTransform>())
                matrix = readMatrixTransform(resource);
        });
    }

    // Only one of the two forms is allowed. Where an element has both, the attribute applies last.
    if (matrix && property.element) {
        payFor(*property.element);
        // The left matrix acts first: if the element doubles and the attribute moves by 10, a
        // coordinate of 3 becomes 6 and then 16.
        if (const std::optional<ZAXBase> value = valueOf<ZAXCP_Transform>(*property.element))
            return readMatrixTransform(*value).then(*matrix);
    }
    return matrix;
}

// The property must have at least one of its forms, since the attribute is read without a test
// when there is no element. Where both are present the element alone counts, unlike with
// transforms.
void GeometryReader::readGeometry(const Property& property, Outline& outline)
{
    const auto read = [&](const ZAXBase& value) {
        if (value.is<ZAXPathGeometry>())
            readPathGeometry(ZAXPathGeometry::fromBase(value), outline);
    };
    // The outline may still hold an earlier shape. Clearing it first also means that a value which
    // is no PathGeometry leaves it empty.
    outline.clear();
    if (property.element) {
        payFor(*property.element);
        if (const std::optional<ZAXBase> value = valueOf<ZAXCP_Geometry>(*property.element))
            read(*value);
    } else if (isResourceReference(*property.attribute)) {
        scope_.withResource(staticResourceKey(*property.attribute), read);
    } else {
        buildAbbreviatedGeometry(*property.attribute, outline);
    }
    // Paid afterwards, because the number of segments is known only once the outline is built.
    budget_.spend(static_cast<double>(outline.size()) * kSegmentWork);
}

void GeometryReader::readPathGeometry(const ZAXPathGeometry& geometry, Outline& outline)
{
    payFor(geometry.getNavigator());
    const std::optional<Matrix> transform = readTransformOf(geometry, geometry.findTransform());
    // A geometry whose transform is unresolved or not drawable adds nothing to the outline.
    if (!transform || !isDrawable(*transform))
        return;

    outline.isNonZero = geometry.getFillRule() == ZAXFillRule::NonZero;
    buildAbbreviatedGeometry(*geometry.findFigures(), outline);
    for (const ZAXPathFigure figure : geometry.allPathFigure())
        readFigure(figure, outline);
    // Comes after all the figures, so that they are built in the geometry's own coordinates and
    // mapped together, once.
    outline.transform(*transform);
}

void GeometryReader::readFigure(const ZAXPathFigure& figure, Outline& outline)
{
    payFor(figure.getNavigator());
    const AttributeText start = figure.findStartPoint();
    // Asks for the attribute first because readPoint would throw without it; a figure with no
    // start point makes no move.
    if (const std::optional<Point> point = start ? readPoint(start) : std::nullopt)
        outline.moveTo(*point, figure.getIsFilled());

    for (const ZolvyXML::XmlNavigator child : figure.getNavigator().children()) {
        payFor(child);
        readSegment(ZAXPathFigure::viewOfChild(child), outline);
        // Cleared after each segment, even one that added no points.
        outline.isDot = false;
    }
    if (figure.getIsClosed())
        outline.close();
}

std::string_view required(const AttributeText& attribute)
{
    if (!attribute)
        throw ZAException(ERR_OBJECT_ATTRIBUTE_NOT_FOUND);
    return *attribute;
}

// Takes the first point of the text and does not look at what follows it; a missing attribute
// throws.
std::optional<Point> readPoint(const AttributeText& attribute)
{
    return ZAXPointAdapter(required(attribute)).nextPoint();
}

} // namespace ZolvyAccess
