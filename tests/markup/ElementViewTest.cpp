/*
 * Checks the typed views on parsed markup: how a visitor is led through a tree, how lookups report
 * what is absent, and how attribute values are taken apart. A Tracer is handed to accept on the
 * root view and writes a name and an opening bracket on each visit and a closing bracket on each
 * leave, so that one string shows order, nesting and where a walk broke off. The remaining tests
 * call the views and the value parsers directly and need no visitor.
 */
#include "markup/Markup.h"
#include "markup/Visitor.h"
#include "support/Expect.h"

#include <functional>

namespace ZolvyTest {
namespace {

using namespace ZolvyAccess;

/// Writes the walk down as "Canvas(Path())".
struct Tracer : ZAXVisitor {
    std::string trace;
    // The answer decides whether the walk enters the element. Tests replace it to decline elements
    // or to edit the tree in the middle of a walk.
    std::function<bool(const ZAXBase&)> descends = [](const ZAXBase&) { return true; };

// The name is written before descends is asked, so a declined element still shows up in the trace,
// as an opening bracket without its closing one.
#define TRACE(F)                                                                                                       \
    bool visit##F(ZAX##F view) override                                                                                \
    {                                                                                                                  \
        return trace += #F "(", descends(view);                                                                        \
    }                                                                                                                  \
    void leave##F(ZAX##F) override                                                                                     \
    {                                                                                                                  \
        trace += ")";                                                                                                  \
    }

    // clang-format off
    TRACE(FixedPage) TRACE(Canvas) TRACE(Path) TRACE(Glyphs) TRACE(ResourceDictionary) TRACE(MatrixTransform)
    TRACE(SolidColorBrush) TRACE(ImageBrush) TRACE(VisualBrush) TRACE(LinearGradientBrush) TRACE(RadialGradientBrush)
    TRACE(GradientStop) TRACE(PathGeometry) TRACE(PathFigure) TRACE(ArcSegment) TRACE(PolyLineSegment)
    TRACE(PolyBezierSegment) TRACE(PolyQuadraticBezierSegment) TRACE(CP_Resources) TRACE(CP_Transform) TRACE(CP_Visual)
    TRACE(CP_GradientStops) TRACE(CP_Geometry) TRACE(CP_Brush)
        // clang-format on

        int32_t walk(const std::string& content)
    {
        Markup markup("<FixedPage>" + content + "</FixedPage>");
        // The exception becomes an error code here, which leaves in trace what was visited up to
        // the failure.
        return ZCommon::errorOf([&] { ZAXFixedPage(markup.root()).accept(*this); });
    }
};

TEST(ElementWalk, VisitsInDocumentOrder)
{
    // Text, comments and the prefix of x:Path leave no mark in the trace. In the last row the
    // first Path is complete when Path.Fill is refused as a child of Canvas, so the brackets of
    // Canvas and FixedPage stay open and the second Path is not reached.
    const struct {
        const char* content;
        const char* trace;
        int32_t error = ERR_NONE;
    } cases[] = {
        {"", "FixedPage()"},
        {"<Canvas>text<x:Path/><!-- note --><Canvas><Glyphs/></Canvas></Canvas>",
         "FixedPage(Canvas(Path()Canvas(Glyphs())))"},
        {"<FixedPage.Resources><ResourceDictionary><ImageBrush/><RadialGradientBrush/></ResourceDictionary></"
         "FixedPage.Resources>",
         "FixedPage(CP_Resources(ResourceDictionary(ImageBrush()RadialGradientBrush())))"},
        {"<Path><Path.Data><PathGeometry><PathFigure><ArcSegment/><PolyLineSegment/><PolyBezierSegment/"
         "><PolyQuadraticBezierSegment/></PathFigure></PathGeometry></Path.Data></Path>",
         "FixedPage(Path(CP_Geometry(PathGeometry(PathFigure(ArcSegment()PolyLineSegment()PolyBezierSegment()"
         "PolyQuadraticBezierSegment())))))"},
        {"<Path><Path.Fill><LinearGradientBrush><LinearGradientBrush.GradientStops><GradientStop/></"
         "LinearGradientBrush.GradientStops></LinearGradientBrush></Path.Fill><Path.RenderTransform><MatrixTransform/"
         "></Path.RenderTransform></Path>",
         "FixedPage(Path(CP_Brush(LinearGradientBrush(CP_GradientStops(GradientStop())))CP_Transform(MatrixTransform())"
         "))"},
        {"<Glyphs><Glyphs.Fill><VisualBrush><VisualBrush.Visual><Path/></VisualBrush.Visual></VisualBrush></"
         "Glyphs.Fill></Glyphs>",
         "FixedPage(Glyphs(CP_Brush(VisualBrush(CP_Visual(Path())))))"},
        // A leaf ignores what it holds; any other family refuses a stranger when it gets there.
        {"<Path><Path.Fill><SolidColorBrush><Stranger/></SolidColorBrush></Path.Fill></Path>",
         "FixedPage(Path(CP_Brush(SolidColorBrush())))"},
        {"<Canvas><Path/><Path.Fill/><Path/></Canvas>", "FixedPage(Canvas(Path()", ERR_OBJECT_PARSE_ERROR},
    };
    for (const auto& [content, trace, error] : cases) {
        Tracer tracer;
        EXPECT_EQ(tracer.walk(content), error) << content;
        EXPECT_EQ(tracer.trace, trace);
    }
}

TEST(ElementWalk, ADeclinedElementIsNeitherEnteredNorLeft)
{
    Tracer tracer;
    tracer.descends = [](const ZAXBase& view) { return !view.is<ZAXCanvas>(); };
    // Entering the Canvas would fail on the Stranger, so ERR_NONE shows that it was skipped. The
    // trace has one closing bracket for the Path and one for the FixedPage, but none for the
    // Canvas.
    EXPECT_EQ(tracer.walk("<Canvas><Stranger/></Canvas><Path/>"), ERR_NONE);
    EXPECT_EQ(tracer.trace, "FixedPage(Canvas(Path())");
}

TEST(ElementWalk, AVisitorMayRemoveTheElementAtHandAndNeverSeesSiblingsThatItAppends)
{
    Tracer tracer;
    // On each Path this appends a Glyphs to the page and deletes the first Path, which is the one
    // being visited. Returning false keeps the walk from entering an element that is gone. The
    // walk must still reach the other two Paths and must not visit the three new Glyphs.
    tracer.descends = [](const ZAXBase& view) {
        if (view.is<ZAXFixedPage>())
            return true;
        ZolvyXML::XmlNavigator parent = view.getNavigator();
        parent.toParent();
        ZAXFixedPage(parent).createGlyphs(-1);
        ZAXFixedPage(parent).deletePath();
        return false;
    };
    EXPECT_EQ(tracer.walk("<Path/><Path/><Path/>"), ERR_NONE);
    EXPECT_EQ(tracer.trace, "FixedPage(Path(Path(Path()");
}

TEST(ElementView, FindsTextsAndChildrenThatMayBeAbsent)
{
    Markup markup("<Canvas><Path Name='a&amp;b'/><Glyphs/><Path Name=''/><Path/></Canvas>");
    const ZAXCanvas canvas(markup.root());
    std::vector<std::string> names;
    // allPath passes over the Glyphs between the Paths. An empty Name must stay distinct from a
    // missing one, and the text arrives unescaped, as a&b.
    for (const ZAXPath path : canvas.allPath()) {
        const AttributeText name = path.findName();
        names.emplace_back(name ? *name : "(none)");
    }
    EXPECT_THAT(names, testing::ElementsAre("a&b", "", "(none)"));
    EXPECT_FALSE(canvas.findCanvas());
    EXPECT_EQ(ZAXGlyphs::fromBase(canvas.getChild(1)).getNavigator(), canvas.findGlyphs()->getNavigator());
    // Child 0 is a Path, so the checked conversion to another family throws instead of giving a
    // view of the wrong type.
    EXPECT_ERROR(ZAXGlyphs::fromBase(canvas.getChild(0)), ERR_OBJECT_TYPE_MISMATCH);
}

TEST(Values, ResourceKeys)
{
    // The key is the second word inside the brace. The first word is not compared with
    // StaticResource, text after the closing brace is ignored, and a reference without a key gives
    // an empty one rather than an error.
    const std::pair<const char*, const char*> cases[] = {
        {"{StaticResource RedBrush}", "RedBrush"},
        {"{ StaticResource\t\nK1}", "K1"},
        {"{StaticResource K1 }", "K1"},
        {"{AnyWord K1} trailing", "K1"},
        {"{StaticResource}", ""},
        {"{", ""},
        {"", ""},
    };
    for (const auto& [reference, key] : cases)
        EXPECT_EQ(staticResourceKey(reference), key) << reference;
}

TEST(Values, NumberLists)
{
    // Only white space separates numbers here: 1,5 is a single item read as 1, and x counts as 0.
    // The 4 in the first row is dropped, since the buffer has room for three.
    const std::pair<const char*, std::vector<double>> cases[] = {
        {"  1 2\t3\n4", {1, 2, 3}},
        {"1,5 x\r\n", {1, 0}},
        {" ", {}},
        {"", {}},
    };
    for (const auto& [text, expected] : cases) {
        std::vector<double> numbers(3);
        // parseNumbers fills the buffer first and returns how many numbers it stored; the resize
        // then cuts off the unused rest.
        numbers.resize(parseNumbers(text, numbers));
        EXPECT_EQ(numbers, expected) << text;
    }
}

} // namespace
} // namespace ZolvyTest
