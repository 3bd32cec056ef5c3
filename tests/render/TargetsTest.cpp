/*
 * Renders generated pages to pixels, raw words, SVG, TIFF and print surfaces, and checks colours,
 * boxes, files and error codes. OnePage turns a piece of markup into a package and a handle; the
 * calls draw through that handle and leave their error in it, where a test can read it after one
 * call or several. Expected pixels are worked out from the geometry of the markup. For sharp
 * output, blackAndWhite() turns both a picture and a list of expected blocks into text, so that
 * whole pictures are compared as strings.
 */
#include "common/Numbers.h"
#include "drawing/CairoRef.h"
#include "support/Expect.h"
#include "support/Files.h"
#include "support/Fonts.h"
#include "support/Host.h"
#include "support/Images.h"
#include "support/PackageBuilder.h"
#include "support/Pictures.h"

#include <cairo-ps.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <functional>

namespace ZolvyTest {
namespace {

using testing::HasSubstr;

constexpr uint32_t kWhite = 0xFFFFFF;
// The pixel value of the fill '#102030', with red in the highest of its three bytes.
constexpr uint32_t kInk = 0x102030;
const std::string kInkedPage = "<Path Fill='#102030' Data='M0,0 H100 V100 H0 Z'/>";
// The second fill is no valid colour, so the page fails only after the ink of the first path has
// been drawn.
const std::string kBrokenPage = kInkedPage + "<Path Fill='red' Data='M0,0 H9 V9 Z'/>";

struct OnePage {
    explicit OnePage(const std::string& content, double width = 100, double height = 100)
        : package(PackageBuilder().rawPage(pageMarkup(content, width, height), {{"a.ttf", trueTypeFont()}}).zip())
    {
    }

    /// The box of the page's n-th child.
    ZOBoundingBox boxOf(int child)
    {
        ElementHandle root = ZOPage_getFixedPage(&page);
        // The child is looked up in the markup, and its position leads to the box. The tests draw
        // the page first, since the box can depend on how that was done: a wireframe gives a
        // larger one than a fill.
        return ZOPage_getBoundingBox(&page, ZAXFixedPage_getChild(&root, child).position);
    }

    // Has to stand before the handle: members are initialised in the order of their declaration,
    // and the handle is taken from the package.
    OwnedPackage package;
    ZOHandle page = package.page();
};

/// The first and last column of a row that are not white.
std::pair<int, int> inkedColumns(const Picture& picture, int y)
{
    // A row that is white throughout gives -1, -1. White between two inked columns does not show
    // in the result.
    std::pair range{-1, -1};
    for (int x = 0; x < picture.width; ++x) {
        if (picture.at(x, y) != kWhite)
            range = {range.first < 0 ? x : range.first, x};
    }
    return range;
}

// Takes the sides in the order of the library's calls for regions: top, left, bottom, right. The
// side that is furthest off decides.
MATCHER_P4(IsBox, top, left, bottom, right, "")
{
    *result_listener << arg.top << ' ' << arg.left << ' ' << arg.bottom << ' ' << arg.right;
    return std::max({std::abs(arg.top - top), std::abs(arg.left - left), std::abs(arg.bottom - bottom),
                     std::abs(arg.right - right)}) < 0.05;
}

TEST(Pixels, ThePageIsFittedAndCentred)
{
    OnePage letter("<Path Fill='#102030' Data='M0,0 H816 V1056 H0 Z'/>", 816, 1056);
    // The height limits the scale to 100 / 1056, so the page is 77.27 pixels wide and (200 -
    // 77.27) / 2 = 61.36 remain on each side. The middles of columns 61 and 138, at 61.5 and
    // 138.5, lie within it.
    const Picture plain = renderPage(letter.page, 200, 100, false);
    EXPECT_EQ(inkedColumns(plain, 99), std::pair(61, 138)); // from 61.36 to 138.64
    EXPECT_EQ(plain.at(61, 0), kInk);

    // Half of an edge pixel is inked, and its average rounds down.
    const Picture smooth = renderPage(letter.page, 200, 100, true);
    EXPECT_EQ(inkedColumns(smooth, 0), std::pair(61, 138));
    // For red that is (0x10 + 0xFF) / 2 = 135.5, which becomes 0x87; green and blue go the same
    // way to 0x8F and 0x97.
    EXPECT_EQ(smooth.at(61, 50), 0x878F97u);
    EXPECT_EQ(smooth.at(62, 50), kInk);
}

TEST(Pixels, EveryWidthIsFilledAndNothingBeyondIt)
{
    OnePage wide("<Path Fill='#102030' Data='M-999,-999 H999 V999 H-999 Z'/>");
    for (int width = 1; width <= 13; ++width) {
        for (const int antialias : {0, 1}) {
            // One row more than the call is told of, which has to keep its zeros. The two rows
            // above are inked over their full width, even at 13 pixels, where the fitted page
            // takes up only 2: the path reaches beyond the page and is not cut off there.
            Picture picture(width, 3);
            ZOPage_renderToImage(&wide.page, picture.rgb.data(), width, 2, antialias, 0);
            for (int i = 0; i < 3 * width; ++i)
                EXPECT_EQ(picture.at(i % width, i / width), i < 2 * width ? kInk : 0) << width << ' ' << antialias;
        }
    }
}

// Only what is drawn on is made white and averaged, so shapes that share rows in any order must all show.
TEST(Pixels, ShapesSideBySideKeepTheirInkAndTheWhiteBetweenThem)
{
    struct Rectangle {
        int left, top, right, bottom;
    };
    const Rectangle rectangles[] = {
        {60, 10, 70, 20},                   // then one to its left in some of its rows
        {10, 15, 20, 25},  {85, 5, 95, 12}, // to the right of both
        {40, 12, 50, 14},                   // between them
        {0, 90, 100, 100}, {99, 0, 100, 1},
    };
    std::string content;
    for (const auto& [left, top, right, bottom] : rectangles)
        content += "<Path Fill='#102030' Data='M" + std::to_string(left) + ',' + std::to_string(top) + " H" +
                   std::to_string(right) + " V" + std::to_string(bottom) + " H" + std::to_string(left) + " Z'/>";
    // Over ink and white alike, translucent paint shows what lay beneath.
    content += "<Path Fill='#80FF0000' Data='M15,18 H65 V19 H15 Z'/>";
    OnePage page(content);

    const Picture plain = renderPage(page.page, 100, 100, false);
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            // The translucent strip is left out here and probed at two places below.
            if (y == 18 && x >= 15 && x < 65)
                continue;
            const bool inked = std::ranges::any_of(rectangles, [&](const Rectangle& r) {
                return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
            });
            EXPECT_EQ(plain.at(x, y), inked ? kInk : kWhite) << x << ' ' << y;
        }
    }
    // Paint of alpha 0x80 leaves 127/255 of what lies beneath. White keeps 0x7F of its green and
    // blue, while red stays full.
    EXPECT_EQ(plain.at(30, 18), 0xFF7F7Fu);
    // Here the strip crosses the rectangle at 10,15. Of the ink, 127/255 remain, which is 8, 16
    // and 24, and the paint adds 128 to the red: 0x88, 0x10, 0x18.
    EXPECT_EQ(plain.at(17, 18), 0x881018u);
    // Every block of the smoothed picture lies within one pixel of the plain one.
    EXPECT_EQ(renderPage(page.page, 100, 100, true), plain);
}

// Opaque paint over an upright rectangle hides whatever the canvas held, which need not be made white first; the page
// drawn before leaves it dark. The edges, which the paint covers in part, must still show white beneath.
TEST(Pixels, OpaqueRectanglesBlendTheirEdgesWithWhiteWhateverWasDrawnBefore)
{
    const auto path = [](const std::string& data, const std::string& more = "") {
        return "<Path " + more + " Data='" + data + "'/>";
    };
    const std::string image = "<Path.Fill><ImageBrush ImageSource='/a.png' Viewbox='0,0,4,4' ViewboxUnits='Absolute' "
                              "Viewport='10.3,20.6,60.2,40.9' ViewportUnits='Absolute'/></Path.Fill>";
    const auto imagePath = [&](const std::string& data) { return "<Path Data='" + data + "'>" + image + "</Path>"; };
    const auto gradientPath = [&](const std::string& data, const std::string& from = "#FF0000") {
        return "<Path Data='" + data +
               "'><Path.Fill><LinearGradientBrush StartPoint='0,20' EndPoint='0,60' MappingMode='Absolute' "
               "SpreadMethod='Reflect'><LinearGradientBrush.GradientStops><GradientStop Color='" +
               from +
               "' Offset='0'/><GradientStop Color='#0000FF' Offset='1'/></LinearGradientBrush.GradientStops>"
               "</LinearGradientBrush></Path.Fill></Path>";
    };
    // The same paint, as a rectangle and as an outline that passes through a corner more: the painter cannot take
    // the second for a rectangle, and so whitens all of it first.
    const std::string rectangle = "M10.3,20.6 H70.5 V61.5 H10.3 Z", outline = "M10.3,20.6 H40 H70.5 V61.5 H10.3 Z";
    const std::string underneath = path("M0,30 H100 V35 H0 Z", "Fill='#8000FF00'");
    const std::string clip = "Clip='M12.7,25.2 H50.1 V55.9 H12.7 Z'";
    const struct {
        const char* name;
        std::string rectangle, outline;
        // The middle of row 40 lies (40.5 - 20) / 40 = 0.5125 along the gradient, so 255 * 0.4875
        // = 124 = 0x7C of red is left. For the image, the point lies in the upper left quadrant,
        // as the viewport has its middle at 40.4, 41.05.
        uint32_t inside; ///< at 20, 40
    } cases[] = {
        {"a colour", path(rectangle, "Fill='#102030'"), path(outline, "Fill='#102030'"), kInk},
        {"over translucent paint", underneath + path(rectangle, "Fill='#102030'"),
         underneath + path(outline, "Fill='#102030'"), kInk},
        {"within a clip", path(rectangle, "Fill='#102030' " + clip), path(outline, "Fill='#102030' " + clip), kInk},
        {"an opaque image", imagePath(rectangle), imagePath(outline), 0xFF0000},
        {"an opaque gradient", gradientPath(rectangle), gradientPath(outline), 0x7C0082},
        {"a translucent gradient", gradientPath(rectangle, "#80FF0000"), gradientPath(outline, "#80FF0000"), 0x9C3EA1},
    };
    const auto packageOf = [](const std::string& content) {
        return OwnedPackage(PackageBuilder()
                                .rawPage(pageMarkup(content), {{"a.png", pngFile(quadrantImage(4, 4), PngLayout::Rgb)}})
                                .zip());
    };
    OnePage dark("<Path Fill='#000000' Data='M0,0 H100 V100 H0 Z'/>");
    for (const auto& [name, covering, whitened, inside] : cases) {
        OwnedPackage coveringPackage = packageOf(covering), whitenedPackage = packageOf(whitened);
        ZOHandle coveringPage = coveringPackage.page(), whitenedPage = whitenedPackage.page();
        for (const int antialias : {0, 1}) {
            for (const auto& [width, height] : {std::pair{100, 100}, std::pair{333, 517}}) {
                // Drawn anew before each covering page, which has to follow it directly. The
                // outlined page comes last and serves as the reference.
                renderPage(dark.page, width, height, antialias);
                const Picture shown = renderPage(coveringPage, width, height, antialias);
                EXPECT_EQ(shown, renderPage(whitenedPage, width, height, antialias))
                    << name << ", " << width << 'x' << height << (antialias ? " smooth" : " plain");
            }
            Picture region(61, 43), whitenedRegion(61, 43);
            renderPage(dark.page, 61, 43, antialias);
            // The region runs from 7.7 to 66.6 across and from 18.1 to 58.3 down. It holds the
            // left and upper edges of the rectangle, at 10.3 and 20.6, and cuts off the right and
            // lower ones, at 70.5 and 61.5.
            ZOPage_renderToImagePartial(&coveringPage, region.rgb.data(), 61, 43, 18.1, 7.7, 58.3, 66.6, antialias, 0);
            ZOPage_renderToImagePartial(&whitenedPage, whitenedRegion.rgb.data(), 61, 43, 18.1, 7.7, 58.3, 66.6,
                                        antialias, 0);
            EXPECT_EQ(region, whitenedRegion) << name << (antialias ? ", a smooth region" : ", a plain region");
        }
        // Equal pictures could still be wrong in the same way, so one pixel is also compared with
        // a known colour.
        EXPECT_EQ(renderPage(coveringPage, 100, 100).at(20, 40), inside) << name;
    }
}

TEST(Pixels, ARegionIsClippedAtWholePixels)
{
    OnePage inked(kInkedPage);
    Picture picture(31, 10);
    ZOPage_renderToImagePartial(&inked.page, picture.rgb.data(), 31, 10, 40, 40, 50, 50, 0, 0);
    // Both ends move to the next whole pixel, 11 and 21, which leaves ten full columns. Without
    // the clip the ink of the page would go on to both sides.
    EXPECT_EQ(inkedColumns(picture, 5), std::pair(11, 20)); // from 10.5 to 20.5
    // The box is that of the whole path, not of the part that the region shows.
    EXPECT_THAT(inked.boxOf(0), IsBox(0, 0, 100, 100));

    Picture tall(10, 300);
    ZOPage_renderToImagePartial(&inked.page, tall.rgb.data(), 10, 300, 40, 40, 50, 50, 1, 0);
    // At a scale of 1 the region takes 10 of the 300 rows, from (300 - 10) / 2 = 145 on. Its
    // border is sharp even though the drawing is smooth.
    for (int y = 0; y < tall.height; ++y)
        EXPECT_EQ(tall.at(5, y), y >= 145 && y < 155 ? kInk : kWhite) << y;
}

TEST(Pixels, DirectDrawingKeepsWhatThePageLeaves)
{
    OnePage half("<Path Fill='#80FF0000' Data='M0,0 H50 V100 H0 Z'/>");
    // Two rows of two premultiplied 0xAARRGGBB pixels, the left column under the red. Over
    // nothing, the red is stored as 0x80800000; over opaque blue, 0x80 of red joins the 0x7F of
    // blue that remains. The sevens lie under the empty half and must not change.
    std::vector<uint32_t> words{0, 7, 0xFF0000FF, 7};
    ZOPage_renderToImageDirect(&half.page, words.data(), 2, 2);
    EXPECT_THAT(words, testing::ElementsAre(0x80800000, 7, 0xFF80007F, 7));

    words = {7, 0, 7};
    // The square region fits the single row as one pixel, centred among three, so the words on
    // both sides stay as they are.
    ZOPage_renderToImageDirectPartial(&half.page, words.data(), 3, 1, 10, 10, 20, 20);
    EXPECT_THAT(words, testing::ElementsAre(7, 0x80800000, 7));
}

// A line of 0.3 pixels falls between the centres of whole pixels in most places.
TEST(Pixels, SmoothThinLinesAndRulesKeepTheirInk)
{
    constexpr int kBands = 25; // of 4 pixels, each with one line or rule
    constexpr double kWidth = 0.3;
    std::string content;
    for (int band = 0; band < kBands; ++band) {
        // Each band moves its line or rule 0.09 pixels further down, to try many places between
        // the pixel centres. The last rule ends at 1.5 + 24 * 0.09 + 0.3 = 3.96 and so stays
        // within its own four rows.
        const std::string top = std::to_string(4 * band + 1.5 + 0.09 * band);
        const std::string bottom = std::to_string(4 * band + 1.5 + 0.09 * band + kWidth);
        content += band < kBands / 2 ? "<Path Stroke='#000000' StrokeThickness='0.3' Data='M0," + top + " H100'/>"
                                     : "<Path Fill='#000000' Data='M0," + top + " H100 V" + bottom + " H0 Z'/>";
    }
    OnePage lines(content);
    const Picture picture = renderPage(lines.page, 100, 100, true);
    for (int band = 0; band < kBands; ++band) {
        // Black on white gives only greys, so the red byte alone measures the ink. However the
        // rows share it, the sum should be near 0.3 * 255 = 76.5.
        int ink = 0;
        for (int y = 4 * band; y < 4 * band + 4; ++y)
            ink += 255 - static_cast<int>(picture.at(50, y) >> 16);
        EXPECT_NEAR(ink, kWidth * 255, 25) << "band " << band;
    }

    // The same across its own width, at 30 degrees from the rows.
    OnePage turned("<Path Fill='#000000' Data='M10,50 H90 V50.3 H10 Z' "
                   "RenderTransform='0.8660254,0.5,-0.5,0.8660254,31.69873,-18.30127'/>");
    const Picture smooth = renderPage(turned.page, 100, 100, true);
    // The matrix turns the rule about 50,50, so it reaches from column 15.4 to 84.6, and the loop
    // keeps clear of both ends. A column cuts the rule at a slant, over 0.3 / cos 30° = 0.346
    // pixels, which makes about 88 of ink.
    for (int x = 20; x < 80; ++x) {
        int ink = 0;
        for (int y = 0; y < 100; ++y)
            ink += 255 - static_cast<int>(smooth.at(x, y) >> 16);
        EXPECT_NEAR(ink, kWidth / 0.8660254 * 255, 25) << x;
    }
}

/// Each pixel of the picture as '#' for black, '.' for white and '?' for anything else, a row to a line.
std::string blackAndWhite(const Picture& picture)
{
    std::string text;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x)
            text += picture.at(x, y) == 0 ? '#' : picture.at(x, y) == kWhite ? '.' : '?';
        // With the line break, a row of 100 pixels takes 101 characters, so pixel x, y stands at y
        // * 101 + x. Tests that look into the text count on this.
        text += '\n';
    }
    return text;
}

/// Rows and columns of pixels, inclusive.
struct Block {
    int top;
    int left;
    int bottom;
    int right;
};

/// The same for black blocks on white.
std::string blackAndWhite(const std::vector<Block>& blocks, int width = 100, int height = 100)
{
    std::string text;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Both ends of a block belong to it, so {10, 0, 10, 99} is one full row.
            const auto holds = [&](const Block& block) {
                return block.top <= y && y <= block.bottom && block.left <= x && x <= block.right;
            };
            text += std::ranges::any_of(blocks, holds) ? '#' : '.';
        }
        text += '\n';
    }
    return text;
}

TEST(SharpPixels, LinesAndRulesThinnerThanAPixelAreOnePixelWide)
{
    // A thin shape inks the pixel that holds its middle: the rule from 30.6 to 30.9 has it at
    // 30.75, in row 30. In the case of the squeezed pen, the level part would be a quarter of a
    // pixel high and is widened to row 60, while the upright part is 4 pixels wide anyway and
    // takes columns 78 to 81. A path without any area, filled only, leaves nothing.
    const std::tuple<const char*, std::string, std::vector<Block>> cases[] = {
        {"a rule of one pixel", "<Path Fill='#000000' Data='M0,10.3 H100 V11.3 H0 Z'/>", {{10, 0, 10, 99}}},
        {"a line of one pixel", "<Path Stroke='#000000' Data='M0,20.8 H100'/>", {{20, 0, 20, 99}}},
        {"a rule of 0.3 pixels", "<Path Fill='#000000' Data='M0,30.6 H100 V30.9 H0 Z'/>", {{30, 0, 30, 99}}},
        {"a line of 0.3 pixels",
         "<Path Stroke='#000000' StrokeThickness='0.3' Data='M0,40.05 H100'/>",
         {{40, 0, 40, 99}}},
        {"a standing rule of 0.3 pixels", "<Path Fill='#000000' Data='M50.6,0 V100 H50.9 V0 Z'/>", {{0, 50, 99, 50}}},
        {"a rule of 0.3 pixels that a visual brush paints",
         "<Path Data='M0,30.6 H100 V30.9 H0 Z'><Path.Fill><VisualBrush Viewbox='0,0,1,1' Viewport='0,0,100,100' "
         "ViewboxUnits='Absolute' ViewportUnits='Absolute'><VisualBrush.Visual><Path Fill='#000000' "
         "Data='M0,0 H1 V1 H0 Z'/></VisualBrush.Visual></VisualBrush></Path.Fill></Path>",
         {{30, 0, 30, 99}}},
        {"a rule drawn as a line of no width", "<Path Fill='#000000' Data='M0,5 H100 Z'/>", {}},
        {"the pen widens only where the device squeezes it",
         "<Path Stroke='#000000' Data='M0,242 H20 V400' RenderTransform='4,0,0,0.25,0,0'/>",
         {{60, 0, 60, 81}, {60, 78, 99, 81}}},
        {"a rule squeezed by its transform",
         "<Path Fill='#000000' Data='M10,0 H90 V1 H10 Z' RenderTransform='1,0,0,0.2,0,70.05'/>",
         {{70, 10, 70, 89}}},
    };
    for (const auto& [what, content, blocks] : cases) {
        OnePage page(content);
        // Comparing all pixels also finds greys, which become '?' and match neither side of the
        // expectation.
        EXPECT_EQ(blackAndWhite(renderPage(page.page, 100, 100, false)), blackAndWhite(blocks)) << what;
    }
}

TEST(SharpPixels, ThinLinesKeepTheirCourseAndTheirDashes)
{
    // Dashes of ten times the width, 3 pixels, and as long gaps.
    OnePage dashed("<Path Stroke='#000000' StrokeThickness='0.3' StrokeDashArray='10 10' Data='M0,50.5 H100'/>");
    std::string row = blackAndWhite(renderPage(dashed.page, 100, 100, false)).substr(50 * 101, 100);
    for (int x = 0; x < 100; ++x)
        EXPECT_EQ(row[x], x % 6 < 3 ? '#' : '.') << x;

    // At 30 degrees from the rows, every column that a line or rule passes holds one or two black pixels, one above
    // the other.
    const std::string turn = "RenderTransform='0.8660254,0.5,-0.5,0.8660254,31.69873,-18.30127'";
    for (const std::string& content : {"<Path Stroke='#000000' StrokeThickness='0.3' Data='M10,50 H90' " + turn + "/>",
                                       "<Path Fill='#000000' Data='M10,50 H90 V50.3 H10 Z' " + turn + "/>"}) {
        OnePage turned(content);
        const std::string picture = blackAndWhite(renderPage(turned.page, 100, 100, false));
        EXPECT_EQ(picture.find('?'), std::string::npos) << content;
        for (int x = 20; x < 80; ++x) {
            std::string column;
            // Gathers one column from the rows of text, so that the first and last black pixel can
            // be found by a search.
            for (int y = 0; y < 100; ++y)
                column += picture[y * 101 + x];
            const size_t first = column.find('#');
            const size_t last = column.rfind('#');
            EXPECT_TRUE(first != std::string::npos && last - first < 2) << content << ' ' << x << ' ' << column;
        }
    }
}

std::string number(double value)
{
    // Seventeen digits are enough for a double to be read back unchanged.
    return ZCommon::formatGeneral(value, 17);
}

TEST(SharpPixels, HairlinesOfAnyThinnessAreOnePixelWideUnderAnyScale)
{
    // Each line runs from 10,50.3 to 90,50.3 on the device, whatever its transform scales.
    const std::string hairline = blackAndWhite({{50, 10, 50, 89}});
    for (const double thickness : {1e-300, 1e-160, 1e-30, 1e-6, 0.3, 1.0}) {
        for (const int xExponent : {-300, -160, -30, -6, 0, 6, 30, 160, 300}) {
            for (const int yExponent : {-300, -160, -30, -6, 0, 6, 30, 160, 300}) {
                const double sx = std::pow(10.0, xExponent);
                const double sy = std::pow(10.0, yExponent);
                // The points are divided by the scale that the transform brings back: at 1e6
                // across, the line starts at 1e-5 and still meets the device at 10.
                const std::string content = "<Path Stroke='#000000' StrokeThickness='" + number(thickness) +
                                            "' Data='M" + number(10 / sx) + ',' + number(50.3 / sy) + " L" +
                                            number(90 / sx) + ',' + number(50.3 / sy) + "' RenderTransform='" +
                                            number(sx) + ",0,0," + number(sy) + ",0,0'/>";
                OnePage page(content);
                const std::string picture = blackAndWhite(renderPage(page.page, 100, 100, false));
                // Holds for every combination, also for those that are not drawn and whose picture
                // is not looked at.
                EXPECT_EQ(page.page.error, ERR_NONE) << content;
                // Transforms that squeeze one axis a million times more than the other are not drawn.
                const bool isDrawn =
                    std::abs(xExponent) <= 30 && std::abs(yExponent) <= 30 && std::abs(xExponent - yExponent) <= 6;
                // The line is level, so the vertical scale alone sets its height on the device. Up
                // to one pixel it must be the hairline exactly. Beyond that, as with thickness 1
                // at a scale of 1e6, it may cover the page, and only one pixel on its course is
                // checked.
                if (isDrawn && thickness * sy <= 1) {
                    EXPECT_EQ(picture, hairline) << content;
                } else if (isDrawn) {
                    EXPECT_EQ(picture[50 * 101 + 50], '#') << content;
                }
            }
        }
    }
}

TEST(SharpPixels, SpecksAndDotsCoverThePixelThatHoldsTheirMiddle)
{
    // At places spread over the pixel, some near its corners and edges.
    std::vector<std::pair<double, double>> middles;
    // A grid of ten by ten places, 9 pixels apart, so that neighbours cannot touch. As 37 and 61
    // share no factor with 100, each hundredth of a pixel occurs once in either direction, and the
    // added 0.005 keeps the middles off the pixel borders: they run from 0.005 to 0.995.
    for (int i = 0; i < 100; ++i)
        middles.emplace_back(5.005 + (i % 10) * 9 + (i * 37 % 100) / 100.0,
                             5.005 + (i / 10) * 9 + (i * 61 % 100) / 100.0);

    const auto speck = [](double x, double y) {
        return "<Path Fill='#000000' Data='M" + number(x - 0.15) + ',' + number(y - 0.15) + " h0.3 v0.3 h-0.3 Z'/>";
    };
    const auto turnedSpeck = [](double x, double y) {
        return "<Path Fill='#000000' Data='M" + number(x) + ',' + number(y - 0.2) + " l0.2,0.2 -0.2,0.2 -0.2,-0.2 Z'/>";
    };
    const auto dot = [](double x, double y) {
        return "<Path Stroke='#000000' StrokeThickness='0.3' Data='M" + number(x) + ',' + number(y) + " L" + number(x) +
               ',' + number(y) + "'/>";
    };
    // The gap is 100 * 0.3 = 30 units, longer than the line of 5, so just one dash falls on it, at
    // its start. Having no length, it shows through its round caps alone.
    const auto dashedDot = [](double x, double y) {
        return "<Path Stroke='#000000' StrokeThickness='0.3' StrokeDashArray='0 100' StrokeDashCap='Round' Data='M" +
               number(x) + ',' + number(y) + " h5'/>";
    };
    const std::pair<const char*, std::function<std::string(double, double)>> cases[] = {
        {"squares of 0.3 pixels", speck},
        {"turned squares of 0.28 pixels", turnedSpeck},
        {"paths of a single point", dot},
        {"dashes of no length with round caps", dashedDot},
    };
    for (const auto& [what, shape] : cases) {
        std::string content;
        for (const auto& [x, y] : middles)
            content += shape(x, y);
        OnePage page(content);
        const Picture picture = renderPage(page.page, 100, 100, false);
        EXPECT_EQ(page.page.error, ERR_NONE) << what;
        for (const auto& [x, y] : middles)
            EXPECT_EQ(picture.at(static_cast<int>(x), static_cast<int>(y)), 0u) << what << " at " << x << ',' << y;
    }
}

TEST(SharpPixels, ExtremeDashesAreDrawn)
{
    const std::pair<const char*, std::string> cases[] = {
        {"round dots around a square far beyond the page",
         "<Path Data='M -1e30,-1e30 L 1e30,-1e30 1e30,1e30 -1e30,1e30 Z' Stroke='#000000' StrokeThickness='0.5' "
         "StrokeDashArray='0 3' StrokeDashCap='Round'/>"},
        {"dashes of a rule that reaches far beyond the page, skewed",
         "<Path Data='M -1e30,100 L 1e30,100 1e30,100.1 -1e30,100.1 Z' Fill='#0000FF' Stroke='#000000' "
         "StrokeThickness='0.3' StrokeDashArray='2 1' RenderTransform='1,0,0.7,1,-40,0'/>"},
    };
    for (const auto& [what, content] : cases) {
        OnePage page(content, 200, 200);
        // Only the error code is checked, not the picture. The first outline is 8e30 units long
        // with a dot every 3 * 0.5 = 1.5 units, so the dots cannot all be made one by one.
        renderPage(page.page, 100, 100, false);
        EXPECT_EQ(page.page.error, ERR_NONE) << what;
    }
}

TEST(SharpPixels, WithoutAntialiasingOnlyTextIsSmooth)
{
    const std::tuple<const char*, std::string, bool> cases[] = {
        {"a fill", "<Path Fill='#000000' Data='M10,10 L90,30 L40,90 Z M50,50 A30,20 30 1 1 50,51 Z'/>", false},
        {"a stroke", "<Path Stroke='#000000' StrokeThickness='3.3' Data='M10,10 C90,10 10,90 90,90'/>", false},
        {"a bold-simulated run",
         "<Glyphs FontUri='/a.ttf' FontRenderingEmSize='40' OriginX='5' OriginY='60' UnicodeString='Sw' "
         "StyleSimulations='BoldSimulation' Fill='#000000'/>",
         false},
        {"a run of text",
         "<Glyphs FontUri='/a.ttf' FontRenderingEmSize='40' OriginX='5' OriginY='60' UnicodeString='Sw' "
         "Fill='#000000'/>",
         true},
        {"a run too large to be drawn as text",
         "<Glyphs FontUri='/a.ttf' FontRenderingEmSize='300' OriginX='-20' OriginY='90' UnicodeString='S' "
         "Fill='#000000'/>",
         true},
    };
    for (const auto& [what, content, isSmooth] : cases) {
        OnePage page(content);
        // The paints are black on white, so a '?' is a grey pixel and thus a sign of smoothing. A
        // run in simulated bold has to come out sharp like a path, although it is text.
        const std::string picture = blackAndWhite(renderPage(page.page, 100, 100, false));
        EXPECT_NE(picture.find('#'), std::string::npos) << what;
        EXPECT_EQ(picture.find('?') != std::string::npos, isSmooth) << what;
    }
}

TEST(Pixels, APageThatFuzzingFoundIsDrawn)
{
    // A hairline of 1e-160 under a transform that stretches one axis a million times, in a tiled brush of a mask.
    const std::string dictionary =
        "<ResourceDictionary xmlns='http://schemas.microsoft.com/xps/2005/06' "
        "xmlns:x='http://schemas.microsoft.com/xps/2005/06/resourcedictionary-key'>"
        "<MatrixTransform x:Key='m' Matrix='1e6,0,0,1,5,5'/><PathGeometry x:Key='g' Figures='M0,0 H80 V80 H0 Z'/>"
        "<VisualBrush x:Key='v' Viewbox='0,0,10,10' Viewport='0,0,20,20' TileMode='Tile'><VisualBrush.Visual><Canvas>"
        "<Path Data='M0,0 H9 V9 Z' Fill='#C0008000'/></Canvas></VisualBrush.Visual></VisualBrush>"
        "<Path x:Key='p' Data='M0,0 H40 V40 Z' Fill='{StaticResource v}'/></ResourceDictionary>";
    const std::string content =
        "<FixedPage.Resources><ResourceDictionary Source='/r.dict'/></FixedPage.Resources>"
        "<Canvas OpacityMask='{StaticResource v}' RenderTransform='{StaticResource m}'><Canvas.Resources>"
        "<ResourceDictionary><VisualBrush x:Key='w' Visual='{StaticResource p}' Viewbox='1e-30,0,50,50' "
        "Viewport='0,0,30,30' TileMode='FlipX'/></ResourceDictionary></Canvas.Resources>"
        "<Path Data='{StaticResource g}' Fill='{StaticResource w}' Stroke='{StaticResource v}' "
        "StrokeThickness='1e-160'/></Canvas>";
    // The page names the dictionary as a part of its own, where m, g, v and p are found. The
    // canvas defines w itself, which shows p, which in turn is filled with v. That makes v the
    // mask, the stroke and, two steps down, the fill.
    OwnedPackage package(PackageBuilder().page(content, {{"r.dict", dictionary}}).zip());
    ZOHandle page = package.page();
    for (const bool antialias : {false, true}) {
        renderPage(page, 100, 100, antialias);
        EXPECT_EQ(page.error, ERR_NONE) << antialias;
    }
}

/// Of the processor, which other programs do not take as they take the clock.
double secondsToRender(ZOHandle& page, int width, int height)
{
    // Starts above any real time. The fastest of three runs counts, because disturbances only ever
    // add to a run.
    double fastest = 1e9;
    for (int run = 0; run < 3; ++run) {
        timespec start{};
        timespec end{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &start);
        renderPage(page, width, height);
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &end);
        fastest =
            std::min(fastest, static_cast<double>(end.tv_sec - start.tv_sec) + (end.tv_nsec - start.tv_nsec) / 1e9);
    }
    return fastest;
}

// Each referrer of a keyed element fades in a group of its own, which must not span the page.
TEST(Pixels, ReferrersOfAKeyedElementCostLittleMoreThanPlainPaths)
{
    const std::string keyed = "<FixedPage.Resources><ResourceDictionary><Path x:Key='P' Data='M 0,0 L 2,0 2,2 0,2 Z' "
                              "Fill='#FF0000'/></ResourceDictionary></FixedPage.Resources>";
    // The first number is the count of paths along each side, so there are 100 * 100 = 10000 and
    // 70 * 70 = 4900 of them. The last is the size of the picture in pixels.
    const std::tuple<const char*, int, std::string, int> cases[] = {
        {"under a mask", 100, "OpacityMask='#80000000'", 1000},
        {"stroked, at half opacity", 70, "Stroke='#000000' Opacity='0.5'", 800},
    };
    for (const auto& [what, side, fading, pixels] : cases) {
        std::string referrers;
        std::string plain;
        for (int i = 0; i < side * side; ++i) {
            // Each path is a square of 2 units in a cell of 4, so that none overlaps another and
            // the pages are 4 * side units wide.
            const std::string place = "Data='M " + std::to_string(i % side * 4) + ',' + std::to_string(i / side * 4) +
                                      " h2 v2 h-2 Z' " + fading;
            referrers += "<Path Fill='{StaticResource P}' " + place + "/>";
            plain += "<Path Fill='#FF0000' " + place + "/>";
        }
        OnePage referring(keyed + referrers, side * 4, side * 4);
        OnePage filled(plain, side * 4, side * 4);
        const double seconds = secondsToRender(referring.page, pixels, pixels);
        const double plainSeconds = secondsToRender(filled.page, pixels, pixels);
        EXPECT_EQ(referring.page.error | filled.page.error, ERR_NONE) << what;
        // The limit is relative, so it holds on slow and fast machines alike. The added 0.02
        // seconds leave room where the plain page takes next to no time.
        EXPECT_LT(seconds, 4 * plainSeconds + 0.02) << what;
    }
}

TEST(Pixels, EmptySizesAreNoErrorButImpossibleOnesAre)
{
    // A page without height has nothing to show. It comes out white and without an error.
    OnePage flat(kInkedPage, 100, 0);
    EXPECT_EQ(renderPage(flat.page, 4, 4).at(1, 1), kWhite);
    OnePage inked(kInkedPage);
    Picture picture(4, 4);
    ZOPage_renderToImagePartial(&inked.page, picture.rgb.data(), 4, 4, 5, 5, 5, 9, 1, 0);
    EXPECT_EQ(picture.at(1, 1), kWhite);
    // Null is accepted here and in the next call, since a width of 0 or a negative height leaves
    // no pixel to write.
    ZOPage_renderToImage(&inked.page, nullptr, 0, 4, 0, 0);
    ZOPage_renderToImageDirect(&inked.page, nullptr, 4, -4);
    EXPECT_EQ(flat.page.error | inked.page.error, ERR_NONE);

    // Some 4.6e18 pixels are asked for while the picture holds 16, so the call has to give up
    // before it writes anything.
    ZOPage_renderToImage(&inked.page, picture.rgb.data(), 0x7FFFFFFF, 0x7FFFFFFF, 1, 0);
    EXPECT_EQ(inked.page.error, ERR_OUT_OF_MEMORY);
    // The page is empty, but the picture of 4 by 4 pixels would still have to be made white, so
    // null is an error here.
    ZOPage_renderToImage(&flat.page, nullptr, 4, 4, 0, 0);
    EXPECT_EQ(flat.page.error, ERR_GENERIC_ERROR);
}

TEST(Pixels, AFailingPageDeliversWhatWasDrawn)
{
    OnePage broken(kBrokenPage);
    // The pixel comes from the path before the fault: the picture is handed over although the page
    // ends in an error.
    EXPECT_EQ(renderPage(broken.page, 10, 10).at(5, 5), kInk);
    EXPECT_EQ(broken.page.error, ERR_OBJECT_PARSE_ERROR);
}

TEST(Boxes, AreInPageUnitsWhateverTheOutput)
{
    OnePage objects(R"(
        <Path Fill='#000000' Stroke='#000000' StrokeThickness='8' Data='M5,5 H10 V20 Z' RenderTransform='2,0,0,2,1,0'/>
        <Path Stroke='#000000' StrokeThickness='4' Data='M10,10 H20' RenderTransform='2,0,0,3,0,0'/>
        <Path Fill='#000000' Data='M0,100 C0,0 100,0 100,100' Clip='M0,0 H1 V1 Z' Opacity='0'/>
        <Path Data='M0,0 H9 V9 Z'/>
        <Glyphs FontUri='/a.ttf' FontRenderingEmSize='10' OriginX='0' OriginY='0' Indices='43,200' Fill='#000000'/>
        <Glyphs FontUri='/a.ttf' FontRenderingEmSize='10' OriginX='0' OriginY='0' Indices='43,200' Fill='#000000'
                RenderTransform='0,1,-1,0,500,30'/>)");
    // An odd size, far from that of the page, so that boxes in pixels would not match the numbers
    // below.
    renderPage(objects.page, 37, 211);
    // The fill spans 5 to 10 across and 5 to 20 down; doubled and moved right by 1, that is 11 to
    // 21 and 10 to 40. The stroke of 8 adds nothing.
    EXPECT_THAT(objects.boxOf(0), IsBox(10, 11, 40, 21)) << "a fill wins over its stroke";
    // With a stroke alone, its width counts: 10 - 2 and 10 + 2, times 3, give 24 and 36. The flat
    // ends add nothing across.
    EXPECT_THAT(objects.boxOf(1), IsBox(24, 20, 36, 40));
    // Halfway along, the curve is at its highest point: 100 / 8 + 100 / 8 = 25. Its control points
    // at 0 would give a larger box, and neither the clip nor the opacity of 0 makes it smaller.
    EXPECT_THAT(objects.boxOf(2), IsBox(25, 0, 100, 100)) << "tight around curves, also when nothing shows";
    EXPECT_THAT(objects.boxOf(3), IsBox(0, 0, 0, 0));
    const ZOBoundingBox run = objects.boxOf(4);
    // The advance of 200 is in hundredths of the font size, 10 * 200 / 100 = 20. The box runs to
    // the advance, not to the edge of the glyph.
    EXPECT_NEAR(run.right, 20, 1e-9);
    // The matrix sends x, y to 500 - y, x + 30, so the old left side becomes the top and the old
    // bottom the left side.
    EXPECT_THAT(objects.boxOf(5), IsBox(30 + run.left, 500 - run.bottom, 30 + run.right, 500 - run.top));

    const ScratchFolder folder;
    ZOPage_exportToSVG(&objects.page, folder.path("page.svg").c_str());
    EXPECT_THAT(objects.boxOf(0), IsBox(10, 11, 40, 21));
}

TEST(Wireframe, DrawsOutlinesAndShowsCanvasClips)
{
    OnePage wired(R"(
        <Path Fill='#FF0000' Opacity='0.1' Clip='M0,0 H1 V1 Z' Data='M10.5,10.5 H40.5 V40.5 H10.5 Z'/>
        <Canvas Clip='M50.5,50.5 H60.5 V60.5 H50.5 Z'><Path Stroke='#00FF00' StrokeThickness='9' Data='M0,80.5 H99'/></Canvas>)");
    Picture picture(100, 100);
    ZOPage_renderToImage(&wired.page, picture.rgb.data(), 100, 100, 0, 1);
    // Pixel 10,25 is on the outline and black, in spite of the opacity and of a clip that lies
    // elsewhere; 11,25 beside it shows no fill. The clip of the canvas appears in a colour of its
    // own at 50,55 but cuts nothing: the line is black at 30,80, outside of it, and one pixel wide
    // despite its thickness of 9.
    EXPECT_THAT((std::array{picture.at(10, 25), picture.at(11, 25), picture.at(50, 55), picture.at(30, 80),
                            picture.at(30, 81)}),
                testing::ElementsAre(0, kWhite, 0xFF80FF, 0, kWhite));
    // Half a pixel of pen on each side of the outline from 10.5 to 40.5. The box of the canvas is
    // made the same way from its clip.
    EXPECT_THAT(wired.boxOf(0), IsBox(10, 10, 41, 41));
    EXPECT_THAT(wired.boxOf(1), IsBox(50, 50, 61, 61));
}

TEST(Wireframe, OutlinesAreOnePixelWideUnderASkew)
{
    // At half size the corners come to -3,10 and 77,10 above, and to 53,90 and 133,90 below.
    // Columns 60 to 75 therefore meet only the upper and the lower side, each one pixel high.
    OnePage skewed("<Path Data='M 20,20 L 180,20 180,180 20,180 Z' Fill='#0000FF' RenderTransform='1,0,0.7,1,-40,0'/>",
                   200, 200);
    Picture picture(100, 100);
    ZOPage_renderToImage(&skewed.page, picture.rgb.data(), 100, 100, 0, 1);
    ASSERT_EQ(skewed.page.error, ERR_NONE);
    // The upper and lower sides run along rows, the others across them at a slope of 0.7, the right one out of view
    // after a while.
    for (int x = 60; x < 76; ++x) {
        int inked = 0;
        for (int y = 0; y < 100; ++y)
            inked += picture.at(x, y) != kWhite;
        EXPECT_EQ(inked, 2) << "column " << x;
    }
    for (int y = 15; y < 85; ++y) {
        int inked = 0;
        for (int x = 0; x < 100; ++x)
            inked += picture.at(x, y) != kWhite;
        // The right side leaves the picture near row 43, so two sides are sure to be crossed only
        // above row 40. Each may take two pixels of a row, as it moves 0.7 columns from one row to
        // the next.
        EXPECT_LE(inked, y < 40 ? 4 : 2) << "row " << y;
        EXPECT_GE(inked, y < 40 ? 2 : 1) << "row " << y;
    }
}

TEST(Files, HaveThePagesSize)
{
    const ScratchFolder folder;
    OnePage letter(kInkedPage, 816, 1056);
    ZOPage_exportToSVG(&letter.page, folder.path("page.svg").c_str());
    // Page units are 1/96 inch and points 1/72, so 816 and 1056 become 612 and 792.
    EXPECT_THAT(folder.read("page.svg"), HasSubstr(R"(width="612pt" height="792pt")"));

    ZOPage_renderToTiff(&letter.page, folder.path("page.tif").c_str(), 17, 22, 300, 1);
    const std::string info = runCommand("tiffinfo -d " + folder.path("page.tif")).output;
    // The ink is 100 units wide, which at 17 / 816 pixels a unit makes 2.08 pixels. The first row
    // of bytes therefore starts with two inked pixels and goes on in white.
    for (const char* expected : {"Width: 17 Image Length: 22", "300, 300 pixels/inch", "LZW", "10 20 30 10 20 30 ff"})
        EXPECT_THAT(info, HasSubstr(expected));
}

TEST(Files, AFailureIsReportedAndLeavesTheTarget)
{
    const ScratchFolder folder;
    const std::string kept = folder.write("kept", "as it was");
    // The first target has no folder to go into. The second can be opened, but each write to it
    // fails as on a full disk, so the error comes from the writing itself. The third exists
    // already, and the page is at fault.
    const std::tuple<std::string, std::string, int> cases[] = {
        {kInkedPage, folder.path("missing/page"), ERR_FILE_CANNOT_WRITE},
        {kInkedPage, "/dev/full", ERR_FILE_CANNOT_WRITE},
        {kBrokenPage, kept, ERR_OBJECT_PARSE_ERROR},
    };
    for (const auto& [content, path, error] : cases) {
        OnePage one(content);
        // A copy of the handle, so that the codes of the two exports do not mix.
        ZOHandle forTiff = one.page;
        ZOPage_exportToSVG(&one.page, path.c_str());
        ZOPage_renderToTiff(&forTiff, path.c_str(), 9, 9, 96, 0);
        EXPECT_EQ(one.page.error, error) << path;
        EXPECT_EQ(forTiff.error, error) << path;
    }
    EXPECT_EQ(folder.read("kept"), "as it was");
    // No half written file may remain beside the target either.
    EXPECT_THAT(folder.list(), testing::ElementsAre("kept"));
}

TEST(Printing, ASurfaceThatCannotBeDrawnOnIsAnError)
{
    const ZolvyDrawing::SurfaceRef finished(cairo_ps_surface_create_for_stream(nullptr, nullptr, 100, 100));
    cairo_surface_finish(finished.get());
    // For an impossible size cairo returns a surface in an error state, not null, so this differs
    // from the third case.
    const ZolvyDrawing::SurfaceRef invalid(cairo_image_surface_create(CAIRO_FORMAT_RGB24, -1, -1));
    for (cairo_surface_t* const surface : {finished.get(), invalid.get(), static_cast<cairo_surface_t*>(nullptr)}) {
        // A new page for each surface, as an error left over from the last one would let the check
        // pass for nothing.
        OnePage inked(kInkedPage);
        ZOPage_renderToGDI(&inked.page, &surface);
        EXPECT_NE(inked.page.error, ERR_NONE);
    }
}

} // namespace
} // namespace ZolvyTest
