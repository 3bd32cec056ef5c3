#pragma once

#include "render/ResourceScope.h"
#include "render/geometry/Outline.h"
#include "render/painting/WorkBudget.h"
#include "render/reading/Properties.h"

namespace ZolvyAccess {

/// Reads transforms and geometries, whether they are written as attributes, as property elements or as references.
class GeometryReader {
public:
    GeometryReader(ResourceScope& scope, WorkBudget& budget) : scope_(scope), budget_(budget) {}

    /// The identity when the property is absent; nothing when it refers to no transform.
    std::optional<Matrix> readTransform(const Property& property);

    /// The Transform of a brush or geometry, whose children are checked on the way.
    template <class View>
    std::optional<Matrix> readTransformOf(const View& owner, AttributeText attribute)
    {
        Property transform{std::move(attribute)};
        for (const ZolvyXML::XmlNavigator child : owner.getNavigator().children()) {
            if (View::viewOfChild(child).getKind() == ZAX_KIND_CP_TRANSFORM)
                transform.element = child;
        }
        return readTransform(transform);
    }

    /// Replaces the outline. It stays empty when the property is absent or refers to no geometry.
    void readGeometry(const Property& property, Outline& outline);

    /// Pays for reading the element, but not its children: a resource can be read any number of times.
    void payFor(const ZolvyXML::XmlNavigator& element);

private:
    Matrix readMatrixTransform(const ZAXBase& element);
    void readPathGeometry(const ZAXPathGeometry& geometry, Outline& outline);
    void readFigure(const ZAXPathFigure& figure, Outline& outline);

    ResourceScope& scope_;
    WorkBudget& budget_;
};

/// The text of an attribute that must be there; ERR_OBJECT_ATTRIBUTE_NOT_FOUND otherwise.
std::string_view required(const AttributeText& attribute);

/// The point in the text of an attribute that must be there; nothing when it does not parse.
std::optional<Point> readPoint(const AttributeText& attribute);

} // namespace ZolvyAccess
