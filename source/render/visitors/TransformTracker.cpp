/*
 * Follows the canvases around each object during a walk, so that its own transform can be joined
 * with theirs. Entering a canvas pushes a placement built on the one beneath, and leaving it pops
 * that again; the stack starts with one default entry for the page itself. findPlacement() runs
 * such a walk until it meets the wanted element.
 */
#include "render/visitors/TransformTracker.h"

#include "package/FixedPagePart.h"
#include "package/Package.h"

namespace ZolvyAccess {

namespace {

class PlacementFinder : public TransformTracker {
public:
    PlacementFinder(const ZAPackage& package, const ZAXBase& object)
        : TransformTracker(package), object_(object.getNavigator())
    {
    }

    bool visitCanvas(ZAXCanvas canvas) override
    {
        if (found)
            return false;
        TransformTracker::visitCanvas(canvas);
        // Compared after the base class has pushed this canvas, so canvasPlacement() is its own
        // placement and not that of the canvas around it.
        if (canvas.getNavigator() == object_)
            found = canvasPlacement();
        return true;
    }

    bool visitPath(ZAXPath path) override { return visitLeaf(path); }
    bool visitGlyphs(ZAXGlyphs glyphs) override { return visitLeaf(glyphs); }

    std::optional<Placement> found;

private:
    bool visitLeaf(const auto& element)
    {
        if (element.getNavigator() == object_)
            found = placementOf(Properties(element));
        return !found;
    }

    ZolvyXML::XmlNavigator object_;
};

} // namespace

TransformTracker::TransformTracker(const ZAPackage& package) : ZAXVisitorBase({package.getSourceSize(), 0}) {}

/// A missing dictionary keeps a page from being drawn, but not from being searched or edited.
void TransformTracker::openScope(auto&& open)
{
    try {
        open();
    } catch (const ZAException& failure) {
        if (failure.getCode() != ERR_OBJECT_RESOURCE_DICTIONARY_NOT_FOUND && failure.getCode() != ERR_OBJECT_NOT_FOUND)
            throw;
        // An empty scope stands in for the one that could not be opened, to keep scopes paired
        // with elements.
        scope_.push(std::nullopt);
    }
}

bool TransformTracker::visitFixedPage(ZAXFixedPage page)
{
    openScope([&] { ZAXVisitorBase::visitFixedPage(page); });
    return true;
}

bool TransformTracker::visitCanvas(ZAXCanvas canvas)
{
    // The canvas's own dictionary may hold its transform.
    openScope([&] { ZAXVisitorBase::visitCanvas(canvas); });
    // The parent is read from the top of the stack before the push: a canvas shifted by 10 inside
    // one shifted by 5 leads to the page by 15.
    canvases_.push_back(placementOf(Properties(canvas)));
    return true;
}

void TransformTracker::leaveCanvas(ZAXCanvas canvas)
{
    canvases_.pop_back();
    ZAXVisitorBase::leaveCanvas(canvas);
}

Placement TransformTracker::placementOf(const Properties& properties)
{
    return {.own = properties.transform ? reader_.readTransform(properties.transform) : std::nullopt,
            .parent = canvasPlacement().toPage()};
}

Placement findPlacement(ZAFixedPagePart& page, const ZAXBase& object)
{
    PlacementFinder finder(page.getPackage(), object);
    finder.walk(page);
    if (!finder.found)
        throw ZAException(ERR_OBJECT_NOT_FOUND);
    return *finder.found;
}

} // namespace ZolvyAccess
