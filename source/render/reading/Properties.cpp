/*
 * Gathers how an element is to be painted, from its attributes and children alike. Each
 * constructor first takes the attributes that not every kind has, then read() adds the shared ones
 * and sorts the property elements by kind, and by name where several properties hold the same
 * kind.
 */
#include "render/reading/Properties.h"

namespace ZolvyAccess {

using ZolvyXML::nameId;

template <class View>
void Properties::read(const View& view)
{
    transform.attribute = view.findRenderTransform();
    clip.attribute = view.findClip();
    mask.attribute = view.findOpacityMask();
    opacity = clampOpacity(view.getOpacity());

    for (const ZolvyXML::XmlNavigator child : view.getNavigator().children()) {
        const ZolvyXML::ElementNameId name = child.getNameId();
        switch (View::viewOfChild(child).getKind()) {
        case ZAX_KIND_CP_RESOURCES:
            break;
        case ZAX_KIND_CP_TRANSFORM:
            // The attribute stays set beside the element, and of several such elements the last
            // one counts.
            transform.element = child;
            break;
        case ZAX_KIND_CP_GEOMETRY:
            (name == nameId("Path.Data") ? data : clip).element = child;
            break;
        case ZAX_KIND_CP_BRUSH:
            // A brush under any name other than these two and Path.Stroke is taken as the opacity
            // mask.
            if (name == nameId("Path.Fill") || name == nameId("Glyphs.Fill"))
                fill.element = child;
            else
                (name == nameId("Path.Stroke") ? stroke : mask).element = child;
            break;
        default:
            ++drawnChildren;
        }
    }
}

Properties::Properties(const ZAXCanvas& canvas)
{
    read(canvas);
}

Properties::Properties(const ZAXPath& path) : fill{path.findFill()}, stroke{path.findStroke()}, data{path.findData()}
{
    read(path);
}

Properties::Properties(const ZAXGlyphs& glyphs) : fill{glyphs.findFill()}
{
    read(glyphs);
}

} // namespace ZolvyAccess
