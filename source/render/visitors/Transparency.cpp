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

bool isReferable(const ZAXPath& path)
{
    return path.hasAttribute({"x:Key"}) || path.hasAttribute({"Name"}) || path.hasAttribute({"FixedPage.NavigateUri"});
}

/// Edits a page so that it draws without transparency. A resource is flattened where it is defined.
class ZAXVFlattenTransparency : public ZAXVisitor {
public:
    void flatten(const ZAXFixedPage& page)
    {
        // Elements go all at once, or a page full of them would take quadratic time. A walk that fails keeps its edits.
        try {
            page.accept(*this);
        } catch (const ZAException&) {
            ZolvyXML::XmlNavigator::removeElements(std::move(discarded_));
            throw;
        }
        ZolvyXML::XmlNavigator::removeElements(std::move(discarded_));
    }

private:
    bool visitCanvas(ZAXCanvas canvas) override
    {
        noteMask(canvas.findCanvasOpacityMask());
        return true;
    }

    void leaveCanvas(ZAXCanvas canvas) override { canvas.removeOpacity(); }

    bool visitPath(ZAXPath path) override
    {
        // An invisible path that is a resource, a named target or a link stays as it is: without it a reference would
        // dangle or a link be lost. It still draws nothing.
        if (isPathTransparent(path))
            return isReferable(path) ? false : discard(path);
        noteMask(path.findPathOpacityMask());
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

    bool visitCP_Brush(ZAXCP_Brush property) override
    {
        return masks_.erase(objectIdOf(property)) ? discard(property) : true;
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

    void noteMask(const std::optional<ZAXCP_Brush>& mask)
    {
        if (mask)
            masks_.insert(objectIdOf(*mask));
    }

    /// Returns false, for the walk to pass over what the element holds.
    bool discard(const ZAXBase& element)
    {
        discarded_.push_back(element.getNavigator());
        return false;
    }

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

    std::set<ObjectId> masks_; ///< those to discard when the walk reaches them
    std::vector<ZolvyXML::XmlNavigator> discarded_;
};

} // namespace

bool ZAFixedPagePart::isTransparentObject(ObjectId id)
{
    const ZAXBase object = objectAt(*this, id);
    return object.getKind() != ZAX_KIND_ANY && isElementTransparent(object.getNavigator());
}

void ZAFixedPagePart::flattenTransparency()
{
    ZAXVFlattenTransparency().flatten(getFixedPage());
}

} // namespace ZolvyAccess
