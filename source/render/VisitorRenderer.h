#pragma once

#include "render/VisitorBase.h"
#include "render/fonts/GlyphLayout.h"
#include "render/painting/TextShape.h"
#include "render/reading/BrushReader.h"

#include <memory>
#include <unordered_set>

namespace ZolvyAccess {

class ZAPackage;
class ZASelectionBase;

/// Draws pages. A target owns or derives from one, makes the surface, and finishes it afterwards. One budget of work
/// covers all the pages that a renderer draws.
class ZAXVisitorRenderer : public ZAXVisitorBase, private BrushReader::Contents {
public:
    /// Without a cache of the caller's, image surfaces last as long as the renderer. `outputPixels` is the size of a
    /// raster target.
    ZAXVisitorRenderer(ZAPackage& package, const TargetTraits& traits, ImageSurfaceCache* imageSurfaceCache = nullptr,
                       double outputPixels = 0);
    ~ZAXVisitorRenderer() override;

    /// Draws the page without ending it. The collector, if any, gets the box of each Path and Glyphs element in page
    /// units. After a failure the surface holds what was drawn so far, and the renderer must not be used again.
    void renderFixedPage(ZAFixedPagePart& page, const Device& device, ZASelectionBase* itemCollector = nullptr);

    bool visitCanvas(ZAXCanvas canvas) override;
    void leaveCanvas(ZAXCanvas canvas) override;
    // These two draw the whole element and return false.
    bool visitPath(ZAXPath path) override;
    bool visitGlyphs(ZAXGlyphs glyphs) override;

    // Property elements are read by the element that they belong to.
    bool visitCP_Transform(ZAXCP_Transform) override { return false; }
    bool visitCP_Geometry(ZAXCP_Geometry) override { return false; }
    bool visitCP_Brush(ZAXCP_Brush) override { return false; }

protected:
    /// May be changed between pages.
    TargetTraits traits_;

private:
    /// An element's opacity and mask. They need a group only where they cannot be handed down to a single paint.
    struct Layer {
        double opacity = 1;
        Property mask;
        bool isGroup = false;
        double outerOpacity = 1;
    };

    /// Memory that is reused from element to element. A brush that draws a visual needs another set.
    struct Scratch {
        Outline outline;
        Outline clip;
        Pen pen;
        GlyphLayout layout;
        TextShape text;
    };

    ImageSurface loadImage(ZAImagePart& part) override;
    void drawVisual(Painter& painter, const ZAXVisualBrush& brush) override;
    /// Draws what a brush shows, at first at the given opacity.
    void drawNested(Painter& painter, double opacity, auto&& draw);
    Scratch& scratch();

    [[nodiscard]] bool applyTransformAndClip(const ZAXBase& element, const Properties& properties);
    Layer beginLayer(const Properties& properties, const Box& area, bool paintsOnce);
    void endLayer(const Layer& layer);

    void drawPath(const ZAXPath& path, const Properties& properties);
    void drawGlyphs(const ZAXGlyphs& glyphs, const Properties& properties);
    void drawWireframe(const ZAXBase& element, const Outline& outline, const RenderColor& color);
    void paint(const Shape& shape, const Property& brush, double opacity);
    /// Whether the brush is a Canvas, Path or Glyphs of a dictionary, which is drawn whole in place of paint.
    bool drawsElement(const Property& brush);
    /// The box of the device that `draw` would paint in, found without painting. Empty while measuring already.
    Box reachOf(auto&& draw);
    void report(const ZAXBase& element, const std::optional<Box>& box, bool replace);

    GeometryReader geometry_{scope_, budget_};
    BrushReader brushes_{scope_, geometry_, *this};
    ImageSurfaceCache ownImageSurfaces_;
    ImageSurfaceCache& imageSurfaces_;
    std::unordered_set<const FontFace*> markedFonts_;

    Painter* painter_ = nullptr;
    ZASelectionBase* itemCollector_ = nullptr;
    std::vector<Layer> canvasLayers_;
    double handedDownOpacity_ = 1;
    /// While measuring, elements are not drawn: the boxes of the device that their paint would cover are united here.
    bool isMeasuring_ = false;
    std::optional<Box> reach_;
    std::vector<std::unique_ptr<Scratch>> scratches_;
    size_t brushDepth_ = 0;
};

} // namespace ZolvyAccess
