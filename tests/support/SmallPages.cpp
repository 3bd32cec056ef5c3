/*
 * Builds small XPS pages as markup text, each paired with the colours it must show at chosen
 * points, and checks a rendered picture against them. String helpers nest elements inside one
 * another, the group functions combine them into pages by theme, and smallPages() gathers the
 * groups once into a shared list. For each page, zip() searches the markup for resource names,
 * generates the fonts and images it finds and packs them with the page. After rendering,
 * isShownBy() scales the probes to the size of the picture and reports the colours that are off.
 * The markup constants are built from one another in order of declaration, so they must stay in
 * that order, and smallPages() must first be called after they are initialised.
 */
#include "support/SmallPages.h"

#include "support/Fonts.h"
#include "support/Images.h"

#include <functional>

namespace ZolvyTest {
namespace {

using std::string;

constexpr uint32_t kWhite = 0xFFFFFF, kBlack = 0, kGrey = 0x808080;
constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kYellow = 0xFFFF00;
// Mixtures as they appear over the white page. Red at opacity 0.5 leaves half of white's green and
// blue, 0x80; at 0.25 it leaves three quarters, about 0xC0. Purple is the midpoint between red and
// blue.
constexpr uint32_t kHalfRed = 0xFF8080, kQuarterRed = 0xFFC0C0, kHalfBlue = 0x8080FF, kPurple = 0x800080;

// A complete attribute with a trailing space, so that further attributes can follow it directly.
// kLeftHalf below is bare path data instead, which also fits inside a Clip or a longer string.
const string kAll = "Data='M0,0 H100 V100 H0 Z' ";
const string kLeftHalf = "M0,0 H50 V100 H0 Z";
const string kRedPage = "<Path Fill='#FF0000' " + kAll + "/>";

// Nothing is escaped, so attributes must arrive as finished name='value' pairs and content as
// well-formed markup. Empty content still gives a start and an end tag.
string element(const string& name, const string& attributes, const string& content = "")
{
    return '<' + name + ' ' + attributes + '>' + content + "</" + name + '>';
}

// Anything in `more` joins the same start tag, so it must not repeat Fill or Data, as XML forbids
// duplicate attributes.
string red(const string& data, const string& more = "")
{
    return element("Path", "Fill='#FF0000' Data='" + data + "' " + more);
}

// The pen is 10 wide, so a line covers 5 units to either side of its path. Many probes rely on
// this: a line at y = 50 is black from 45 to 55.
string line(const string& data, const string& more = "")
{
    return element("Path", "Stroke='#000000' StrokeThickness='10' Data='" + data + "' " + more);
}

string filledWith(const string& brush)
{
    return element("Path", kAll, element("Path.Fill", "", brush));
}

// Property elements such as FixedPage.Resources belong to their owner, so the result must go
// directly inside that owner, ahead of the elements that look up its keys. With a Source among the
// attributes the entries stay empty.
string dictionary(const string& owner, const string& entries, const string& attributes = "")
{
    return element(owner + ".Resources", "", element("ResourceDictionary", attributes, entries));
}

// The matrix a,b,c,d,e,f takes x,y to a*x + c*y + e, b*x + d*y + f. So 1,0,0,1,50,0 moves things
// 50 to the right, and 0,1,-1,0,0,0 is a quarter turn.
string transform(const string& property, const string& matrix)
{
    return element(property, "", "<MatrixTransform Matrix='" + matrix + "'/>");
}

string geometry(const string& property, const string& figures)
{
    return element(property, "", "<PathGeometry Figures='" + figures + "'/>");
}

string stop(const string& color, const string& offset)
{
    return "<GradientStop Color='" + color + "' Offset='" + offset + "'/>";
}

const string kRedToBlue = stop("#FF0000", "0") + stop("#0000FF", "1");
// Two stops at one offset make a hard edge, so a probe on either side sees a pure colour and a
// small shift of the gradient shows up as the wrong one.
const string kRedThenBlue = stop("#FF0000", "0.5") + stop("#0000FF", "0.5");

string linear(const string& attributes, const string& stops)
{
    return element("LinearGradientBrush", attributes, element("LinearGradientBrush.GradientStops", "", stops));
}

string radial(const string& attributes, const string& stops)
{
    return element("RadialGradientBrush", attributes, element("RadialGradientBrush.GradientStops", "", stops));
}

/// Opaque on the left half of the page and transparent on the right.
string leftMask(const string& attributes = "")
{
    // A mask counts only by its alpha, so both stops are black and differ just in their first
    // byte, FF against 00. The shared offset 0.5 puts the edge at x = 50. The attributes parameter
    // lets a dictionary entry add its x:Key.
    return linear("StartPoint='0,0' EndPoint='100,0' " + attributes,
                  stop("#FF000000", "0.5") + stop("#00000000", "0.5"));
}

/// Red and green above, blue and yellow below, 32 units a side.
string image(const string& viewbox, const string& viewport, const string& more = "",
             const string& name = "/quadrants.png")
{
    // The Viewbox picks a part of the image in units of 1/96 inch, and the Viewport says where on
    // the page that part lands. The name must be one that zip() knows, or the package will lack
    // the image.
    return element("ImageBrush",
                   "ImageSource='" + name + "' Viewbox='" + viewbox + "' Viewport='" + viewport + "' " + more);
}

string wholeImage(const string& name)
{
    // Stretching 32 units over 100 puts the borders between the quadrants at 50, which is what
    // kQuadrants expects.
    return filledWith(image("0,0,32,32", "0,0,100,100", "", name));
}

const std::vector<Probe> kQuadrants{{25, 25, kRed}, {75, 25, kGreen}, {25, 75, kBlue}, {75, 75, kYellow}};

/// A red square in the upper left quarter of a Viewbox of one unit.
string visual(const string& viewport, const string& more = "", const string& content = "")
{
    // The square's side of 0.5 in a Viewbox of 1 makes the upper left quarter of each tile red,
    // whatever the Viewport. A Viewport of 0,0,40,40 gives red up to 20. Property elements passed
    // as content come before the Visual.
    return element("VisualBrush", "Viewbox='0,0,1,1' Viewport='" + viewport + "' " + more,
                   content + element("VisualBrush.Visual", "", red("M0,0 H.5 V.5 H0 Z")));
}

/// A capital I, whose stem runs from x = 49 to 59 and from y = 21 to 90.
string letter(const string& attributes, const string& content = "", const string& font = "/sans.ttf")
{
    // No Fill is set here, so the caller gives one either as an attribute or as a Glyphs.Fill
    // element in the content.
    return element("Glyphs",
                   "FontUri='" + font + "' FontRenderingEmSize='100' OriginX='40' OriginY='90' UnicodeString='I' " +
                       attributes,
                   content);
}

std::vector<SmallPage> geometryPages()
{
    // Both squares run clockwise. Even-odd counting therefore leaves a hole in the middle, while
    // the nonzero rule, chosen by a leading F1, counts two turns there and fills it.
    const string rings = "M10,10 H90 V90 H10 Z M30,30 H70 V70 H30 Z";
    // Probes sit close to computed edges. The Quadratic curve peaks at y = 100/4 + 0/2 + 100/4 =
    // 50, so 55 is red and 45 white. The RotatedArc has radii 4 and 1 but ends 80 apart, so both
    // grow tenfold: the turned ellipse is 40 high and 10 wide to the right of x = 50, which makes
    // 56 red and 64 white. In GeometryTransform the line at y = 2 lands on 20 with its pen still
    // 10 wide; a scaled pen would blacken 50,50.
    return {
        {"EvenOddByDefault", red(rings), {{20, 50, kRed}, {50, 50, kWhite}}},
        {"FillRuleStaysWithItsGeometry",
         element("Canvas", "Clip='F1 " + rings + "'", red("F1 " + rings, "Clip='" + kLeftHalf + "'") + red(rings)),
         {{40, 50, kRed}, {60, 50, kWhite}, {80, 50, kRed}}},
        {"RelativeCommands",
         red("m10,10 h30 l0,30 -30,0 z m50,50 h30 v30 h-30 z"),
         {{25, 25, kRed}, {75, 75, kRed}, {50, 50, kWhite}}},
        {"CloseReturnsToTheStart", line("M50,50 L50,90 Z H90"), {{80, 50, kBlack}, {80, 10, kWhite}}},
        {"SmoothCubicReflects",
         red("M0,50 C0,0 50,0 50,50 S100,100 100,50"),
         {{25, 20, kRed}, {60, 76, kRed}, {75, 20, kWhite}}},
        {"Quadratic", red("M0,100 Q50,0 100,100"), {{50, 55, kRed}, {50, 45, kWhite}}},
        {"ClockwiseArc", red("M10,50 A40,40 0 0 1 90,50"), {{50, 15, kRed}, {16, 16, kWhite}, {50, 60, kWhite}}},
        {"LargeArc", red("M50,10 A40,40 0 1 0 90,50"), {{20, 70, kRed}, {75, 25, kWhite}}},
        {"RotatedArcWithShortRadii",
         red("M50,10 a4,1 90 0 1 0,80"),
         {{56, 50, kRed}, {64, 50, kWhite}, {45, 50, kWhite}}},
        {"ArcWithBothEndsOutside", line("M-950,1050 A1000,1000 0 0 1 1050,1050"), {{50, 50, kBlack}, {50, 30, kWhite}}},
        {"ArcWithoutRadiusIsALine", line("M0,50 A0,20 0 0 1 100,50"), {{50, 50, kBlack}}},
        {"MalformedTextKeepsWhatWasRead",
         red("M0,0 H40 V100 H0 L5,") + red("M60,0 H100 V100 H60 X 0,0"),
         {{20, 50, kRed}, {50, 50, kWhite}, {80, 50, kRed}}},
        {"FarCoordinatesDoNotWrap", red("M-1e9,-1e9 L1e9,1e9 -1e9,1e9 Z"), {{20, 80, kRed}, {80, 20, kWhite}}},
        {"GeometryTransformMovesFiguresNotThePen",
         element("Path", "Stroke='#000000' StrokeThickness='10'",
                 element("Path.Data", "",
                         element("PathGeometry", "Figures='M0,2 H10'",
                                 transform("PathGeometry.Transform", "10,0,0,10,0,0") +
                                     "<PathFigure StartPoint='0,8'><PolyLineSegment Points='10,8'/></PathFigure>"))),
         {{50, 20, kBlack}, {50, 50, kWhite}, {50, 80, kBlack}}},
        {"Segments",
         element("Path", "Fill='#FF0000'", element("Path.Data", "", R"(<PathGeometry><PathFigure StartPoint='30,30'>
                 <PolyQuadraticBezierSegment Points='50,-10 70,30'/>
                 <ArcSegment Point='70,70' Size='20,20' RotationAngle='0' IsLargeArc='false' SweepDirection='Clockwise'/>
                 <PolyBezierSegment Points='70,100 30,100 30,70'/></PathFigure></PathGeometry>)")),
         {{50, 15, kRed}, {85, 50, kRed}, {50, 88, kRed}, {20, 50, kWhite}}},
        {"UnfilledFigureIsOnlyStroked",
         element("Path", "Fill='#FF0000' Stroke='#000000' StrokeThickness='6'",
                 element("Path.Data", "", R"(<PathGeometry>
                 <PathFigure StartPoint='10,10' IsFilled='false' IsClosed='true'><PolyLineSegment Points='90,10 90,40 10,40'/></PathFigure>
                 <PathFigure StartPoint='10,60'><PolyLineSegment Points='90,60 90,90 10,90'/></PathFigure></PathGeometry>)")),
         {{50, 25, kWhite}, {10, 25, kBlack}, {50, 75, kRed}, {8, 75, kWhite}}},
    };
}

std::vector<SmallPage> strokePages()
{
    // With a pen of 10, the dashes '2 1' are 20 on and 10 off, so 15 is black, 25 white and 35
    // black again. An offset of -1 starts the pattern 10 later, hence a gap up to 10 and black at
    // 25. The single point with a pen of 60 is a disc of radius 30: 24,24 lies about 36 from the
    // centre and stays white, where a square would cover it. The pen under a vertical scale of 5
    // spans 25 to 75.
    return {
        {"DashesAreInStrokeWidths",
         line("M0,25 H100", "StrokeDashArray='2 1'") +
             line("M0,75 H100", "StrokeDashArray='2 1' StrokeDashOffset='-1'"),
         {{15, 25, kBlack}, {25, 25, kWhite}, {35, 25, kBlack}, {5, 75, kWhite}, {25, 75, kBlack}}},
        {"ZeroDashesAreIgnored",
         line("M0,25 H100", "StrokeDashArray='0 0'") + line("M0,75 H100"),
         {{50, 25, kBlack}, {50, 75, kBlack}}},
        {"MicroscopicDashesBlend",
         line("M0,50 H100", "StrokeDashArray='1e-9 1e-9' StrokeDashOffset='1e30'"),
         {{50, 50, kGrey}}},
        {"EndCapReplacesDashCap",
         line("M20,20 H80", "StrokeDashCap='Square'") +
             line("M20,50 H80", "StrokeDashCap='Square' StrokeEndLineCap='Triangle'") +
             line("M20,80 H80", "StrokeStartLineCap='Square'"),
         {{17, 20, kBlack}, {82, 50, kWhite}, {17, 80, kWhite}}},
        {"Joins",
         line("M10,40 V10 H40") + line("M60,40 V10 H90", "StrokeLineJoin='Bevel'") +
             line("M10,90 V60 H40", "StrokeMiterLimit='1'"),
         {{6, 6, kBlack}, {55, 5, kWhite}, {5, 55, kWhite}}},
        {"SinglePointIsADisc",
         "<Path Stroke='#000000' StrokeThickness='60' Data='M50,50 L50,50'/>",
         {{50, 25, kBlack}, {24, 24, kWhite}}},
        {"RoundCapsMakeADiscOfEachPoint",
         line("M20,50 h0 M80,50 h0", "StrokeEndLineCap='Round'"),
         {{20, 50, kBlack}, {50, 50, kWhite}, {80, 50, kBlack}}},
        {"CurveBackToItsStartIsNoDot", line("M50,90 C-50,-10 150,-10 50,90"), {{50, 15, kBlack}, {50, 50, kWhite}}},
        {"PenFollowsTheTransform",
         line("M0,10 H100", "RenderTransform='1,0,0,5,0,0'"),
         {{50, 28, kBlack}, {50, 22, kWhite}}},
    };
}

std::vector<SmallPage> statePages()
{
    // The quoted pieces join into one literal before the + is applied. The keys are shared by the
    // pages that refer to a transform, clip or mask instead of spelling it out.
    const string resources = dictionary("FixedPage", "<MatrixTransform x:Key='right' Matrix='1,0,0,1,50,0'/>"
                                                     "<PathGeometry x:Key='corner' Figures='M0,0 H25 V50 H0 Z'/>" +
                                                         leftMask("x:Key='mask'"));
    const string byReference = "RenderTransform='{StaticResource right}' Clip='{StaticResource corner}' ";
    // Drawn after the element under test and outside it, so it shows whether that element's
    // transform and clip have ended. With a leftover move of 50 it would miss the probe at 10,90.
    const string blueCorner = "<Path Fill='#0000FF' Data='M0,80 H20 V100 H0 Z'/>";
    // The clip of 25 by 50 moves along with the transform, which leaves red only from x = 50 to 75
    // and y = 0 to 50. A clip applied before the move would hide everything red.
    const std::vector<Probe> clippedInside{
        {60, 25, kRed}, {85, 25, kWhite}, {60, 75, kWhite}, {10, 25, kWhite}, {10, 90, kBlue}};
    // The shapes share the strip from x = 40 to 60. Faded as one group at 0.5 it is half blue,
    // 8080FF; faded one by one, the red would shine through and give about 8040C0.
    const string overlapping = red("M0,0 H60 V100 H0 Z") + "<Path Fill='#0000FF' Data='M40,0 H100 V100 H40 Z'/>";
    // Nested opacities of 0.5 multiply to 0.25, hence kQuarterRed. In PathFadesAsOne the stroke
    // spans 10 to 30 and the fill starts at 20, so 25,50 tells whether the fill shines through. In
    // GlyphsMask the transform takes x to 4x - 150: the stem reaches from about 46 to 86 and the
    // mask's edge stays at 50, so 48 is red and 70 white. Among the degenerate matrices, 1,2,2,4
    // has the determinant 1*4 - 2*2 = 0 and flattens the shape to a line.
    return {
        {"CanvasClipLiesInsideItsTransform",
         element("Canvas", "Clip='M0,0 H25 V50 H0 Z'", transform("Canvas.RenderTransform", "1,0,0,1,50,0") + kRedPage) +
             blueCorner,
         clippedInside},
        {"CanvasClipElement",
         element("Canvas", "RenderTransform='1,0,0,1,50,0'", geometry("Canvas.Clip", "M0,0 H25 V50 H0 Z") + kRedPage) +
             blueCorner,
         clippedInside},
        {"CanvasReferences", resources + element("Canvas", byReference, kRedPage) + blueCorner, clippedInside},
        {"PathReferences", resources + element("Path", "Fill='#FF0000' " + kAll + byReference) + blueCorner,
         clippedInside},
        {"GlyphsPropertyElements",
         letter("Fill='#FF0000'",
                transform("Glyphs.RenderTransform", "1,0,0,1,6,-10") + geometry("Glyphs.Clip", "M0,0 H100 V60 H0 Z")) +
             blueCorner,
         clippedInside},
        {"CurvedClip",
         element("Canvas", "Clip='M0,50 A50,50 0 1 1 0,50.01 Z'", kRedPage),
         {{50, 50, kRed}, {5, 5, kWhite}}},
        {"ClipsFollowTheirFillRules",
         red(kLeftHalf, "Clip='M10,10 H40 V90 H10 Z M20,40 H30 V60 H20 Z'") +
             red("M50,0 H100 V100 H50 Z", "Clip='F1 M60,10 H90 V90 H60 Z M70,40 H80 V60 H70 Z'"),
         {{25, 20, kRed}, {25, 50, kWhite}, {75, 50, kRed}, {95, 50, kWhite}}},
        {"EmptyClipHidesAll",
         element("Canvas", "Clip='M200,0 H300 V100 H200 Z' Opacity='0.5'", overlapping) + blueCorner,
         {{30, 50, kWhite}, {10, 90, kBlue}}},
        {"CanvasFadesAsOne",
         element("Canvas", "Opacity='0.5'", overlapping),
         {{20, 50, kHalfRed}, {50, 50, kHalfBlue}}},
        {"OpacitiesMultiply",
         element("Canvas", "Opacity='0.5'", red(kLeftHalf, "Opacity='0.5'")) + red("M50,0 H100 V100 H50 Z"),
         {{25, 50, kQuarterRed}, {75, 50, kRed}}},
        {"PathFadesAsOne",
         red("M20,20 H80 V80 H20 Z", "Stroke='#0000FF' StrokeThickness='20' Opacity='0.5'"),
         {{50, 50, kHalfRed}, {25, 50, kHalfBlue}, {15, 50, kHalfBlue}}},
        {"CanvasMaskWithOpacity",
         resources + element("Canvas", "Opacity='0.5' OpacityMask='{StaticResource mask}'", kRedPage),
         {{25, 50, kHalfRed}, {75, 50, kWhite}}},
        {"PathMaskCoversTheStroke",
         element("Path", "Stroke='#000000' StrokeThickness='10' Data='M0,50 H100'",
                 element("Path.OpacityMask", "", leftMask())) +
             blueCorner,
         {{25, 50, kBlack}, {75, 50, kWhite}, {10, 90, kBlue}}},
        {"MaskAwayFromTheCorner",
         resources + red("M30,40 H90 V90 H30 Z", "OpacityMask='{StaticResource mask}'"),
         {{40, 60, kRed}, {60, 60, kWhite}}},
        {"GlyphsMask",
         resources + letter("Fill='#FF0000' OpacityMask='{StaticResource mask}' RenderTransform='4,0,0,1,-150,0'"),
         {{48, 50, kRed}, {70, 50, kWhite}}},
        {"VisualAsMask",
         element("Canvas", "",
                 element("Canvas.OpacityMask", "", visual("0,0,100,100")) + "<Path Fill='#0000FF' " + kAll + "/>"),
         {{25, 25, kBlue}, {75, 25, kWhite}}},
        {"ImageAsMask",
         element("Path", "Fill='#0000FF' " + kAll,
                 element("Path.OpacityMask", "", image("0,0,32,32", "0,0,50,100", "", "/half.png"))),
         {{25, 50, kHalfBlue}, {75, 50, kWhite}}},
        {"DegenerateElementsPaintNothing",
         element("Canvas", "RenderTransform='0,0,0,0,0,0'", kRedPage) +
             red(kLeftHalf, "RenderTransform='1,2,2,4,0,0'") +
             letter("Fill='#FF0000' RenderTransform='1e999,0,0,1,0,0'") + filledWith(image("0,0,0,32", "0,0,100,100")) +
             filledWith(visual("0,0,100,0", "TileMode='Tile'")) +
             filledWith(image("0,0,32,32", "0,0,9,9", "Transform='0,0,0,1,0,0'")) +
             filledWith(radial("Center='50,50' GradientOrigin='50,50' RadiusX='0' RadiusY='9'", kRedToBlue)) +
             blueCorner,
         {{5, 5, kWhite}, {54, 50, kWhite}, {10, 90, kBlue}}},
    };
}

std::vector<SmallPage> resourcePages()
{
    // The brushes here share the key 'k', so the colour that a page shows tells which dictionary
    // the lookup reached.
    const auto solid = [](const string& color) { return "<SolidColorBrush x:Key='k' Color='" + color + "'/>"; };
    // Equal colours at both stops make the gradient look solid, so its probes depend on the lookup
    // alone and not on the position.
    const auto flat = [](const string& color) {
        return linear("x:Key='k' StartPoint='0,0' EndPoint='9,0'", stop(color, "0") + stop(color, "1"));
    };
    const string left = "<Path Fill='{StaticResource k}' Data='" + kLeftHalf + "'/>";
    const string right = "<Path Fill='{StaticResource k}' Data='M50,0 H100 V100 H50 Z'/>";
    const string square = "<Path x:Key='k' Fill='#0000FF' " + kAll + "/>";
    // An element that a Fill refers to is drawn where its referrer stands, and not only within the referrer's shape.
    const string keyedRed = dictionary("FixedPage", "<Path x:Key='P' Fill='#FF0000' Data='" + kLeftHalf + "'/>");
    // The shape lies far from the keyed element's left half. Red at 25,50 thus proves that the
    // keyed element was drawn, and white at 85,85 that it did not fill the referrer's own shape.
    const auto referrer = [](const string& more) {
        return "<Path Fill='{StaticResource P}' Data='M80,80 H90 V90 H80 Z' " + more + "/>";
    };
    const string overlapping = red("M0,0 H60 V100 H0 Z") + "<Path Fill='#0000FF' Data='M40,0 H100 V100 H40 Z'/>";
    // In CanvasStopsShadowing the inner 'k' holds up to the end of the Canvas and the page's blue
    // one returns after it. When no open scope has the key, EndedCanvasIsTheLastResort expects the
    // one from the closed Canvas. The brush in ResourceBuildsOnItsOuterNamesake refers to its own
    // key, which must resolve to the page's square and not to itself. Its Viewport is 50 high, so
    // the left half is blue above and white below.
    return {
        {"KeyedPathFadesWithItsReferrer",
         keyedRed + referrer("Opacity='0.5'"),
         {{25, 50, kHalfRed}, {75, 50, kWhite}, {85, 85, kWhite}}},
        {"KeyedPathFadesWithTheReferrersCanvas",
         keyedRed + element("Canvas", "Opacity='0.5'", referrer("")),
         {{25, 50, kHalfRed}, {75, 50, kWhite}}},
        {"KeyedPathBesideTheReferrersStroke",
         keyedRed + referrer("Stroke='#0000FF' StrokeThickness='2' Opacity='0.5'"),
         {{25, 50, kHalfRed}, {80, 85, kHalfBlue}, {85, 85, kWhite}}},
        {"KeyedPathFadesWithReferringBoldText", // whose glyphs overlap, so that they fade in a group
         keyedRed + letter("Fill='{StaticResource P}' Opacity='0.5' StyleSimulations='BoldSimulation'"),
         {{25, 50, kHalfRed}, {54, 50, kWhite}}},
        {"KeyedCanvasFadesAsOne",
         dictionary("FixedPage", element("Canvas", "x:Key='P'", overlapping)) + referrer("Opacity='0.5'"),
         {{20, 50, kHalfRed}, {50, 50, kHalfBlue}, {80, 50, kHalfBlue}}},
        {"CanvasStopsShadowing",
         dictionary("FixedPage", flat("#0000FF")) +
             element("Canvas", "", dictionary("Canvas", flat("#FF0000")) + left) + right,
         {{25, 50, kRed}, {75, 50, kBlue}}},
        {"EndedCanvasIsTheLastResort",
         element("Canvas", "", dictionary("Canvas", solid("#FF0000"))) + right,
         {{75, 50, kRed}}},
        {"UnknownKeyPaintsNothing", red(kLeftHalf) + right, {{25, 50, kRed}, {75, 50, kWhite}}},
        {"ResourceBuildsOnItsOuterNamesake",
         dictionary("FixedPage", square) +
             element(
                 "Canvas", "",
                 dictionary(
                     "Canvas",
                     "<VisualBrush x:Key='k' Viewbox='0,0,9,9' Viewport='0,0,100,50' Visual='{StaticResource k}'/>") +
                     left),
         {{25, 25, kBlue}, {25, 75, kWhite}}},
        {"RemoteDictionary",
         dictionary("FixedPage", solid("#000000")) +
             element("Canvas", "", dictionary("Canvas", "", "Source='../../../shared/brushes.dict'") + left) + right,
         {{12, 25, kRed}, {37, 75, kYellow}, {75, 50, kBlack}}},
    };
}

std::vector<SmallPage> gradientPages()
{
    // A gradient of 20 units fits five times across the page. With kRedThenBlue the colour changes
    // 10 units into each repeat.
    const string fifth = "StartPoint='0,0' EndPoint='20,0' ";
    // Probes are taken at centres of unit squares, so 50 means 50.5, exactly halfway from 30 to
    // 71. At 23.5 a repeat is 3.5 of 20 along, which is red; reflected, the second copy runs
    // backwards and gives blue. In StopsOutsideTheRange red at -1 and blue at 1 meet as purple at
    // offset 0, and that colour pads the left side. The turned ellipse has its edge at half its
    // radii, 40 down and 10 across. In linear light 0.216 corresponds to the sRGB byte 0x80.
    return {
        {"ColourSyntaxes",
         "<Path Fill='sc#0.216,0,1' Data='" + kLeftHalf + "'/>" +
             element("Path", "Data='M50,0 H100 V100 H50 Z'",
                     element("Path.Fill", "", "<SolidColorBrush Color='#80FF0000' Opacity='0.5'/>")),
         {{25, 50, 0x8000FF}, {75, 50, kQuarterRed}}},
        {"LinearPads",
         filledWith(linear("StartPoint='30,0' EndPoint='71,0'", kRedToBlue)),
         {{10, 50, kRed}, {50, 50, kPurple}, {90, 50, kBlue}}},
        {"LinearRepeats",
         filledWith(linear(fifth + "SpreadMethod='Repeat'", kRedThenBlue)),
         {{23, 50, kRed}, {37, 50, kBlue}, {43, 50, kRed}}},
        {"LinearReflects",
         filledWith(linear(fifth + "SpreadMethod='Reflect'", kRedThenBlue)),
         {{23, 50, kBlue}, {37, 50, kRed}, {55, 50, kBlue}}},
        {"GradientOpacityAndTransform",
         filledWith(linear("StartPoint='0,0' EndPoint='1,0' Opacity='0.5' Transform='0,100,100,0,0,0'", kRedThenBlue)),
         {{90, 45, kHalfRed}, {10, 55, kHalfBlue}}},
        {"GradientStretchedAndTurned",
         filledWith(linear("StartPoint='0,0' EndPoint='1,0' Transform='0,-3e4,100,0,0,0'", kRedThenBlue)),
         {{50, 50, kRed}}},
        {"StopsOutsideTheRangeAndOutOfOrder",
         filledWith(linear("StartPoint='20,0' EndPoint='80,0'", stop("#0000FF", "1") + stop("#FF0000", "-1"))),
         {{10, 50, kPurple}, {90, 50, kBlue}}},
        {"MicroscopicRepeatIsTheAverage",
         filledWith(linear("StartPoint='0,0' EndPoint='1e-9,0' SpreadMethod='Repeat'", kRedToBlue)),
         {{50, 50, kPurple}}},
        {"MicroscopicPadIsAnEdge",
         filledWith(linear("StartPoint='50,0' EndPoint='50.000001,0'", kRedToBlue)),
         {{47, 50, kRed}, {52, 50, kBlue}}},
        {"RadialTransformTurnsTheEllipse",
         filledWith(radial("Center='50,-50' GradientOrigin='50,-50' RadiusX='80' RadiusY='20' Transform='0,1,-1,0,0,0'",
                           kRedThenBlue)),
         {{50, 15, kRed}, {35, 50, kBlue}}},
        {"RadialOriginInAnEllipse",
         filledWith(radial("Center='50,50' GradientOrigin='50,20' RadiusX='160' RadiusY='40'",
                           stop("#FF0000", "0.1") + stop("#0000FF", "0.1"))),
         {{50, 22, kRed}, {50, 42, kBlue}}},
        {"RadialRepeats",
         filledWith(radial("Center='0,50' GradientOrigin='0,50' RadiusX='40' RadiusY='40' SpreadMethod='Repeat'",
                           kRedThenBlue)),
         {{30, 50, kBlue}, {50, 50, kRed}, {70, 50, kBlue}}},
        {"GradientStroke",
         element("Path", "StrokeThickness='20' Data='M0,50 H100'",
                 element("Path.Stroke", "", linear("StartPoint='0,0' EndPoint='100,0'", kRedThenBlue))),
         {{25, 50, kRed}, {75, 50, kBlue}, {25, 25, kWhite}}},
    };
}

std::vector<SmallPage> tilePages()
{
    // A tile is 40 wide, so each quadrant takes 20 and the page holds two and a half tiles each
    // way.
    const auto tiled = [](const string& mode) {
        return filledWith(image("0,0,32,32", "0,0,40,40", "TileMode='" + mode + "'"));
    };
    // Under FlipX, x = 50 is 10 into the second tile, which is mirrored, so it reads from 30 and
    // shows green; the third tile at 90 is the right way round again. dense.png has 192 dots per
    // inch, so its 32 pixels measure 16 units and the Viewbox 8,0,8,16 is its right half. A
    // Viewbox of 64 units from -16 leaves a margin of a quarter on each side, so the image lies
    // between 25 and 75. VisualTiles start at 15.5, 36, 56.5 and 77, each red for 10.25.
    return {
        {"Png", wholeImage("/quadrants.png"), kQuadrants},
        {"Jpeg", wholeImage("/quadrants.jpeg"), kQuadrants},
        {"CmykJpeg", wholeImage("/cmyk.jpg"), kQuadrants},
        {"HdPhoto", wholeImage("{ColorConvertedBitmap /quadrants.wdp /profile.icc}"), kQuadrants},
        {"GreyJpegIsOpaque", kRedPage + wholeImage("/grey.jpg"), {{50, 50, kGrey}}},
        {"TranslucentTiff", wholeImage("/half.tiff"), {{50, 50, kHalfRed}}},
        {"ImageOpacity",
         filledWith(image("0,0,32,32", "0,0,100,100", "Opacity='0.5'")),
         {{25, 25, kHalfRed}, {25, 75, kHalfBlue}}},
        {"ViewboxAtAnOffsetAndResolution",
         filledWith(image("8,0,8,16", "20,20,40,60", "", "/dense.png")),
         {{40, 30, kGreen}, {40, 70, kYellow}, {15, 30, kWhite}, {65, 30, kWhite}}},
        {"ImageWiderThanASurface", filledWith(image("0,0,40000,2", "0,0,100,100", "", "/wide.png")), kQuadrants},
        {"ViewboxAroundTheImage",
         filledWith(image("-16,-16,64,64", "0,0,100,100")),
         {{30, 30, kRed}, {70, 70, kYellow}, {20, 30, kWhite}, {80, 70, kWhite}}},
        {"ImageTransformElement",
         filledWith(element("ImageBrush", "ImageSource='/quadrants.png' Viewbox='0,0,32,32' Viewport='0,0,1,1'",
                            transform("ImageBrush.Transform", "0,100,-100,0,100,0"))),
         {{75, 25, kRed}, {75, 75, kGreen}, {25, 25, kBlue}}},
        {"ImageIsDrawnOnce", tiled("None"), {{10, 10, kRed}, {50, 10, kWhite}, {70, 70, kWhite}}},
        {"ImageTiles", tiled("Tile"), {{50, 10, kRed}, {10, 50, kRed}, {70, 70, kYellow}}},
        {"ImageFlipsX", tiled("FlipX"), {{50, 10, kGreen}, {10, 50, kRed}, {90, 10, kRed}}},
        {"ImageFlipsY", tiled("FlipY"), {{50, 10, kRed}, {10, 50, kBlue}, {10, 90, kRed}}},
        {"ImageFlipsBothWays", tiled("FlipXY"), {{50, 10, kGreen}, {10, 50, kBlue}, {50, 50, kYellow}}},
        {"PartOfAnImageTiles",
         filledWith(image("0,16,32,16", "10,0,40,40", "TileMode='Tile'")),
         {{5, 50, kYellow}, {20, 10, kBlue}, {60, 70, kBlue}}},
        {"VisualIsDrawnOnceAndSharp",
         filledWith(visual("10,10,40,40")),
         {{11, 11, kRed}, {28, 28, kRed}, {31, 28, kWhite}, {60, 20, kWhite}}},
        {"VisualTiles",
         filledWith(visual("-5,0,20.5,20", "TileMode='Tile'")),
         {{20, 25, kRed}, {31, 25, kWhite}, {82, 85, kRed}, {82, 95, kWhite}}},
        {"FewVisualTiles", filledWith(visual("0,0,60,60", "TileMode='Tile'")), {{75, 75, kRed}, {45, 75, kWhite}}},
        {"VisualTransformElement",
         filledWith(visual("0,0,40,40", "", transform("VisualBrush.Transform", "1,0,0,1,50,50"))),
         {{60, 60, kRed}, {10, 10, kWhite}}},
        {"VisualStroke",
         element("Path", "StrokeThickness='20' Data='M0,25 H100'", element("Path.Stroke", "", visual("0,0,100,100"))),
         {{25, 25, kRed}, {25, 45, kWhite}, {75, 25, kWhite}}},
    };
}

std::vector<SmallPage> textPages()
{
    // One probe inside the stem and one each to the left, above and below. Both font formats must
    // pass the same four.
    const std::vector<Probe> stem{{54, 50, kBlack}, {45, 50, kWhite}, {54, 15, kWhite}, {54, 93, kWhite}};
    const string black = "Fill='#000000' ";
    // Transforms magnify small differences. BoldIsThicker takes x to 10x - 470, so its probes at
    // 19 and 14 look at 48.95 and 48.45, both left of the regular stem. HugeText looks at 49.20
    // and 49.26, on either side of the stem's left edge. The italic stem keeps its foot near x =
    // 54 but at y = 30 has moved to 74. TextFilledWithText takes a Viewbox that lies wholly inside
    // another letter's stem, so its fill is plain red down to y = 50, where the Viewport ends.
    return {
        {"TrueTypeText", letter(black), stem},
        {"CffText", letter(black, "", "/sans.otf"), stem},
        {"ItalicLeansRight",
         letter(black + "StyleSimulations='ItalicSimulation'"),
         {{55, 86, kBlack}, {74, 30, kBlack}, {54, 30, kWhite}}},
        {"BoldIsThicker",
         letter(black + "StyleSimulations='BoldSimulation' RenderTransform='10,0,0,1,-470,0'"),
         {{19, 50, kBlack}, {14, 50, kWhite}}},
        {"SidewaysTurnsLeft",
         letter(black + "IsSideways='true' RenderTransform='1,0,0,1,40,-95'"),
         {{30, 50, kBlack}, {80, 50, kBlack}, {54, 30, kWhite}}},
        {"HugeText",
         letter(black + "RenderTransform='1000,0,0,1000,-49180,-50000'"),
         {{20, 50, kWhite}, {80, 50, kBlack}}},
        {"TextFadesUnderABrush",
         letter("Opacity='0.5'", element("Glyphs.Fill", "", linear("StartPoint='0,0' EndPoint='0,100'", kRedThenBlue))),
         {{54, 30, kHalfRed}, {54, 70, kHalfBlue}}},
        {"TextFilledWithText",
         letter("", element("Glyphs.Fill", "",
                            element("VisualBrush", "Viewbox='50,30,8,8' Viewport='0,0,100,50'",
                                    element("VisualBrush.Visual", "", letter("Fill='#FF0000'"))))),
         {{54, 30, kRed}, {54, 70, kWhite}, {30, 30, kWhite}}},
    };
}

} // namespace

std::string SmallPage::zip() const
{
    const TestImage quadrants = quadrantImage(32, 32);
    // The first byte is alpha, so this is red at about half opacity and shows as kHalfRed over
    // white.
    const TestImage half = solidImage(32, 32, 0x80FF0000);
    // Holds functions instead of finished files, so a font or image is generated only for a page
    // that names it. The lambdas refer to the two local images and must not outlive this call. A
    // new resource needs a line here before a page can use it.
    const std::pair<const char*, std::function<string()>> resources[] = {
        {"sans.ttf", trueTypeFont},
        {"sans.otf", cffFont},
        {"quadrants.png", [&] { return pngFile(quadrants); }},
        {"dense.png", [&] { return pngFile(quadrants.withResolution(192, 192)); }},
        {"wide.png", [] { return pngFile(quadrantImage(40000, 2)); }},
        {"half.png", [&] { return pngFile(half); }},
        {"quadrants.jpeg", [&] { return jpegFile(quadrants); }},
        {"cmyk.jpg", [&] { return jpegFile(quadrants, JpegLayout::AdobeCmyk); }},
        {"grey.jpg", [&] { return jpegFile(solidImage(32, 32, 0xFF808080), JpegLayout::Grey); }},
        {"half.tiff", [&] { return tiffFile(half); }},
        {"quadrants.wdp", [&] { return hdPhotoFile(quadrants); }},
    };
    std::vector<Entry> used;
    for (const auto& [name, make] : resources) {
        // The slash ties the match to the start of a part name as the pages write it, such as
        // /half.png. The search covers the page's own markup only, not what a dictionary refers
        // to.
        if (content.find('/' + string(name)) != string::npos)
            used.emplace_back(name, make());
    }
    // The dictionary is named by a relative Source and brings along an image that the page never
    // mentions, so the loop above would find neither.
    if (content.find("brushes.dict") != string::npos) {
        used.emplace_back("shared/tile.png", pngFile(quadrants));
        // The image name is relative to the dictionary, which is why both parts lie in shared/.
        // Resolved against the page instead, it would not lead to this image.
        used.emplace_back("shared/brushes.dict", element("ResourceDictionary", "xmlns:x='x'",
                                                         image("0,0,32,32", "0,0,50,100", "x:Key='k'", "tile.png")));
    }
    return PackageBuilder().page(content, used).zip();
}

testing::AssertionResult SmallPage::isShownBy(const Picture& picture) const
{
    testing::Message faults;
    for (const auto [x, y, color] : probes) {
        // Takes the centre of the unit square, (x + 0.5) / 100 of the width, in whole numbers. For
        // x = 25 a width of 100 gives pixel 25 and a width of 400 gives 51 * 400 / 200 = 102.
        // Probes from 0 to 99 stay inside the picture, as 199/200 of the width is less than the
        // width.
        const uint32_t shown = picture.at((2 * x + 1) * picture.width / 200, (2 * y + 1) * picture.height / 200);
        // A tolerance of 8 per channel absorbs rounding and lossy images but still tells half red
        // from quarter red, 80 against C0. std::hex stays set on the stream, so std::dec must come
        // back before the next coordinates. Colours print without leading zeros: blue reads #ff.
        if (!isNear(shown, color, 8))
            faults << std::dec << "at " << x << ',' << y << std::hex << " is #" << shown << ", not #" << color << "; ";
    }
    // No text means no fault. Since the loop does not stop at the first mismatch, a failure lists
    // all the wrong probes of the page at once.
    return faults.GetString().empty() ? testing::AssertionSuccess()
                                      : testing::AssertionFailure() << name << ": " << faults;
}

const std::vector<SmallPage>& smallPages()
{
    // Built on the first call and kept until the program ends, so references to the list and its
    // pages stay valid and later calls cost nothing.
    static const std::vector<SmallPage> pages = [] {
        std::vector<SmallPage> all;
        // A new group function must be added to this list, or its pages are never tested. Each
        // call returns a temporary vector, so its pages can be moved out instead of copied.
        for (const auto group :
             {geometryPages, strokePages, statePages, resourcePages, gradientPages, tilePages, textPages})
            std::ranges::move(group(), std::back_inserter(all));
        return all;
    }();
    return pages;
}

} // namespace ZolvyTest
