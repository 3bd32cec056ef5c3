#pragma once

#include "markup/Elements.h"

namespace ZolvyAccess {

/// A property in the two ways that it can be written. The attribute is a literal or a reference to a resource.
struct Property {
    AttributeText attribute;
    std::optional<ZolvyXML::XmlNavigator> element;

    explicit operator bool() const { return attribute || element; }
};

/// The properties of a Canvas, Path or Glyphs element. A child that it does not accept is ERR_OBJECT_PARSE_ERROR.
struct Properties {
    explicit Properties(const ZAXCanvas& canvas);
    explicit Properties(const ZAXPath& path);
    explicit Properties(const ZAXGlyphs& glyphs);

    Property transform;
    Property clip;
    Property mask;
    Property fill;
    Property stroke;
    Property data;
    double opacity = 1;
    int drawnChildren = 0;

private:
    template <class View>
    void read(const View& view);
};

/// Holds an Opacity to the range from 0 to 1.
constexpr double clampOpacity(double opacity)
{
    return std::clamp(opacity, 0.0, 1.0);
}

/// The first child of a property element, which is its value. All children must be of the group's kinds.
template <class Group>
std::optional<ZAXBase> valueOf(const ZolvyXML::XmlNavigator& propertyElement)
{
    std::optional<ZAXBase> first;
    for (const ZolvyXML::XmlNavigator child : propertyElement.children()) {
        const ZAXBase view = Group::viewOfChild(child);
        first = first.value_or(view);
    }
    return first;
}

} // namespace ZolvyAccess
