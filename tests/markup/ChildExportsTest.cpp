// Every sort of child of every family, through its exported functions.

#include "markup/Markup.h"
#include "support/Expect.h"

#include <map>

namespace ZolvyTest {
namespace {

struct ChildCase {
    std::string family;
    std::string name;
    int (*countAll)(ElementHandle*);
    ElementHandle (*getAny)(ElementHandle*, int);
    int (*count)(ElementHandle*);
    ElementHandle (*get)(ElementHandle*, int);
    ElementHandle (*create)(ElementHandle*, int);
    int (*remove)(ElementHandle*);
    int kind;
    bool bare = false;
};

#define FUNCTIONS(F, C)                                                                                                \
    ZAX##F##_getNumChilds, ZAX##F##_getChild, ZAX##F##_getNum##C, ZAX##F##_get##C, ZAX##F##_create##C,                 \
        ZAX##F##_delete##C
#define CHILD(F, C) #F, #C, FUNCTIONS(F, C)
#define PROPERTY(F, P) #F, #F "." #P, FUNCTIONS(F, F##P)

constexpr bool kBare = true;

const ChildCase kChildren[] = {
    {PROPERTY(DocumentStructure, Outline), 2},
    {CHILD(DocumentStructure, Story), 5},
    {CHILD(CP_Outline, DocumentOutline), 3},
    {CHILD(DocumentOutline, OutlineEntry), 4},
    {CHILD(Story, StoryFragmentReference), 6},
    {CHILD(StoryFragments, StoryFragment), 8},
    {CHILD(StoryFragment, StoryBreak), 9},
    {CHILD(StoryFragment, SectionStructure), 10},
    {CHILD(StoryFragment, ParagraphStructure), 11},
    {CHILD(StoryFragment, ListStructure), 16},
    {CHILD(StoryFragment, TableStructure), 12},
    {CHILD(StoryFragment, FigureStructure), 18},
    {CHILD(Section, ParagraphStructure), 11},
    {CHILD(Section, ListStructure), 16},
    {CHILD(Section, TableStructure), 12},
    {CHILD(Section, FigureStructure), 18},
    {CHILD(Paragraph, NamedElement), 19},
    {CHILD(Table, TableRowGroupStructure), 13},
    {CHILD(TableRowGroup, TableRowStructure), 14},
    {CHILD(TableRow, TableCellStructure), 15},
    {CHILD(TableCell, ParagraphStructure), 11},
    {CHILD(TableCell, ListStructure), 16},
    {CHILD(TableCell, TableStructure), 12},
    {CHILD(TableCell, FigureStructure), 18},
    {CHILD(List, ListItemStructure), 17},
    {CHILD(ListItem, ParagraphStructure), 11},
    {CHILD(ListItem, ListStructure), 16},
    {CHILD(ListItem, TableStructure), 12},
    {CHILD(ListItem, FigureStructure), 18},
    {CHILD(Figure, NamedElement), 19},
    {PROPERTY(ImageBrush, Transform), 44},
    {PROPERTY(VisualBrush, Transform), 44},
    {PROPERTY(VisualBrush, Visual), 45},
    {PROPERTY(LinearGradientBrush, Transform), 44},
    {PROPERTY(LinearGradientBrush, GradientStops), 46},
    {PROPERTY(RadialGradientBrush, Transform), 44},
    {PROPERTY(RadialGradientBrush, GradientStops), 46},
    {PROPERTY(PathGeometry, Transform), 44},
    {CHILD(PathGeometry, PathFigure), 30},
    {PROPERTY(Glyphs, RenderTransform), 44},
    {PROPERTY(Glyphs, Clip), 47},
    {PROPERTY(Glyphs, OpacityMask), 48},
    {PROPERTY(Glyphs, Fill), 48},
    {PROPERTY(Path, RenderTransform), 44},
    {PROPERTY(Path, Clip), 47},
    {PROPERTY(Path, OpacityMask), 48},
    {PROPERTY(Path, Fill), 48},
    {PROPERTY(Path, Stroke), 48},
    {PROPERTY(Path, Data), 47},
    {CHILD(PathFigure, PolyLineSegment), 33},
    {CHILD(PathFigure, PolyBezierSegment), 34},
    {CHILD(PathFigure, ArcSegment), 31},
    {CHILD(PathFigure, PolyQuadraticBezierSegment), 32},
    {PROPERTY(Canvas, Resources), 49},
    {PROPERTY(Canvas, RenderTransform), 44},
    {PROPERTY(Canvas, Clip), 47},
    {PROPERTY(Canvas, OpacityMask), 48},
    {CHILD(Canvas, Path), 29},
    {CHILD(Canvas, Glyphs), 28},
    {CHILD(Canvas, Canvas), 35},
    {CHILD(ResourceDictionary, ImageBrush), 22},
    {CHILD(ResourceDictionary, LinearGradientBrush), 24},
    {CHILD(ResourceDictionary, RadialGradientBrush), 25},
    {CHILD(ResourceDictionary, SolidColorBrush), 21},
    {CHILD(ResourceDictionary, VisualBrush), 23},
    {CHILD(ResourceDictionary, MatrixTransform), 20},
    {CHILD(ResourceDictionary, PathGeometry), 27},
    {CHILD(ResourceDictionary, Path), 29},
    {CHILD(ResourceDictionary, Glyphs), 28},
    {CHILD(ResourceDictionary, Canvas), 35},
    {PROPERTY(FixedPage, Resources), 49},
    {CHILD(FixedPage, Path), 29},
    {CHILD(FixedPage, Glyphs), 28},
    {CHILD(FixedPage, Canvas), 35},
    {CHILD(FixedDocument, PageContent), 39},
    {PROPERTY(PageContent, LinkTargets), 43},
    {CHILD(FixedDocumentSequence, DocumentReference), 41},
    {CHILD(CP_LinkTargets, LinkTarget), 42},
    {CHILD(CP_Transform, MatrixTransform), 20},
    {CHILD(CP_Visual, Path), 29, kBare},
    {CHILD(CP_Visual, Glyphs), 28, kBare},
    {CHILD(CP_Visual, Canvas), 35, kBare},
    {CHILD(CP_GradientStops, GradientStop), 26},
    {CHILD(CP_Geometry, PathGeometry), 27},
    {CHILD(CP_Brush, ImageBrush), 22},
    {CHILD(CP_Brush, LinearGradientBrush), 24},
    {CHILD(CP_Brush, RadialGradientBrush), 25},
    {CHILD(CP_Brush, SolidColorBrush), 21},
    {CHILD(CP_Brush, VisualBrush), 23},
    {CHILD(CP_Resources, ResourceDictionary), 36, kBare},
};

/// The attributes of a new element; any other has none.
const std::map<std::string, std::string> kRequired = {
    {"ArcSegment", R"( SweepDirection="" IsLargeArc="" RotationAngle="" Size="" Point="")"},
    {"DocumentReference", R"( Source="")"},
    {"Glyphs", R"( OriginY="" OriginX="" FontUri="" FontRenderingEmSize="")"},
    {"GradientStop", R"( Offset="" Color="")"},
    {"ImageBrush", R"( ImageSource="" ViewportUnits="" ViewboxUnits="" Viewport="" Viewbox="")"},
    {"LinearGradientBrush", R"( EndPoint="" StartPoint="" MappingMode="")"},
    {"LinkTarget", R"( Name="")"},
    {"MatrixTransform", R"( Matrix="")"},
    {"NamedElement", R"( NameReference="")"},
    {"OutlineEntry", R"( Description="" OutlineTarget="")"},
    {"PageContent", R"( Source="")"},
    {"PathFigure", R"( StartPoint="")"},
    {"PolyBezierSegment", R"( Points="")"},
    {"PolyLineSegment", R"( Points="")"},
    {"PolyQuadraticBezierSegment", R"( Points="")"},
    {"RadialGradientBrush", R"( RadiusY="" RadiusX="" GradientOrigin="" Center="" MappingMode="")"},
    {"SolidColorBrush", R"( Color="")"},
    {"Story", R"( StoryName="")"},
    {"StoryFragment", R"( FragmentType="")"},
    {"StoryFragmentReference", R"( Page="")"},
    {"VisualBrush", R"( ViewportUnits="" ViewboxUnits="" Viewport="" Viewbox="")"},
};

auto fieldsOf(const ElementHandle& handle)
{
    return std::tuple(handle.owner, handle.kind, handle.position, handle.error);
}

TEST(ChildExports, CreateCountGetAndDelete)
{
    for (const ChildCase& child : kChildren) {
        SCOPED_TRACE(child.family + " " + child.name);
        const std::string old = "<x:" + child.name + "><" + child.name + "/></x:" + child.name + ">";
        const std::string source = "<E><Stranger/>text<!-- note -->" + old + "</E>";
        Markup markup(source);
        ElementHandle parent = markup.handle();

        ElementHandle made = child.create(&parent, 1);
        const std::string attributes = !child.bare && kRequired.contains(child.name) ? kRequired.at(child.name) : "";
        EXPECT_EQ(markup.text(), "<E><Stranger/>text<!-- note --><" + child.name + attributes + "/>" + old + "</E>");
        EXPECT_EQ(made.kind, child.bare ? 0 : child.kind);
        EXPECT_EQ(child.countAll(&parent), 3);
        EXPECT_EQ(child.count(&parent), 2);

        made.kind = child.kind;
        EXPECT_EQ(fieldsOf(child.get(&parent, 0)), fieldsOf(made));
        EXPECT_EQ(fieldsOf(child.getAny(&parent, 1)), fieldsOf(made));
        EXPECT_EQ(fieldsOf(child.get(&parent, 1)), fieldsOf(child.getAny(&parent, 2)));

        EXPECT_EQ(child.remove(&parent), 1);
        EXPECT_EQ(markup.text(), source);
        EXPECT_EQ(child.remove(&parent), 1);
        EXPECT_EQ(child.remove(&parent), 0);
        EXPECT_EQ(child.countAll(&parent), 1);
        EXPECT_EQ(parent.error, ERR_NONE);
    }
}

TEST(ChildExports, GetChildRefusesWhatOnlyOtherFamiliesAccept)
{
    for (const ChildCase& family : kChildren) {
        for (const ChildCase& other : kChildren) {
            const bool accepted = std::ranges::any_of(kChildren, [&](const ChildCase& each) {
                return each.family == family.family && each.name == other.name;
            });
            Markup markup("<E><" + other.name + "/></E>");
            ElementHandle parent = markup.handle();
            EXPECT_EQ(family.getAny(&parent, 0).error, accepted ? ERR_NONE : ERR_OBJECT_PARSE_ERROR)
                << family.family << " " << other.name;
        }
    }
}

TEST(ChildExports, APositionCountsAllChildrenAndAppendsWhereThereIsNone)
{
    const std::pair<int, const char*> cases[] = {
        {0, "<E><Path/><A/><B/></E>"},  {1, "<E><A/><Path/><B/></E>"},  {2, "<E><A/><B/><Path/></E>"},
        {99, "<E><A/><B/><Path/></E>"}, {-1, "<E><A/><B/><Path/></E>"},
    };
    for (const auto& [position, expected] : cases) {
        Markup markup("<E><A/><B/></E>");
        ElementHandle parent = markup.handle();
        ZAXCanvas_createPath(&parent, position);
        EXPECT_EQ(markup.text(), expected) << position;
    }
}

TEST(ChildExports, GettingByNameResumesOnlyWhereTheLastCallStillHolds)
{
    Markup markup("<E><Path Name='a'/><Glyphs Name='g'/><Path Name='b'/><Canvas><Path Name='c'/></Canvas>"
                  "<Canvas><Path Name='d'/></Canvas></E>");
    ElementHandle parent = markup.handle();
    const auto nameOf = [](ElementHandle element) {
        Lent name{"(none)"};
        ZAXPath_getName(&element, &name.record);
        return name.text;
    };
    EXPECT_EQ(nameOf(ZAXCanvas_getPath(&parent, 1)), "b");
    EXPECT_EQ(nameOf(ZAXCanvas_getPath(&parent, 0)), "a") << "backwards";
    EXPECT_EQ(nameOf(ZAXCanvas_getPath(&parent, 1)), "b");
    ZAXCanvas_createPath(&parent, 0);
    EXPECT_EQ(nameOf(ZAXCanvas_getPath(&parent, 1)), "a") << "after an insertion";
    ZAXCanvas_deletePath(&parent);
    EXPECT_EQ(nameOf(ZAXCanvas_getPath(&parent, 1)), "b") << "after a removal";
    EXPECT_EQ(nameOf(ZAXCanvas_getGlyphs(&parent, 0)), "g") << "another name";

    ElementHandle first = ZAXCanvas_getCanvas(&parent, 0), second = ZAXCanvas_getCanvas(&parent, 1);
    EXPECT_EQ(nameOf(ZAXCanvas_getPath(&first, 0)), "c");
    EXPECT_EQ(nameOf(ZAXCanvas_getPath(&second, 0)), "d") << "another parent";
}

TEST(ChildExports, AFailureGoesIntoBothHandles)
{
    const struct {
        ElementHandle (*get)(ElementHandle*, int);
        int index;
        int32_t error;
    } cases[] = {
        {ZAXCanvas_getChild, 2, ERR_OBJECT_NOT_FOUND},   {ZAXCanvas_getChild, -1, ERR_OBJECT_NOT_FOUND},
        {ZAXCanvas_getChild, 1, ERR_OBJECT_PARSE_ERROR}, {ZAXCanvas_getPath, 1, ERR_OBJECT_NOT_FOUND},
        {ZAXCanvas_getPath, -1, ERR_OBJECT_NOT_FOUND},
    };
    for (const auto& [get, index, error] : cases) {
        Markup markup("<Canvas><Path/><path/></Canvas>");
        ElementHandle parent = markup.handle();
        EXPECT_EQ(fieldsOf(get(&parent, index)), fieldsOf({nullptr, 0, 0, error})) << index;
        EXPECT_EQ(parent.error, error);
    }
}

} // namespace
} // namespace ZolvyTest
