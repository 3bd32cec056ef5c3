/*
 * Draws pages with faulty, endless or extreme markup and checks the error code that the page's
 * handle holds afterwards. The string helpers build the markup: resources() wraps keyed entries,
 * visualBrush() makes one of them, and useOf() fills a square with the entry of a key.
 * errorOfDrawing() packs such content into a small page, renders it once and returns the code. The
 * last test changes valid pages instead and expects no error at all.
 */
#include "support/Host.h"
#include "support/SmallPages.h"

#include <cstring>

namespace ZolvyTest {
namespace {

using std::string;

const string kSquare = "Data='M0,0 H100 V100 H0 Z' ";

string repeated(const string& text, int count)
{
    string result;
    while (count-- > 0)
        result += text;
    return result;
}

string resources(const string& entries)
{
    return "<FixedPage.Resources><ResourceDictionary>" + entries + "</ResourceDictionary></FixedPage.Resources>";
}

string filledWith(const string& brush)
{
    return "<Path " + kSquare + "><Path.Fill>" + brush + "</Path.Fill></Path>";
}

string useOf(int key)
{
    return "<Path " + kSquare + "Fill='{StaticResource " + std::to_string(key) + "}'/>";
}

string visualBrush(int key, const string& content)
{
    // Viewbox and viewport are the same square, so the content of a brush is shown at its own
    // size, however many brushes lie between it and the page.
    return "<VisualBrush x:Key='" + std::to_string(key) + "' Viewbox='0,0,100,100' Viewport='0,0,100,100'>" +
           "<VisualBrush.Visual><Canvas>" + content + "</Canvas></VisualBrush.Visual></VisualBrush>";
}

/// Each brush shows the one before it `uses` times, from within that many canvases.
string chainOfBrushes(int length, int uses, const string& first, int canvases = 0)
{
    // Brush 0 holds the given content and brush n uses brush n - 1, so the content is shown `uses`
    // to the power of `length` times. With length 3 and 10 uses that makes 1000.
    string entries = visualBrush(0, first);
    for (int key = 1; key <= length; ++key)
        entries += visualBrush(key, repeated("<Canvas>", canvases) + repeated(useOf(key - 1), uses) +
                                        repeated("</Canvas>", canvases));
    return resources(entries) + useOf(length);
}

int32_t errorOfDrawing(const string& content)
{
    OwnedPackage package(SmallPage{"", content}.zip());
    ZOHandle page = package.page();
    renderPage(page, 100, 100);
    return page.error;
}

TEST(FaultyPages, GiveTheirErrorCode)
{
    // Left open on purpose: the cases add the name of the part and the closing tags.
    const string source = "<FixedPage.Resources><ResourceDictionary Source='";
    const string view = "Viewbox='0,0,9,9' Viewport='0,0,9,9' ";
    // Several cases come in pairs that mark a border. A gradient may lack all its points, but not
    // just its end point; an unknown element among the resources does no harm until a path refers
    // to it.
    const std::pair<string, int32_t> cases[] = {
        {"<Rectangle/>", ERR_OBJECT_PARSE_ERROR},
        {"<Path><Glyphs.Fill/></Path>", ERR_OBJECT_PARSE_ERROR},
        {filledWith("<Path/>"), ERR_OBJECT_PARSE_ERROR},
        {filledWith("<SolidColorBrush/>"), ERR_OBJECT_ATTRIBUTE_NOT_FOUND},
        {filledWith("<LinearGradientBrush StartPoint='0,0'/>"), ERR_OBJECT_ATTRIBUTE_NOT_FOUND},
        {filledWith("<LinearGradientBrush/>") + filledWith("<RadialGradientBrush/>"), ERR_NONE},
        {filledWith("<VisualBrush Viewbox='0,0,9,9'/>"), ERR_OBJECT_ATTRIBUTE_NOT_FOUND},
        {filledWith("<ImageBrush " + view + "/>"), ERR_NAV_ATTRIBUTE_NOT_FOUND},
        {filledWith("<ImageBrush " + view + "ImageSource='/sans.ttf'/>"), ERR_OBJECT_PARSE_ERROR},
        {filledWith("<ImageBrush " + view + "ImageSource='{Bitmap /half.png}'/>"), ERR_OBJECT_PARSE_ERROR},
        {"<Path><Path.Data><PathGeometry><PathFigure><ArcSegment Point='1,1' "
         "Size='1,1'/></PathFigure></PathGeometry></Path.Data></Path>",
         ERR_OBJECT_ATTRIBUTE_NOT_FOUND},
        {"<Path Stroke='#000000' StrokeLineJoin='Sharp'/>", ERR_OBJECT_PARSE_ERROR_ENUM},
        {"<Glyphs FontUri='/sans.ttf' OriginX='0' OriginY='0' UnicodeString='a'/>", ERR_OBJECT_ATTRIBUTE_NOT_FOUND},
        {"<FixedPage.Resources/>", ERR_NONE},
        {"<Canvas><Canvas.Resources/></Canvas>", ERR_OBJECT_NOT_FOUND},
        {source + "/none.dict'/></FixedPage.Resources>", ERR_OBJECT_RESOURCE_DICTIONARY_NOT_FOUND},
        {source + "1.fpage'/></FixedPage.Resources>", ERR_ACCESS_SYNTAX_ERROR},
        {resources("<Pattern x:Key='0'/>"), ERR_NONE},
        {resources("<Pattern x:Key='0'/>") + useOf(0), ERR_OBJECT_PARSE_ERROR},
    };
    for (const auto& [content, error] : cases)
        EXPECT_EQ(errorOfDrawing(content), error) << content;
}

// Under the sanitizers, anything that a failed page leaves allocated is reported when the tests end.
TEST(FaultyPages, ReleaseWhatTheyHeldWhenTheyFail)
{
    const string fault = "<Rectangle/>";
    // The path is painted before the fault is met, so drawing stops while the half transparent
    // canvas is open and has content. The cases put this canvas into further canvases, under a
    // mask made by a brush, and inside a brush.
    const string faded = "<Canvas Opacity='0.5'><Path Fill='#FF0000' " + kSquare + "/>" + fault + "</Canvas>";
    const string cases[] = {
        "<Canvas Opacity='0.5'><Canvas OpacityMask='#80000000'>" + faded + "</Canvas></Canvas>",
        resources(visualBrush(0, "<Path Fill='#80000000' " + kSquare + "/>")) +
            "<Canvas OpacityMask='{StaticResource 0}'>" + faded + "</Canvas>",
        resources(visualBrush(0, faded)) + "<Canvas Opacity='0.5'>" + useOf(0) + "</Canvas>",
    };
    for (const string& content : cases) {
        OwnedPackage package(SmallPage{"", content}.zip());
        ZOHandle page = package.page();
        for (const bool antialias : {false, true}) {
            renderPage(page, 100, 100, antialias);
            EXPECT_NE(page.error, ERR_NONE) << content;
            // Cleared so that the smooth pass has to report the failure anew, not just keep the
            // code of the sharp one.
            page.error = ERR_NONE;
        }
    }
}

TEST(FaultyPages, EndlessOnesAreMalformed)
{
    // The first four refer to themselves. The others end, but only after too much work: 10 to the
    // power of 20 paths for the fan, 60 * 240 = 14400 nested canvases, and about 2e9 units of line
    // with a dash every 2 units.
    const std::pair<const char*, string> cases[] = {
        {"a brush that shows itself", resources(visualBrush(0, useOf(0))) + useOf(0)},
        {"two that show each other", resources(visualBrush(0, useOf(1)) + visualBrush(1, useOf(0))) + useOf(1)},
        {"a path filled with itself", resources("<Path x:Key='0' Fill='{StaticResource 0}'/>") + useOf(0)},
        {"a geometry moved by itself",
         resources("<PathGeometry x:Key='0' Transform='{StaticResource 0}'/>") + "<Path Data='{StaticResource 0}'/>"},
        {"brushes that fan out", chainOfBrushes(20, 10, "<Path Tag='" + string(10'000, 'x') + "'/>")},
        {"a long chain of brushes", chainOfBrushes(5000, 1, "")},
        {"canvases without end", chainOfBrushes(60, 1, "", 240)},
        {"edges that all cross, under a clip",
         "<Path Fill='#000000' Clip='M0,0 H99 V99 Z' Data='M0,0 L" + repeated("9,1 9,2 1,1 1,0 ", 9000) + "'/>"},
        {"a billion dashes",
         "<Path Stroke='#000000' StrokeDashArray='1 1' Data='M0,50" + repeated(" H-1e5 H1e5", 5000) + "'/>"},
    };
    for (const auto& [name, content] : cases)
        EXPECT_EQ(errorOfDrawing(content), ERR_ACCESS_MALFORMED_XPS) << name;
    // The counterpart: a modest fan of 10 * 10 * 10 = 1000 paths has to pass, so a limit on the
    // work must not be set too low.
    EXPECT_EQ(errorOfDrawing(chainOfBrushes(3, 10, "<Path/>")), ERR_NONE);
}

// Every number of every small page is made extreme in turn. What is drawn after it must still appear, sharp or smooth.
TEST(FaultyPages, NoNumberBlanksThePage)
{
    const char* const extremes[] = {"0", "1e-300", "1e-7", "-3e4", "1e7", "1e19", "1e300", "-1e999"};
    const string after = "<Path Fill='#123456' " + kSquare + "/>";
    // Counts on across the pages, so each number gets one of the eight extremes and neighbours get
    // different ones: the first becomes 0, the second 1e-300, the ninth 0 again.
    size_t turn = 0;
    for (const SmallPage& small : smallPages()) {
        OwnedPackage package(small.zip());
        const string& content = small.content;
        for (size_t at = 1; at < content.size(); ++at) {
            // Accepts only the first digit of a number, which follows a quote, comma, space or
            // path command. Digits after another digit, a point, a minus or the "#" of a colour
            // are passed over.
            if (!std::isdigit(content[at]) || !std::strchr("', HVML", content[at - 1]))
                continue;
            string changed = content;
            changed.replace(at, content.find_first_not_of("0123456789.", at) - at,
                            extremes[turn++ % std::size(extremes)]);
            const string markup = pageMarkup(changed + after);

            // The package stays the same for all changes; only the content behind this handle is
            // replaced, which saves building a package for each number.
            ZOHandle page = package.page();
            ZOXMLPartBased_replaceContentStream(&page, markup.data(), static_cast<int>(markup.size()));
            for (const bool antialias : {true, false})
                EXPECT_EQ(renderPage(page, 40, 40, antialias).at(20, 20), 0x123456u) << changed << ' ' << antialias;
            EXPECT_EQ(page.error, ERR_NONE) << changed;
        }
    }
}

} // namespace
} // namespace ZolvyTest
