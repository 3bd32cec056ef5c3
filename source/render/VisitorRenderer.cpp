/*
 * Draws the elements of a page onto a device as the walk reaches them. An element normally saves
 * the painter's state, applies its transform and clip, opens a layer for opacity and mask, paints,
 * and then undoes these steps in reverse. Opacity travels down in handedDownOpacity_ until a paint
 * or a group takes it up. Brushes that show elements lead back into the same visit methods through
 * drawNested, which swaps painter, collector and opacity for that time. The same code also runs
 * without painting, while isMeasuring_ is set, to find the area that a brush will cover.
 */
#include "render/VisitorRenderer.h"

#include "common/Limits.h"
#include "drawing/FontFaceMark.h"
#include "package/FixedPagePart.h"
#include "package/Package.h"
#include "render/painting/Shapes.h"
#include "render/reading/PenReader.h"

#include <utility>

namespace ZolvyAccess {
namespace {

using Figures = Outline::Figures;

constexpr RenderColor kBlack{0, 0, 0};
constexpr RenderColor kClipOutlineColor{1, 0.5, 1};

/// Dashes that repeat within this many pixels blend into an even line.
constexpr double kFinestDashes = 0.5;

// Tells the elements that draw themselves from those that paint has to read as a brush.
bool isVisual(const ZAXBase& element)
{
    return element.is<ZAXCanvas>() || element.is<ZAXPath>() || element.is<ZAXGlyphs>();
}

/// Turns a path that never leaves its place into one whose stroke is a disc there.
void makeDot(Outline& outline, Pen& pen)
{
    // Read before the outline may be cleared below.
    const Point center = outline.currentPoint();
    // Round caps make a disc of each of its other figures too.
    if (pen.cap != CAIRO_LINE_CAP_ROUND)
        outline.clear();
    outline.moveTo(center);
    // A line of no length still gets its caps, and round ones form the disc.
    outline.lineTo(center);
    outline.isDot = true;
    pen.cap = CAIRO_LINE_CAP_ROUND;
    pen.dashes.clear();
}

} // namespace

// The cache is bound by reference for good, so one passed in must outlive the renderer.
ZAXVisitorRenderer::ZAXVisitorRenderer(ZAPackage& package, const TargetTraits& traits,
                                       ImageSurfaceCache* imageSurfaceCache, double outputPixels)
    : ZAXVisitorBase({package.getSourceSize(), outputPixels}), traits_(traits),
      imageSurfaces_(imageSurfaceCache ? *imageSurfaceCache : ownImageSurfaces_)
{
}

ZAXVisitorRenderer::~ZAXVisitorRenderer() = default;

// painter_ points to a local painter and is valid only during the walk. An exception skips the
// resets, so the brush depth, the layer stack and the handed-down opacity may keep their values
// from the middle of the page.
void ZAXVisitorRenderer::renderFixedPage(ZAFixedPagePart& page, const Device& device, ZASelectionBase* itemCollector)
{
    Painter painter(device, traits_, budget_);
    painter_ = &painter;
    itemCollector_ = itemCollector;
    brushes_.reset();
    if (isDrawable(device.base))
        walk(page);
    painter_ = nullptr;
    painter.checkStatus();
}

ZAXVisitorRenderer::Scratch& ZAXVisitorRenderer::scratch()
{
    // A loop, since a depth may be passed without asking for its scratch. The sets are held by
    // pointer, so references that an outer drawPath holds stay valid when a nested brush makes the
    // vector grow.
    while (scratches_.size() <= brushDepth_)
        scratches_.push_back(std::make_unique<Scratch>());
    return *scratches_[brushDepth_];
}

void ZAXVisitorRenderer::drawNested(Painter& painter, double opacity, auto&& draw)
{
    // Bounds the recursion through brushes that show elements painted with such brushes again.
    if (++brushDepth_ > ZCommon::Limits::kMaxBrushDepth)
        throw ZAException(ERR_ACCESS_MALFORMED_XPS);
    // What a brush shows is part of the object that it paints, and no object of its own.
    ZASelectionBase* const outerCollector = std::exchange(itemCollector_, nullptr);
    Painter* const outerPainter = std::exchange(painter_, &painter);
    const double outerOpacity = std::exchange(handedDownOpacity_, opacity);
    draw();
    handedDownOpacity_ = outerOpacity;
    painter_ = outerPainter;
    itemCollector_ = outerCollector;
    --brushDepth_;
}

// The three elements

bool ZAXVisitorRenderer::visitCanvas(ZAXCanvas canvas)
{
    if (canvasLayers_.size() == ZCommon::Limits::kMaxCanvasDepth)
        throw ZAException(ERR_ACCESS_MALFORMED_XPS);
    geometry_.payFor(canvas.getNavigator());
    const Properties properties(canvas);
    // The canvas's own dictionary has to be in scope before its transform and clip are read, as
    // these may refer to it.
    ZAXVisitorBase::visitCanvas(canvas);
    painter_->save();
    if (canvas.getNumChilds() == 0 || !applyTransformAndClip(canvas, properties)) {
        // No layer has been pushed on this way out, so leaveCanvas must not run; the painter's
        // state and the scope are undone here instead.
        painter_->restore();
        ZAXVisitorBase::leaveCanvas(canvas);
        return false;
    }
    // With at most one drawn child nothing can overlap, so the opacity is handed down to it
    // without a group.
    canvasLayers_.push_back(beginLayer(properties, painter_->visible(), properties.drawnChildren <= 1));
    return true;
}

void ZAXVisitorRenderer::leaveCanvas(ZAXCanvas canvas)
{
    // The mask may be a visual with canvases of its own.
    endLayer(Layer(std::move(canvasLayers_.back())));
    // The moved-from entry stays on the stack until the mask is drawn, so canvases within the mask
    // push above it and the depth limit still counts it.
    canvasLayers_.pop_back();
    painter_->restore();
    ZAXVisitorBase::leaveCanvas(canvas);
}

bool ZAXVisitorRenderer::visitPath(ZAXPath path)
{
    geometry_.payFor(path.getNavigator());
    const Properties properties(path);
    painter_->saved([&] {
        if (applyTransformAndClip(path, properties))
            drawPath(path, properties);
    });
    return false;
}

bool ZAXVisitorRenderer::visitGlyphs(ZAXGlyphs glyphs)
{
    geometry_.payFor(glyphs.getNavigator());
    const Properties properties(glyphs);
    painter_->saved([&] {
        if (applyTransformAndClip(glyphs, properties))
            drawGlyphs(glyphs, properties);
    });
    return false;
}

// What they have in common

bool ZAXVisitorRenderer::applyTransformAndClip(const ZAXBase& element, const Properties& properties)
{
    // The transform goes first, so that the clip is read and applied in the element's own
    // coordinates. False means that the element cannot be drawn and is to be skipped.
    if (properties.transform) {
        const std::optional<Matrix> transform = geometry_.readTransform(properties.transform);
        if (!transform || !painter_->transform(*transform))
            return false;
    }
    if (properties.clip) {
        Outline& clip = scratch().clip;
        geometry_.readGeometry(properties.clip, clip);
        // In wireframe only Glyphs are really clipped. A canvas shows its clip as an outline, and
        // that of a path is ignored.
        if (!traits_.wireframe || element.is<ZAXGlyphs>())
            painter_->clip(clip);
        else if (element.is<ZAXCanvas>())
            drawWireframe(element, clip, kClipOutlineColor);
    }
    return true;
}

ZAXVisitorRenderer::Layer ZAXVisitorRenderer::beginLayer(const Properties& properties, const Box& area, bool paintsOnce)
{
    if (traits_.wireframe)
        return {};
    // A measuring pass needs no group, and the opacity stays as it is, so endLayer puts back the
    // same value.
    if (isMeasuring_)
        return {handedDownOpacity_, {}, false, handedDownOpacity_};
    // With 0.5 handed down and an opacity of 0.5, a single paint gets 0.25 directly. Several
    // paints would show through each other, so they are drawn at 1 into a group, which is then
    // painted at 0.25. A mask needs a group at any opacity.
    const double opacity = handedDownOpacity_ * properties.opacity;
    const Layer layer{opacity, properties.mask, properties.mask || (opacity < 1 && !paintsOnce), handedDownOpacity_};
    handedDownOpacity_ = layer.isGroup ? 1 : opacity;
    if (layer.isGroup)
        painter_->pushGroup(area);
    return layer;
}

void ZAXVisitorRenderer::endLayer(const Layer& layer)
{
    if (layer.isGroup) {
        // The group is popped first, so that the paint below lands on what lies beneath it.
        Source group = painter_->popGroup();
        if (layer.mask)
            paint(MaskedShape(*painter_, std::move(group)), layer.mask, layer.opacity);
        else
            painter_->paint(group, layer.opacity);
    }
    handedDownOpacity_ = layer.outerOpacity;
}

// Paints the shape with the property element if there is one, otherwise with the resource that the
// attribute names, otherwise with the attribute's color. A key that is not found, or a brush that
// cannot be read, paints nothing.
void ZAXVisitorRenderer::paint(const Shape& shape, const Property& brush, double opacity)
{
    // Empty areas are left out, and the first other area starts the union by itself.
    const auto measure = [&] {
        if (!isEmpty(shape.area))
            reach_ = shape.area.unitedWith(reach_.value_or(shape.area));
    };
    const auto paintWith = [&](const ZAXBase& element) {
        // An element of a dictionary is drawn where it is referred to, in the state and at the opacity of the paint
        // that it stands for.
        if (isVisual(element))
            drawNested(*painter_, opacity, [&] { element.accept(*this); });
        else if (isMeasuring_)
            measure();
        else if (const std::optional<Brush> read = brushes_.read(element))
            paintShape(*painter_, shape, *read, opacity);
    };
    if (brush.element) {
        geometry_.payFor(*brush.element);
        if (const std::optional<ZAXBase> value = valueOf<ZAXCP_Brush>(*brush.element))
            paintWith(*value);
    } else if (isResourceReference(*brush.attribute)) {
        scope_.withResource(staticResourceKey(*brush.attribute), paintWith);
    } else if (brush.attribute && isMeasuring_) {
        measure();
    } else if (brush.attribute) {
        paintShape(*painter_, shape, {readColor(*brush.attribute)}, opacity);
    }
}

// Chooses between element and attribute as paint does, so a property element yields false even if
// the attribute refers to a Canvas.
bool ZAXVisitorRenderer::drawsElement(const Property& brush)
{
    bool drawsOne = false;
    if (!brush.element && isResourceReference(*brush.attribute))
        scope_.withResource(staticResourceKey(*brush.attribute),
                            [&](const ZAXBase& resource) { drawsOne = isVisual(resource); });
    return drawsOne;
}

Box ZAXVisitorRenderer::reachOf(auto&& draw)
{
    // A measurement inside another must not reset reach_, which the outer one is still gathering.
    // Its caller gets an empty box but goes on to draw, and that drawing adds to the outer union.
    if (isMeasuring_)
        return {};
    isMeasuring_ = true;
    reach_.reset();
    draw();
    isMeasuring_ = false;
    return reach_.value_or(Box{});
}

void ZAXVisitorRenderer::report(const ZAXBase& element, const std::optional<Box>& box, bool replace)
{
    if (itemCollector_ && box)
        itemCollector_->addObjectBox(static_cast<ObjectId>(element.getNavigator().getSlot()), *box, replace);
}

// Paths and text

void ZAXVisitorRenderer::drawPath(const ZAXPath& path, const Properties& properties)
{
    Painter& painter = *painter_;
    Outline& outline = scratch().outline;
    geometry_.readGeometry(properties.data, outline);
    const Property& fillBrush = properties.fill;
    const Property& strokeBrush = properties.stroke;
    if (!fillBrush && !strokeBrush)
        return;
    if (traits_.wireframe)
        return drawWireframe(path, outline, kBlack);

    Pen& pen = scratch().pen;
    double dashCoverage = 1;
    if (strokeBrush) {
        // The outline and pen must be final before the shapes below are made from them. The factor
        // from fitTo lowers the opacity of the stroke alone, as the fill has no dashes.
        readPen(path, pen);
        dashCoverage = pen.fitTo(painter.matrix(), kFinestDashes / traits_.pixelsPerUnit());
        if (outline.isDot && !outline.empty())
            makeDot(outline, pen);
    }

    const FillShape fill(painter, outline);
    const std::optional<StrokeShape> stroke =
        strokeBrush ? std::optional(StrokeShape(painter, outline, pen)) : std::nullopt;
    // A fill given both ways is painted twice, the attribute beneath the element. Together with a
    // stroke that makes three paints, which need a group once the opacity is below 1.
    const int fillPaints = int{bool(fillBrush.attribute)} + int{bool(fillBrush.element)};
    const auto paintFill = [&] {
        if (fillBrush.attribute && fillBrush.element)
            paint(fill, {fillBrush.attribute}, handedDownOpacity_);
        paint(fill, fillBrush, handedDownOpacity_);
    };
    const auto paintStroke = [&] {
        if (stroke)
            paint(*stroke, strokeBrush, handedDownOpacity_ * dashCoverage);
    };
    const auto inLayer = [&](const Box& area, int paints, auto&& draw) {
        const Layer layer = beginLayer(properties, area, paints == 1);
        draw();
        endLayer(layer);
    };
    const auto paintBoth = [&] {
        paintFill();
        paintStroke();
    };
    const int paints = fillPaints + int{bool(strokeBrush)};
    if (!drawsElement(fillBrush) && !drawsElement(strokeBrush)) {
        // The stroke's box, unless empty, serves for the fill as well.
        inLayer(stroke && !isEmpty(stroke->area) ? stroke->area : fill.area, paints, paintBoth);
    } else {
        // An element that stands for a brush is drawn whole, wherever it lies. Paint that lies apart from the rest
        // fades alike in a group of its own, so that no group spans the space between.
        const Box fillReach = reachOf(paintFill);
        // Each brush has now been run once without painting; paintFill and paintStroke run again
        // below to draw. Inside an outer measurement both boxes are empty, and the single inLayer
        // call does the measuring.
        const Box strokeReach = reachOf(paintStroke);
        if (isEmpty(fillReach) || isEmpty(strokeReach) || fillReach.overlaps(strokeReach)) {
            inLayer(isEmpty(fillReach)     ? strokeReach
                    : isEmpty(strokeReach) ? fillReach
                                           : fillReach.unitedWith(strokeReach),
                    paints, paintBoth);
        } else {
            inLayer(fillReach, fillPaints, paintFill);
            inLayer(strokeReach, 1, paintStroke);
        }
    }

    if (itemCollector_) {
        // The collector gets the box of the filled figures if there is one, with the replace flag
        // set; otherwise that of the stroke, without it. Both are in page coordinates, unlike the
        // areas above.
        const auto filled = fillBrush ? outline.bounds(painter.pageMatrix(), Figures::Filled) : std::nullopt;
        report(path, filled || !stroke ? filled : painter.measureStroke(outline, pen), filled.has_value());
    }
}

void ZAXVisitorRenderer::drawGlyphs(const ZAXGlyphs& glyphs, const Properties& properties)
{
    Painter& painter = *painter_;
    const GlyphRun& run = scratch().layout.layoutGlyphRun(scope_.holder(), glyphs);
    // Checked before the empty run returns, so a missing size is an error even where there is no
    // text.
    if (!run.hasEmSize)
        throw ZAException(ERR_OBJECT_ATTRIBUTE_NOT_FOUND);
    if (run.glyphs.empty())
        return;
    // The set outlives the page, so a font is marked once per renderer.
    if (traits_.marksStandardFonts && markedFonts_.insert(run.font).second)
        ZolvyDrawing::markFontFace(run.font->drawingFace(), run.font->freeTypeFace(), traits_.neverUseStandardFonts);

    TextShape& text = scratch().text;
    text.place(painter, run);
    // An element that stands for the brush is drawn whole, wherever it lies, and in place of the glyphs.
    const bool drawsOne = drawsElement(properties.fill);
    const auto paintText = [&] { paint(text, properties.fill, handedDownOpacity_); };
    // Glyphs that overlap would show darker where they cross at an opacity below 1, hence the
    // group for them.
    const Layer layer =
        beginLayer(properties, drawsOne ? reachOf(paintText) : text.area, drawsOne || !text.overlapsItself());
    if (traits_.wireframe)
        paintShape(painter, text, {kBlack}, 1);
    else
        paintText();
    endLayer(layer);

    // The slant applies to the upright box of the run first, then the page matrix.
    const Box box =
        slantOf(run).then(painter.pageMatrix()).mapBox({run.box.top, run.box.left, run.box.bottom, run.box.right});
    // An infinite or NaN edge makes this sum non-finite, and such a box is not reported.
    if (std::isfinite(box.width() + box.height()))
        report(glyphs, box, true);
}

void ZAXVisitorRenderer::drawWireframe(const ZAXBase& element, const Outline& outline, const RenderColor& color)
{
    // The pen is one device unit wide: under a scale of 4 that is 0.25. With scales of 4 and 2 the
    // larger result, 0.5, is taken. A matrix without an inverse gives a width of 1.
    const Point pixel = painter_->matrix().inverted().value_or(Matrix{}).mapDistance({1, 1});
    Pen pen{std::max(std::abs(pixel.x), std::abs(pixel.y))};
    pen.fitTo(painter_->matrix(), 0);
    paintShape(*painter_, StrokeShape(*painter_, outline, pen), {color}, 1);
    if (itemCollector_)
        report(element, painter_->measureStroke(outline, pen), false);
}

// The contents of brushes

ImageSurface ZAXVisitorRenderer::loadImage(ZAImagePart& part)
{
    return imageSurfaces_.get(part, {.jpegPassThrough = traits_.jpegPassThrough, .png = traits_.embedsPng});
}

void ZAXVisitorRenderer::drawVisual(Painter& painter, const ZAXVisualBrush& brush)
{
    // The contents start at opacity 1, independent of what is handed down outside.
    drawNested(painter, 1, [&] {
        if (const std::optional<ZAXCP_Visual> visual = brush.findVisualBrushVisual()) {
            geometry_.payFor(visual->getNavigator());
            visual->accept(*this);
        } else if (const AttributeText reference = brush.findVisual()) {
            // The visual is drawn within the scope of its definition; a resource of another kind
            // draws nothing.
            scope_.withResource(staticResourceKey(*reference), [&](const ZAXBase& resource) {
                if (isVisual(resource))
                    resource.accept(*this);
            });
        }
    });
}

} // namespace ZolvyAccess
