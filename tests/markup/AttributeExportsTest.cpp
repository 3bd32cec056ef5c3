// Every attribute of every family, through its exported functions.

#include "markup/Markup.h"
#include "support/Expect.h"

#include <optional>
#include <tuple>
#include <vector>

namespace ZolvyTest {
namespace {

template <class Value>
struct Exports {
    std::string family;
    std::string name;
    void (*set)(ElementHandle*, Value);
    void (*get)(ElementHandle*, Value*);
    int (*has)(ElementHandle*);
    int (*remove)(ElementHandle*);
    Value (*getDefault)() = nullptr;
    Value fallback{};
};

#define FUNCTIONS(F, A) ZAX##F##_set##A, ZAX##F##_get##A, ZAX##F##_has##A, ZAX##F##_remove##A
#define ATTRIBUTE(F, A) #F, #A, FUNCTIONS(F, A)
#define DOTTED(F, A, B) #F, #A "." #B, FUNCTIONS(F, A##B)
#define DEFAULTED(F, A, value) ATTRIBUTE(F, A), ZAX##F##_getDefault##A, value

const Exports<ZOString> kTexts[] = {
    {ATTRIBUTE(OutlineEntry, OutlineTarget)},
    {ATTRIBUTE(OutlineEntry, Description)},
    {ATTRIBUTE(Story, StoryName)},
    {ATTRIBUTE(StoryFragmentReference, FragmentName)},
    {ATTRIBUTE(StoryFragment, FragmentName)},
    {ATTRIBUTE(StoryFragment, StoryName)},
    {ATTRIBUTE(ListItem, Marker)},
    {ATTRIBUTE(NamedElement, NameReference)},
    {ATTRIBUTE(MatrixTransform, Matrix)},
    {ATTRIBUTE(SolidColorBrush, Color)},
    {ATTRIBUTE(ImageBrush, ImageSource)},
    {ATTRIBUTE(ImageBrush, Viewport)},
    {ATTRIBUTE(ImageBrush, Viewbox)},
    {ATTRIBUTE(ImageBrush, Transform)},
    {ATTRIBUTE(VisualBrush, Visual)},
    {ATTRIBUTE(VisualBrush, Viewport)},
    {ATTRIBUTE(VisualBrush, Viewbox)},
    {ATTRIBUTE(VisualBrush, Transform)},
    {ATTRIBUTE(LinearGradientBrush, StartPoint)},
    {ATTRIBUTE(LinearGradientBrush, EndPoint)},
    {ATTRIBUTE(LinearGradientBrush, Transform)},
    {ATTRIBUTE(RadialGradientBrush, Center)},
    {ATTRIBUTE(RadialGradientBrush, GradientOrigin)},
    {ATTRIBUTE(RadialGradientBrush, Transform)},
    {ATTRIBUTE(GradientStop, Color)},
    {ATTRIBUTE(PathGeometry, Figures)},
    {ATTRIBUTE(PathGeometry, Transform)},
    {ATTRIBUTE(Glyphs, FontUri)},
    {ATTRIBUTE(Glyphs, UnicodeString)},
    {ATTRIBUTE(Glyphs, Indices)},
    {ATTRIBUTE(Glyphs, CaretStops)},
    {ATTRIBUTE(Glyphs, DeviceFontName)},
    {ATTRIBUTE(Glyphs, Fill)},
    {ATTRIBUTE(Glyphs, OpacityMask)},
    {ATTRIBUTE(Glyphs, Clip)},
    {ATTRIBUTE(Glyphs, RenderTransform)},
    {ATTRIBUTE(Glyphs, Name)},
    {DOTTED(Glyphs, FixedPage, NavigateUri)},
    {ATTRIBUTE(Path, Data)},
    {ATTRIBUTE(Path, Fill)},
    {ATTRIBUTE(Path, RenderTransform)},
    {ATTRIBUTE(Path, Clip)},
    {ATTRIBUTE(Path, OpacityMask)},
    {ATTRIBUTE(Path, Stroke)},
    {ATTRIBUTE(Path, StrokeDashArray)},
    {ATTRIBUTE(Path, Name)},
    {DOTTED(Path, FixedPage, NavigateUri)},
    {DOTTED(Path, AutomationProperties, Name)},
    {DOTTED(Path, AutomationProperties, HelpText)},
    {ATTRIBUTE(PathFigure, StartPoint)},
    {ATTRIBUTE(ArcSegment, Point)},
    {ATTRIBUTE(ArcSegment, Size)},
    {ATTRIBUTE(PolyQuadraticBezierSegment, Points)},
    {ATTRIBUTE(PolyLineSegment, Points)},
    {ATTRIBUTE(PolyBezierSegment, Points)},
    {ATTRIBUTE(Canvas, OpacityMask)},
    {ATTRIBUTE(Canvas, Clip)},
    {ATTRIBUTE(Canvas, RenderTransform)},
    {ATTRIBUTE(Canvas, Name)},
    {DOTTED(Canvas, FixedPage, NavigateUri)},
    {DOTTED(Canvas, AutomationProperties, Name)},
    {DOTTED(Canvas, AutomationProperties, HelpText)},
    {ATTRIBUTE(ResourceDictionary, Source)},
    {ATTRIBUTE(FixedPage, ContentBox)},
    {ATTRIBUTE(FixedPage, BleedBox)},
    {ATTRIBUTE(FixedPage, Name)},
    {ATTRIBUTE(PageContent, Source)},
    {ATTRIBUTE(DocumentReference, Source)},
    {ATTRIBUTE(LinkTarget, Name)},
};

const Exports<double> kNumbers[] = {
    {DEFAULTED(SolidColorBrush, Opacity, 1)},
    {DEFAULTED(ImageBrush, Opacity, 1)},
    {DEFAULTED(VisualBrush, Opacity, 1)},
    {DEFAULTED(LinearGradientBrush, Opacity, 1)},
    {ATTRIBUTE(RadialGradientBrush, RadiusX)},
    {ATTRIBUTE(RadialGradientBrush, RadiusY)},
    {DEFAULTED(RadialGradientBrush, Opacity, 1)},
    {ATTRIBUTE(GradientStop, Offset)},
    {ATTRIBUTE(Glyphs, FontRenderingEmSize)},
    {ATTRIBUTE(Glyphs, OriginX)},
    {ATTRIBUTE(Glyphs, OriginY)},
    {DEFAULTED(Glyphs, Opacity, 1)},
    {DEFAULTED(Path, Opacity, 1)},
    {DEFAULTED(Path, StrokeDashOffset, 0)},
    {DEFAULTED(Path, StrokeMiterLimit, 10)},
    {DEFAULTED(Path, StrokeThickness, 1)},
    {ATTRIBUTE(ArcSegment, RotationAngle)},
    {DEFAULTED(Canvas, Opacity, 1)},
    {ATTRIBUTE(FixedPage, Width)},
    {ATTRIBUTE(FixedPage, Height)},
    {ATTRIBUTE(PageContent, Width)},
    {ATTRIBUTE(PageContent, Height)},
};

/// What the values 0, 1, 2... stand for in the markup.
using Spellings = std::vector<std::string>;
const Spellings kIntegers = {"0", "1", "2", "3", "4", "5"};
const Spellings kBooleans = {"false", "true"};
const Spellings kAbsolute = {"Absolute"};
const Spellings kCaps = {"Flat", "Round", "Square", "Triangle"};
const Spellings kEdgeModes = {"Aliased"};
const Spellings kFillRules = {"EvenOdd", "NonZero"};
const Spellings kFragmentTypes = {"Content", "Header", "Footer"};
const Spellings kInterpolations = {"ScRgbLinearInterpolation", "SRgbLinearInterpolation"};
const Spellings kJoins = {"Miter", "Bevel", "Round"};
const Spellings kSimulations = {"None", "ItalicSimulation", "BoldSimulation", "BoldItalicSimulation"};
const Spellings kSpreadMethods = {"Pad", "Reflect", "Repeat"};
const Spellings kSweeps = {"Clockwise", "Counterclockwise"};
const Spellings kTileModes = {"None", "Tile", "FlipX", "FlipY", "FlipXY"};

const struct {
    Exports<int> exports;
    const Spellings& spellings;
} kIntegerLike[] = {
    {{DEFAULTED(OutlineEntry, OutlineLevel, 1)}, kIntegers},
    {{ATTRIBUTE(StoryFragmentReference, Page)}, kIntegers},
    {{ATTRIBUTE(StoryFragment, FragmentType)}, kFragmentTypes},
    {{DEFAULTED(TableCell, RowSpan, 1)}, kIntegers},
    {{DEFAULTED(TableCell, ColumnSpan, 1)}, kIntegers},
    {{ATTRIBUTE(ImageBrush, ViewportUnits)}, kAbsolute},
    {{ATTRIBUTE(ImageBrush, ViewboxUnits)}, kAbsolute},
    {{DEFAULTED(ImageBrush, TileMode, 0)}, kTileModes},
    {{ATTRIBUTE(VisualBrush, ViewportUnits)}, kAbsolute},
    {{ATTRIBUTE(VisualBrush, ViewboxUnits)}, kAbsolute},
    {{DEFAULTED(VisualBrush, TileMode, 0)}, kTileModes},
    {{ATTRIBUTE(LinearGradientBrush, MappingMode)}, kAbsolute},
    {{DEFAULTED(LinearGradientBrush, SpreadMethod, 0)}, kSpreadMethods},
    {{DEFAULTED(LinearGradientBrush, ColorInterpolationMode, 1)}, kInterpolations},
    {{ATTRIBUTE(RadialGradientBrush, MappingMode)}, kAbsolute},
    {{DEFAULTED(RadialGradientBrush, SpreadMethod, 0)}, kSpreadMethods},
    {{DEFAULTED(RadialGradientBrush, ColorInterpolationMode, 1)}, kInterpolations},
    {{DEFAULTED(PathGeometry, FillRule, 0)}, kFillRules},
    {{DEFAULTED(Glyphs, StyleSimulations, 0)}, kSimulations},
    {{DEFAULTED(Glyphs, IsSideways, 0)}, kBooleans},
    {{DEFAULTED(Glyphs, BidiLevel, 0)}, kIntegers},
    {{DEFAULTED(Path, StrokeDashCap, 0)}, kCaps},
    {{DEFAULTED(Path, StrokeEndLineCap, 0)}, kCaps},
    {{DEFAULTED(Path, StrokeStartLineCap, 0)}, kCaps},
    {{DEFAULTED(Path, StrokeLineJoin, 0)}, kJoins},
    {{ATTRIBUTE(Path, SnapsToDevicePixels)}, kBooleans},
    {{DEFAULTED(PathFigure, IsClosed, 0)}, kBooleans},
    {{DEFAULTED(PathFigure, IsFilled, 1)}, kBooleans},
    {{ATTRIBUTE(ArcSegment, IsLargeArc)}, kBooleans},
    {{ATTRIBUTE(ArcSegment, SweepDirection)}, kSweeps},
    {{DEFAULTED(ArcSegment, IsStroked, 1)}, kBooleans},
    {{DEFAULTED(PolyQuadraticBezierSegment, IsStroked, 1)}, kBooleans},
    {{DEFAULTED(PolyLineSegment, IsStroked, 1)}, kBooleans},
    {{DEFAULTED(PolyBezierSegment, IsStroked, 1)}, kBooleans},
    {{DOTTED(Canvas, RenderOptions, EdgeMode)}, kEdgeModes},
};

/// Adds the attribute, replaces its value, reads it into `result` and removes it again.
template <class Value>
void checkLifeOf(const Exports<Value>& attribute, Value first, Value value, const std::string& written, Value* result)
{
    Markup markup("<E Other='kept'/>");
    ElementHandle element = markup.handle();
    EXPECT_EQ(attribute.has(&element), 0);

    attribute.set(&element, first);
    attribute.set(&element, value);
    EXPECT_EQ(markup.text(), "<E " + attribute.name + "=\"" + written + "\" Other='kept'/>");
    EXPECT_EQ(attribute.has(&element), 1);
    attribute.get(&element, result);

    EXPECT_EQ(attribute.remove(&element), 1);
    EXPECT_EQ(attribute.remove(&element), 0);
    EXPECT_EQ(markup.text(), "<E Other='kept'/>");
    EXPECT_EQ(element.error, ERR_NONE);
}

template <class Value>
void checkAbsent(const Exports<Value>& attribute)
{
    constexpr Value kUntouched = 77;
    Markup markup("<E/>");
    ElementHandle element = markup.handle();
    Value result = kUntouched;
    attribute.get(&element, &result);
    EXPECT_EQ(result, attribute.getDefault ? attribute.fallback : kUntouched);
    EXPECT_EQ(element.error, attribute.getDefault ? ERR_NONE : ERR_OBJECT_ATTRIBUTE_NOT_FOUND);
    if (attribute.getDefault) {
        EXPECT_EQ(attribute.getDefault(), attribute.fallback);
    }
}

TEST(AttributeExports, TextsAreEscapedOnTheWayInAndDecodedOnTheWayOut)
{
    for (const auto& attribute : kTexts) {
        SCOPED_TRACE(attribute.family + " " + attribute.name);
        // Readers make a blank of a tab or line end that stands in an attribute as it is.
        Lent first{""}, value{"{a} & <\"é\">\t\r\n"}, result{"old"};
        checkLifeOf<ZOString>(attribute, first, value, "{a} &amp; &lt;&quot;é&quot;&gt;&#x9;&#xD;&#xA;",
                              &result.record);
        EXPECT_EQ(result.text, value.text);

        Markup without("<E/>");
        ElementHandle element = without.handle();
        attribute.get(&element, &result.record);
        EXPECT_EQ(element.error, ERR_OBJECT_ATTRIBUTE_NOT_FOUND);
        EXPECT_EQ(result.text, value.text);
    }
}

TEST(AttributeExports, TextsThatXmlCannotHoldChangeNothing)
{
    for (const auto& attribute : kTexts) {
        Markup markup("<E Name='old'/>");
        ElementHandle element = markup.handle();
        const ElementHandle before = element;
        Lent value{"new\x01"};
        attribute.set(&element, value);
        EXPECT_EQ(element.error, ERR_CANNOT_CONVERT_TO_UTF8) << attribute.family << " " << attribute.name;
        EXPECT_EQ(markup.text(), "<E Name='old'/>") << attribute.family << " " << attribute.name;
        EXPECT_EQ(std::tie(element.owner, element.kind, element.position),
                  std::tie(before.owner, before.kind, before.position));
    }
}

TEST(AttributeExports, NumbersGetSixDecimalsAndNoRangeCheck)
{
    for (const auto& attribute : kNumbers) {
        SCOPED_TRACE(attribute.family + " " + attribute.name);
        double result = 0;
        checkLifeOf(attribute, 1.0, -2.25, "-2.250000", &result);
        EXPECT_EQ(result, -2.25);
        checkAbsent(attribute);
    }
}

TEST(AttributeExports, IntegersBooleansAndEnumerationsHaveTheirSpellings)
{
    for (const auto& [attribute, spellings] : kIntegerLike) {
        SCOPED_TRACE(attribute.family + " " + attribute.name);
        for (int value = 0; value < std::ssize(spellings); ++value) {
            int result = -1;
            checkLifeOf(attribute, 0, value, spellings[value], &result);
            EXPECT_EQ(result, value);
        }
        checkAbsent(attribute);
    }
}

TEST(AttributeExports, AValueOutsideItsEnumerationChangesNothing)
{
    for (const auto& [attribute, spellings] : kIntegerLike) {
        if (&spellings == &kIntegers || &spellings == &kBooleans)
            continue;
        for (const int value : {-1, static_cast<int>(spellings.size()), INT32_MIN}) {
            Markup markup("<E/>");
            ElementHandle element = markup.handle();
            attribute.set(&element, value);
            EXPECT_EQ(element.error, ERR_OBJECT_PARSE_ERROR_ENUM) << attribute.name << " " << value;
            EXPECT_EQ(markup.text(), "<E/>");
        }
    }
}

TEST(AttributeExports, ReadWhatOthersWrote)
{
    constexpr int kUntouched = 77;
    const struct {
        const char* attribute;
        void (*get)(ElementHandle*, int*);
        int value;
        int32_t error = ERR_NONE;
    } cases[] = {
        {"RowSpan='12.7'", ZAXTableCell_getRowSpan, 12},
        {"RowSpan=' -3x'", ZAXTableCell_getRowSpan, -3},
        {"RowSpan=''", ZAXTableCell_getRowSpan, 0},
        {"RowSpan='&#52;2'", ZAXTableCell_getRowSpan, 42},
        {"RowSpan='&#52'", ZAXTableCell_getRowSpan, kUntouched, ERR_PARSE_BUILTIN_ENTITY},
        {"x:RowSpan='5' rowspan='6'", ZAXTableCell_getRowSpan, 1},
        {"IsFilled='TRUE'", ZAXPathFigure_getIsFilled, 1},
        {"IsFilled='1'", ZAXPathFigure_getIsFilled, 0},
        {"IsFilled='true '", ZAXPathFigure_getIsFilled, 0},
        {"IsFilled='&#116;rue'", ZAXPathFigure_getIsFilled, 0},
        {"TileMode='flipX'", ZAXImageBrush_getTileMode, kUntouched, ERR_OBJECT_PARSE_ERROR_ENUM},
        {"TileMode=' Tile'", ZAXImageBrush_getTileMode, kUntouched, ERR_OBJECT_PARSE_ERROR_ENUM},
        {"TileMode='&#84;ile'", ZAXImageBrush_getTileMode, kUntouched, ERR_OBJECT_PARSE_ERROR_ENUM},
        {"TileMode=''", ZAXImageBrush_getTileMode, kUntouched, ERR_OBJECT_PARSE_ERROR_ENUM},
    };
    for (const auto& [attribute, get, value, error] : cases) {
        Markup markup("<E " + std::string(attribute) + "/>");
        ElementHandle element = markup.handle();
        int result = kUntouched;
        get(&element, &result);
        EXPECT_EQ(result, value) << attribute;
        EXPECT_EQ(element.error, error) << attribute;
    }

    const std::pair<std::string, double> numbers[] = {
        {"0.5abc", 0.5}, {"abc", 0}, {"", 0}, {" 7", 7}, {"1&#46;5e1", 15}};
    for (const auto& [text, value] : numbers) {
        Markup markup("<E Opacity='" + text + "'/>");
        ElementHandle element = markup.handle();
        double result = kUntouched;
        ZAXPath_getOpacity(&element, &result);
        EXPECT_EQ(result, value) << text;
    }
}

TEST(AttributeExports, AnyIntButZeroIsTrue)
{
    Markup markup("<E/>");
    ElementHandle element = markup.handle();
    ZAXGlyphs_setIsSideways(&element, 256);
    EXPECT_EQ(markup.text(), R"(<E IsSideways="true"/>)");
}

TEST(AttributeExports, InitializersSetTheRequiredAttributesInOrder)
{
    static Lent a{"a"}, b{"b"}, c{"c"};
#define INITIALIZE(F, ...) [](ElementHandle* element) { ZAX##F##_intialize(element, __VA_ARGS__); }
    // An added attribute goes in front of the others, so they stand in reverse.
    const std::pair<void (*)(ElementHandle*), std::string> cases[] = {
        {INITIALIZE(OutlineEntry, a, b), R"(Description="b" OutlineTarget="a")"},
        {INITIALIZE(Story, a), R"(StoryName="a")"},
        {INITIALIZE(StoryFragmentReference, 3), R"(Page="3")"},
        {INITIALIZE(StoryFragment, ZAX_FRAGMENT_TYPE_FOOTER), R"(FragmentType="Footer")"},
        {INITIALIZE(NamedElement, a), R"(NameReference="a")"},
        {INITIALIZE(MatrixTransform, a), R"(Matrix="a")"},
        {INITIALIZE(SolidColorBrush, a), R"(Color="a")"},
        {INITIALIZE(ImageBrush, a, b, 0, 0, c),
         R"(ImageSource="c" ViewportUnits="Absolute" ViewboxUnits="Absolute" Viewport="b" Viewbox="a")"},
        {INITIALIZE(VisualBrush, a, b, 0, 0),
         R"(ViewportUnits="Absolute" ViewboxUnits="Absolute" Viewport="b" Viewbox="a")"},
        {INITIALIZE(LinearGradientBrush, 0, a, b), R"(EndPoint="b" StartPoint="a" MappingMode="Absolute")"},
        {INITIALIZE(RadialGradientBrush, 0, a, b, 1, 2),
         R"(RadiusY="2.000000" RadiusX="1.000000" GradientOrigin="b" Center="a" MappingMode="Absolute")"},
        {INITIALIZE(GradientStop, a, 0.5), R"(Offset="0.500000" Color="a")"},
        {INITIALIZE(Glyphs, 1, a, 2, 3),
         R"(OriginY="3.000000" OriginX="2.000000" FontUri="a" FontRenderingEmSize="1.000000")"},
        {INITIALIZE(PathFigure, a), R"(StartPoint="a")"},
        {INITIALIZE(ArcSegment, a, b, 45, 1, ZAX_SWEEP_DIRECTION_CLOCKWISE),
         R"(SweepDirection="Clockwise" IsLargeArc="true" RotationAngle="45.000000" Size="b" Point="a")"},
        {INITIALIZE(PolyQuadraticBezierSegment, a), R"(Points="a")"},
        {INITIALIZE(PolyLineSegment, a), R"(Points="a")"},
        {INITIALIZE(PolyBezierSegment, a), R"(Points="a")"},
        {INITIALIZE(FixedPage, 816, 1056), R"(Height="1056.000000" Width="816.000000")"},
        {INITIALIZE(PageContent, a), R"(Source="a")"},
        {INITIALIZE(DocumentReference, a), R"(Source="a")"},
        {INITIALIZE(LinkTarget, a), R"(Name="a")"},
        // The first failure ends the series.
        {INITIALIZE(ImageBrush, a, b, 9, 0, c), R"(Viewport="b" Viewbox="a")"},
    };
    for (const auto& [initialize, attributes] : cases) {
        Markup markup("<E/>");
        ElementHandle element = markup.handle();
        initialize(&element);
        EXPECT_EQ(markup.text(), "<E " + attributes + "/>");
    }
}

TEST(AttributeExports, InitializersRefuseATextThatXmlCannotHoldBeforeTheySetAnything)
{
    static Lent a{"a"}, bad{"\xEF\xBF\xBF"};
    void (*const cases[])(ElementHandle*) = {
        INITIALIZE(OutlineEntry, a, bad),
        INITIALIZE(LinearGradientBrush, 0, a, bad),
        INITIALIZE(RadialGradientBrush, 0, bad, a, 1, 2),
        INITIALIZE(ArcSegment, a, bad, 45, 1, ZAX_SWEEP_DIRECTION_CLOCKWISE),
        INITIALIZE(GradientStop, bad, 0.5),
    };
    for (const auto initialize : cases) {
        Markup markup("<E/>");
        ElementHandle element = markup.handle();
        initialize(&element);
        EXPECT_EQ(element.error, ERR_CANNOT_CONVERT_TO_UTF8);
        EXPECT_EQ(markup.text(), "<E/>");
    }
}

} // namespace
} // namespace ZolvyTest
