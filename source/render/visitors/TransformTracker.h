#pragma once

#include "common/Geometry.h"
#include "render/VisitorBase.h"
#include "render/reading/GeometryReader.h"

#include <optional>
#include <vector>

namespace ZolvyAccess {

class ZAPackage;

/// The transforms that lead from an object to its page.
struct Placement {
    std::optional<ZCommon::Matrix> own; ///< its RenderTransform, in whichever form that is written
    ZCommon::Matrix parent;             ///< those of the canvases around it

    ZCommon::Matrix toPage() const { return own ? own->then(parent) : parent; }
};

/// A walk that draws nothing but knows where the renderer puts each object. It also goes through dictionaries and
/// visual brushes, whose objects have no one place on the page: for them, too, only the canvases around count.
class TransformTracker : public ZAXVisitorBase {
public:
    explicit TransformTracker(const ZAPackage& package);

    bool visitFixedPage(ZAXFixedPage page) override;
    bool visitCanvas(ZAXCanvas canvas) override;
    void leaveCanvas(ZAXCanvas canvas) override;
    bool visitResourceDictionary(ZAXResourceDictionary) override { return true; }
    bool visitCP_Geometry(ZAXCP_Geometry) override { return false; }

protected:
    /// Of the Path or Glyphs element that is being visited.
    Placement placementOf(const Properties& properties);
    /// Of the innermost canvas that has been entered.
    const Placement& canvasPlacement() const { return canvases_.back(); }

private:
    void openScope(auto&& open);

    GeometryReader reader_{scope_, budget_};
    std::vector<Placement> canvases_{1};
};

/// `object` is a Canvas, Path or Glyphs element of the page.
Placement findPlacement(ZAFixedPagePart& page, const ZAXBase& object);

} // namespace ZolvyAccess
