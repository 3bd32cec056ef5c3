#include "markup/Visitor.h"
#include "markup/readers/ColorAdapter.h"
#include "render/visitors/Objects.h"

namespace ZolvyAccess {

namespace {

/// A reference is not followed: it counts as visible.
bool isTransparentColor(const AttributeText& color)
{
    return color && !isResourceReference(*color) && ZAXColorAdapter(*color).alpha == 0;
}

bool holdsTransparentColor(const ZAXCP_Brush& property)
{
    const std::optional<ZAXSolidColorBrush> brush = property.findSolidColorBrush();
    return brush && isTransparentColor(brush->findColor());
}

/// Every brush but a transparent solid one counts as visible.
bool holdsVisibleBrush(const ZAXCP_Brush& property)
{
    return std::ranges::any_of(property.getChildren(), [](const ZAXBase& brush) {
        return !brush.is<ZAXSolidColorBrush>() || !isTransparentColor(ZAXSolidColorBrush::fromBase(brush).findColor());
    });
}

bool isFillTransparent(const ZAXGlyphs& glyphs)
{
    if (glyphs.hasFill())
        return isTransparentColor(glyphs.findFill());
    const std::optional<ZAXCP_Brush> property = glyphs.findGlyphsFill();
    return property && holdsTransparentColor(*property);
}

bool hasVisibleStroke(const ZAXPath& path)
{
    if (path.getStrokeThickness() == 0)
        return false;
    if (const auto property = path.findPathStroke(); property && property->getNumChilds() > 0)
        return holdsVisibleBrush(*property);
    return path.hasStroke() && !isTransparentColor(path.findStroke());
}

/// A path without any fill is not transparent; only one that says so is.
bool isPathTransparent(const ZAXPath& path)
{
    const std::optional<ZAXCP_Brush> property = path.findPathFill();
    return (isTransparentColor(path.findFill()) || (property && holdsTransparentColor(*property))) &&
           !hasVisibleStroke(path);
}

bool isElementTransparent(const ZolvyXML::XmlNavigator& element)
{
    using ZolvyXML::nameId;
    const ZolvyXML::ElementNameId name = element.getNameId();
    if (name == nameId("Glyphs"))
        return isFillTransparent(ZAXGlyphs(element));
    if (name == nameId("Path"))
        return isPathTransparent(ZAXPath(element));
    if (name == nameId("Canvas")) {
        for (const ZolvyXML::XmlNavigator child : element.children()) {
            if (!isElementTransparent(child))
                return false;
        }
    }
    return true;
}

/// Edits a page so that it draws without transparency. A resource is flattened where it is defined.
class ZAXVFlattenTransparency : public ZAXVisitor {
public:
    bool visitCanvas(ZAXCanvas canvas) override
    {
        canvas.deleteCanvasOpacityMask();
        return true;
    }

    void leaveCanvas(ZAXCanvas canvas) override { canvas.removeOpacity(); }

    bool visitPath(ZAXPath path) override
    {
        if (isPathTransparent(path)) {
            ZolvyXML::XmlNavigator(path.getNavigator()).removeElement();
            return false;
        }
        path.deletePathOpacityMask();
        return true;
    }

    void leavePath(ZAXPath path) override
    {
        path.removeOpacity();
        flattenColor(path, "Fill");
        flattenColor(path, "Stroke");
    }

    void leaveGlyphs(ZAXGlyphs glyphs) override
    {
        glyphs.removeOpacity();
        flattenColor(glyphs, "Fill");
    }

    bool visitSolidColorBrush(ZAXSolidColorBrush brush) override
    {
        brush.removeOpacity();
        flattenColor(brush, "Color");
        return true;
    }

    bool visitGradientStop(ZAXGradientStop stop) override
    {
        flattenColor(stop, "Color");
        return true;
    }

private:
    static void flattenColor(const ZAXBase& element, std::string_view name)
    {
        const TextAttribute attribute{{name}};
        const AttributeText text = element.findAttribute(attribute);
        if (!text || isResourceReference(*text))
            return;
        ZAXColorAdapter color(*text);
        color.flattenOnWhite();
        element.setAttribute(attribute, color.toColor());
    }
};

} // namespace

bool ZAFixedPagePart::isTransparentObject(ObjectId id)
{
    const ZAXBase object = objectAt(*this, id);
    return object.getKind() != ZAX_KIND_ANY && isElementTransparent(object.getNavigator());
}

void ZAFixedPagePart::flattenTransparency()
{
    ZAXVFlattenTransparency flattener;
    getFixedPage().accept(flattener);
}

} // namespace ZolvyAccess
