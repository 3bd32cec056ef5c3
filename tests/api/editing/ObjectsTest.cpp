/*
 * These tests ask a page about its objects: whether a path is a rectangle, whether anything of an
 * object is visible, which objects share its paragraph and where a link leads. Two more flatten
 * transparency, one comparing markup and one timing a large page, and the last lists a package's
 * images. Most build a small page or package in memory and look up elements by Name. Positions
 * serve as ids throughout, and the timing test relies on an id staying the same while elements
 * before it are removed.
 */
#include "EditedPage.h"

#include "markup/Elements.h"

#include <ctime>

using namespace ZolvyTest;
using testing::ElementsAre;
using testing::HasSubstr;

TEST(Objects, RecognisesRectangles)
{
    // Four corners with level and upright sides are needed, closed by Z, by a return to the first
    // point, or by both. Four corners left open fail, as does a fifth point such as 0,1 that is
    // not the start. A second figure disqualifies the path even when it only moves, and the H and
    // V commands are not recognised although they would draw the same shape.
    const std::pair<std::string, bool> cases[] = {
        {"M 0,0 L 10,0 L 10,10 L 0,10 Z", true},
        {"F1 M 0,0 L 10,0 10,10 0,10 z ", true},
        {"M 0,0 L 0,10 L 10,10 L 10,0 L 0,0", true},
        {"M 0,0 L 0,10 10,10 10,0 0,0 Z", true},
        {"M 0,0 L 10,0 L 10,10 L 0,10", false},
        {"M 0,0 L 10,1 L 10,10 L 0,10 Z", false},
        {"M 0,0 L 10,0 L 10,10 L 0,11 Z", false},
        {"M 0,0 L 10,0 10,10 0,10 0,1 Z", false},
        {"M 0,0 L 10,0 10,10 0,10 Z M 5,5", false},
        {"M 0,0 H 10 V 10 H 0 Z", false},
        {"{StaticResource R}", false},
        {"", false},
    };
    for (const auto& [data, expected] : cases) {
        EditedPage page("<Path Name='it' Data='" + data + "'/>");
        EXPECT_EQ(ZOPage_isRectangularObject(&page, page.id()), expected) << data;
        // Data that is a reference or empty is a plain no, not an error.
        EXPECT_EQ(page.handle.error, ERR_NONE);
    }
}

TEST(Objects, RecognisesWhatLeavesNothingVisible)
{
    const std::string clear = "<SolidColorBrush Color='sc#0,1,1,1'/>";
    const std::string unfilled = "<Path Name='it' Fill='#00FF0000' ";
    // A colour counts as clear only at alpha 0, so #01000000 is visible. A missing Stroke draws
    // nothing, yet a Path with no Fill at all is not reported as transparent. References and image
    // brushes count as visible because they are not plain colours. A canvas is transparent when
    // what it holds is, down through nested canvases, and its Clip element does not count as
    // content.
    const std::pair<std::string, bool> cases[] = {
        {unfilled + "/>", true},
        {unfilled + "Stroke='#00000000'/>", true},
        {unfilled + "Stroke='#000000' StrokeThickness='0'/>", true},
        {unfilled + "Stroke='#000000'/>", false},
        {unfilled + "Stroke='{StaticResource B}'/>", false},
        {unfilled + "><Path.Stroke><ImageBrush/></Path.Stroke></Path>", false},
        {"<Path Name='it'><Path.Fill>" + clear + "</Path.Fill><Path.Stroke>" + clear + "</Path.Stroke></Path>", true},
        {"<Path Name='it' Fill='#01000000'/>", false},
        {"<Path Name='it'/>", false},
        {"<Glyphs Name='it'><Glyphs.Fill>" + clear + "</Glyphs.Fill></Glyphs>", true},
        {"<Glyphs Name='it' Fill='{StaticResource B}'/>", false},
        {"<Canvas Name='it'><Canvas.Clip/><Canvas><Glyphs Fill='#00000000'/></Canvas></Canvas>", true},
        {"<Canvas Name='it'><Canvas/><Canvas><Glyphs Fill='#000000'/></Canvas></Canvas>", false},
    };
    for (const auto& [content, expected] : cases) {
        EditedPage page(content);
        EXPECT_EQ(ZOPage_isTransparentObject(&page, page.id()), expected) << content;
    }
}

TEST(Objects, FlatteningRewritesTheMarkup)
{
    const std::string mask = "<SolidColorBrush Color='#80000000'/>";
    // Colours are blended with white by their own alpha: #80FF0000 has alpha 128, so green and
    // blue become 255 - 128 = 127, or 7f. Opacity and OpacityMask are removed without entering the
    // sum. The sc# colour blends to 0.5 on the sRGB scale, which is 0.214041 in linear light. An
    // invisible path is deleted unless it has a key, a name or a link; those keep their colour
    // unchanged.
    const std::pair<std::string, std::string> cases[] = {
        {"<Path Fill='#80FF0000' Opacity='0.5' Stroke='{StaticResource B}'/>",
         "<Path Fill='#ff7f7f' Stroke='{StaticResource B}'/>"},
        {"<Path Fill='#00000000'/><Path Fill='#00000000' Stroke='#FF000000'/><Path Fill='#00000000'/>",
         "<Path Fill='#ffffff' Stroke='#000000'/>"},
        {"<Canvas Opacity='0.5'><Canvas.OpacityMask>" + mask + "</Canvas.OpacityMask><Path><Path.OpacityMask>" + mask +
             "</Path.OpacityMask></Path></Canvas>",
         "<Canvas><Path></Path></Canvas>"},
        {"<Glyphs Opacity='0'><Glyphs.Fill><SolidColorBrush Opacity='0.5' "
         "Color='sc#0.5,0,1,1'/></Glyphs.Fill></Glyphs>",
         "<Glyphs><Glyphs.Fill><SolidColorBrush Color='sc#0.214041,1,1'/></Glyphs.Fill></Glyphs>"},
        {"<FixedPage.Resources><ResourceDictionary><LinearGradientBrush><LinearGradientBrush.GradientStops>"
         "<GradientStop Color='#00000000'/></LinearGradientBrush.GradientStops></LinearGradientBrush>"
         "</ResourceDictionary></FixedPage.Resources>",
         "<GradientStop Color='#ffffff'/>"},
        {"<FixedPage.Resources><ResourceDictionary><Path x:Key='V' Fill='#00FF0000'/></ResourceDictionary>"
         "</FixedPage.Resources>",
         "<Path x:Key='V' Fill='#00FF0000'/>"},
        {"<Path Name='target' Fill='#00FF0000'/><Path FixedPage.NavigateUri='#target' Fill='#00FF0000'/>",
         "<Path Name='target' Fill='#00FF0000'/><Path FixedPage.NavigateUri='#target' Fill='#00FF0000'/>"},
    };
    // Blanks are dropped on both sides, so spaces left where an attribute was removed make no
    // difference.
    const auto withoutBlanks = [](std::string text) {
        std::erase(text, ' ');
        return text;
    };
    for (const auto& [content, flattened] : cases) {
        EditedPage page(content);
        ZOPage_flattenTransparency(&page);
        EXPECT_THAT(withoutBlanks(page.markup()), HasSubstr(withoutBlanks(flattened)));
        // The substring above would still match if the invisible neighbours of the stroked path
        // had survived; this line catches them. Paths that are meant to stay use #00FF0000, which
        // it does not match.
        EXPECT_THAT(page.markup(), testing::Not(HasSubstr("#00000000")));
    }
}

// Removal that walked or shifted the siblings each time would grow with the square of their
// number, here 100,000 removals among 200,001 children.
TEST(Objects, FlatteningAPageOfInvisiblePathsTakesLinearTime)
{
    std::string content;
    for (int i = 0; i < 100'000; ++i)
        content += "<Path Fill='#00000000'/><Canvas/>";
    EditedPage page(PackageBuilder().page(content + "<Path Name='it'/>"));
    const int survivor = page.id();

    // std::clock measures processor time, so waiting for other processes does not count towards
    // the five seconds.
    const std::clock_t start = std::clock();
    ZOPage_flattenTransparency(&page);
    EXPECT_LT(std::clock() - start, 5 * CLOCKS_PER_SEC);
    // The 100,000 canvases and the named path remain. The path keeps its id even though 100,000
    // elements before it are gone.
    EXPECT_EQ(page.part().getFixedPage().getNumChilds(), 100'001);
    EXPECT_EQ(page.id(), survivor);
}

TEST(Objects, AParagraphIsFoundThroughTheStoryFragments)
{
    const std::string content = "<Path Name='a'/><Canvas Name='b'><Path Name='c'/></Canvas><Path Name='d'/>";
    EditedPage page(
        PackageBuilder()
            .page(content)
            .part({"1.frag", "<StoryFragments><StoryFragment FragmentType='Content'>"
                             "<ParagraphStructure><NamedElement NameReference='a'/><NamedElement NameReference='b'/>"
                             "</ParagraphStructure><ParagraphStructure><NamedElement NameReference='c'/>"
                             "<NamedElement NameReference='gone'/><NamedElement NameReference='a'/>"
                             "</ParagraphStructure></StoryFragment></StoryFragments>"})
            .relate("Documents/1/Pages/1.fpage", {"/1.frag", "storyfragments"}));
    const auto paragraphOf = [](EditedPage& holder, const char* name) {
        OwnedSelection selection = ZOPage_getObjectsInParagraph(&holder, holder.id(name));
        return idsOf(&selection);
    };
    // Both structures name a, and the later one wins, so its companion is c and not b. The name
    // gone matches no element and is skipped. The result follows the order of the page: a comes
    // first although the fragment lists c before it.
    EXPECT_THAT(paragraphOf(page, "a"), ElementsAre(page.id("a"), page.id("c")));
    EXPECT_THAT(paragraphOf(page, "b"), ElementsAre(page.id("a"), page.id("b")));
    // An object that no structure names, or whose page has no story fragments, is a paragraph by
    // itself.
    EXPECT_THAT(paragraphOf(page, "d"), ElementsAre(page.id("d")));

    EditedPage unstructured(PackageBuilder().page(content));
    EXPECT_THAT(paragraphOf(unstructured, "a"), ElementsAre(unstructured.id("a")));
}

TEST(Objects, ALinkLeadsToTheLastElementOfItsName)
{
    OwnedPackage package(PackageBuilder()
                             .page("")
                             .page("<Path Name='a'/><Canvas Name='a'/><Path Name='B'/>")
                             .linkTargets({"a", "b"})
                             .zip());
    ZOHandle document = package.document(), page = package.page(1);
    unsigned short pageId = 0;
    int position = 0;
    // The second page holds two elements named a, the Path and then the Canvas; the kind checked
    // below shows that the later one is the target.
    ASSERT_TRUE(ZODocument_resolveLink(&document, "#a", &pageId, &position));
    EXPECT_EQ(pageId, page.partId);
    ElementHandle target{};
    ZOPage_getObject(&page, position, &target);
    EXPECT_EQ(target.kind, ZAX_KIND_CANVAS);

    // The target b is listed, but the page only has B, and names are compared with case. The
    // position from the successful call above must be reset to 0.
    EXPECT_FALSE(ZODocument_resolveLink(&document, "#b", &pageId, &position));
    EXPECT_EQ(position, 0);
    EXPECT_FALSE(ZODocument_resolveLink(&document, "#unlisted", &pageId, &position));
    EXPECT_FALSE(ZODocument_resolveLink(&document, "#a", nullptr, &position));
    // Unresolved names and a null output are answered with false and leave no error on the handle.
    EXPECT_EQ(document.error, ERR_NONE);
}

TEST(Objects, AnImageIsListedOnceForEachDocument)
{
    // The bytes are no image, so listing must work without decoding them.
    const std::vector<Entry> image = {{"a.png", "never decoded"}};
    OwnedPackage package(PackageBuilder().page("", image).page("", image).nextDocument().page("", image).zip());
    ZOHandle page = package.page();
    const auto id = ZOPage_getImage(&page, "a.png").partId;
    OwnedVector images(page);
    EXPECT_EQ(ZOPackage_getImages(&package, *images), 1);
    // Two pages of the first document share the image and give one entry; the second document adds
    // another with the same id. The result 1 above is therefore not the number of entries.
    EXPECT_THAT(images.ids(), ElementsAre(id, id));
}
