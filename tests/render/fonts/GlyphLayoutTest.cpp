/*
 * Lays out single Glyphs elements from generated pages and checks glyph positions, text clusters,
 * the bounding box and errors. Each test passes attributes to the fixture, which builds a package,
 * finds the element and returns the resulting run. With an em size of 2048, one font unit is one
 * page unit, so expected positions can be added up from font widths.
 */
#include "render/fonts/GlyphLayout.h"

#include "markup/Elements.h"
#include "support/Expect.h"
#include "support/Fonts.h"
#include "support/PackageBuilder.h"

#include <cmath>

namespace ZolvyTest {
namespace {

using namespace ZolvyAccess;

// In Liberation Sans, with 2048 units to the em.
constexpr unsigned long kMissing = 0, kA = 36, kB = 37, kI = 76, kBrace = 94, kAmpersand = 9, kEAcute = 169;
constexpr double kMissingWidth = 748, kAWidth = 1366, kIWidth = 455;

/// A page with one Glyphs element, whose em is as many units as the font's.
class GlyphLayoutTest : public testing::Test {
protected:
    // The returned run belongs to the fixture's current layout and lasts only until the next call,
    // which replaces both package and layout. The package is kept as a member so that the page
    // outlives this function.
    const GlyphRun& layOut(const std::string& attributes, const std::string& uri = "/Resources/a.ttf")
    {
        package_ = PackageBuilder()
                       .page(R"(<Glyphs FontRenderingEmSize="2048" OriginX="100" OriginY="5000" FontUri=")" + uri +
                                 "\" " + attributes + "/>",
                             {{"Resources/a.ttf", trueTypeFont()}, {"Resources/bad.ttf", "not a font"}})
                       .open();
        ZAFixedPagePart& page = pageOf(*package_);
        ZolvyXML::XmlNavigator element = page.getCursor();
        element.toNextElementWithName("Glyphs");
        return layout_.emplace().layoutGlyphRun(page, ZAXGlyphs(element));
    }

private:
    std::unique_ptr<ZAPackage> package_;
    std::optional<GlyphLayout> layout_;
};

TEST_F(GlyphLayoutTest, PlacesGlyphs)
{
    struct Glyph {
        unsigned long index;
        double x;
        double y = 5000;
    };
    // Advances and offsets in Indices are hundredths of the em, so 50 is 1024 units and moves the
    // pen from 100 to 1124. Offsets shift just the glyph: 25,50 puts it at 100 + 512 = 612 and, as
    // y grows downwards, at 5000 - 1024 = 3976. Odd bidi levels move the pen left before placing:
    // 100 - 512 = -412, then -924. An entry without an index takes the glyph of its character, or
    // the missing glyph when the text has run out.
    const struct {
        const char* what;
        const char* attributes;
        std::vector<Glyph> glyphs;
        double pen;
    } cases[] = {
        {"the font's glyphs and advances", R"(UnicodeString="Ai")", {{kA, 100}, {kI, 1466}}, 1466 + kIWidth},
        {"an unmapped character", R"(UnicodeString="&#x4E00;")", {{kMissing, 100}}, 100 + kMissingWidth},
        {"indices without text", R"(Indices="43,50")", {{43, 100}}, 1124},
        {"entries run out", R"(UnicodeString="Ai" Indices=",50")", {{kA, 100}, {kI, 1124}}, 1124 + kIWidth},
        {"text runs out", R"(UnicodeString="A" Indices=",50;,25")", {{kA, 100}, {kMissing, 1124}}, 1636},
        {"offsets leave the pen", R"(Indices="36,50,25,50;37,0")", {{kA, 612, 3976}, {kB, 1124}}, 1124},
        {"indices the font lacks", R"(Indices="70000,50;-1,50")", {{kMissing, 100}, {kMissing, 1124}}, 2148},
        {"bold", R"(UnicodeString="A" StyleSimulations="BoldItalicSimulation")", {{kA, 100}}, 100 + kAWidth * 1.02},
        {"italic", R"(UnicodeString="A" StyleSimulations="ItalicSimulation")", {{kA, 100}}, 100 + kAWidth},
        {"level 1", R"(BidiLevel="1" Indices="36,25;37,25")", {{kA, -412}, {kB, -924}}, -924},
        {"level 2", R"(BidiLevel="2" Indices="36,25")", {{kA, 100}}, 612},
        {"level 3", R"(BidiLevel="3" Indices="36,25")", {{kA, -412}}, -412},
        {"Indices overrule IsSideways", R"(IsSideways="true" Indices="76")", {{kI, 100}}, 100 + kIWidth},
        {"the escape", R"(UnicodeString="{}{&amp;" Indices=",0;,0")", {{kBrace, 100}, {kAmpersand, 100}}, 100},
        {"line ends and tabs between entries, as setters store them",
         R"(Indices="36,50;&#xD;&#xA;&#x9;37,0")",
         {{kA, 100}, {kB, 1124}},
         1124},
        {"text that is not UTF-8", "UnicodeString=\"A\xFF\" Indices=\"37,50\"", {{kB, 100}}, 1124},
        {"nothing", "", {}, 100},
    };
    for (const auto& [what, attributes, glyphs, pen] : cases) {
        SCOPED_TRACE(what);
        const GlyphRun& run = layOut(attributes);
        ASSERT_EQ(run.glyphs.size(), glyphs.size());
        for (size_t i = 0; i < glyphs.size(); ++i) {
            EXPECT_EQ(run.glyphs[i].index, glyphs[i].index);
            EXPECT_DOUBLE_EQ(run.glyphs[i].x, glyphs[i].x);
            EXPECT_DOUBLE_EQ(run.glyphs[i].y, glyphs[i].y);
        }
        // The right edge is where the pen stops, even when right-to-left text leaves it left of
        // the origin.
        EXPECT_DOUBLE_EQ(run.box.right, pen);
    }
}

TEST_F(GlyphLayoutTest, ClustersTakeTheCodeUnitsAndGlyphsTheyState)
{
    using Clusters = std::vector<std::pair<int, int>>; // bytes, glyphs
    // In (2:1), two UTF-16 code units share one glyph, while clusters count UTF-8 bytes: U+1F600
    // is two units but four bytes. Counts beyond the text or the entries are cut to what exists,
    // so two billion of each becomes {2, 2}. A glyph count of zero still yields one glyph, with no
    // bytes. Without text there are no clusters. The AxB case needs its own raw string delimiter
    // because its text contains a parenthesis followed by a quote.
    const struct {
        const char* attributes;
        std::vector<unsigned long> glyphs;
        Clusters clusters;
    } cases[] = {
        {R"(UnicodeString="xyA" Indices="(2:1)12")", {12, kA}, {{2, 1}, {1, 1}}},
        {R"(UnicodeString="xA" Indices="(1:2)12;13")", {12, 13, kA}, {{1, 2}, {1, 1}}},
        {R"x(UnicodeString="AxB" Indices="(2)")x", {kA, kB}, {{2, 1}, {1, 1}}},
        {R"(UnicodeString="&#x1F600;é" Indices="(2:1)12")", {12, kEAcute}, {{4, 1}, {2, 1}}},
        {R"(UnicodeString="xy" Indices="(2000000000:2000000000)12;13")", {12, 13}, {{2, 2}}},
        {R"(UnicodeString="A" Indices="(0:0)12")", {12, kA}, {{0, 1}, {1, 1}}},
        {R"(Indices="(2:1)12")", {12}, {}},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.attributes);
        const GlyphRun& run = layOut(expected.attributes);
        std::vector<unsigned long> glyphs;
        for (const cairo_glyph_t& glyph : run.glyphs)
            glyphs.push_back(glyph.index);
        Clusters clusters;
        for (const cairo_text_cluster_t& cluster : run.clusters)
            clusters.emplace_back(cluster.num_bytes, cluster.num_glyphs);
        EXPECT_EQ(glyphs, expected.glyphs);
        EXPECT_EQ(clusters, expected.clusters);
    }
}

TEST_F(GlyphLayoutTest, SidewaysTextAdvancesByHeightsNotWidths)
{
    const GlyphRun& run = layOut(R"(IsSideways="True" UnicodeString="iA")");
    const double height = run.glyphs[1].x - run.glyphs[0].x;
    EXPECT_GT(height, 1800);
    // Both letters advance equally here, although their widths are 455 and 1366.
    EXPECT_DOUBLE_EQ(run.box.right, 100 + 2 * height);
}

TEST_F(GlyphLayoutTest, TheBoxIsAsHighAsTheFont)
{
    const GlyphRun& run = layOut(R"(UnicodeString="i")");
    const FT_BBox bounds = run.font->freeTypeFace()->bbox;
    // The edges are top, left, bottom and right. Font coordinates grow upwards and page
    // coordinates downwards, hence the subtraction from the baseline at 5000.
    EXPECT_EQ(run.box, (ZCommon::Box{5000.0 - bounds.yMax, 100, 5000.0 - bounds.yMin, 100 + kIWidth}));
    // Without glyphs, top stays at infinity and bottom at 0, while left and right both rest at the
    // origin. This call also replaces the layout behind run, which must not be read afterwards.
    EXPECT_EQ(layOut("").box, (ZCommon::Box{INFINITY, 100, 0, 100}));
}

TEST_F(GlyphLayoutTest, RefusesARunOfMillions)
{
    // Each semicolon ends an entry, so even empty entries count towards the limit.
    EXPECT_ERROR(layOut("Indices=\"" + std::string(2'000'000, ';') + '"'), ERR_INTERNAL_OVERFLOW);
}

TEST_F(GlyphLayoutTest, FontUriMustNameAFont)
{
    // Relative names start from the page's folder, which is why this one climbs first and the bare
    // a.ttf below is not found. The runs hold no text, yet the font is still looked up and opened.
    EXPECT_ERROR(layOut("", "../../../Resources/a.ttf"), ERR_NONE);
    EXPECT_ERROR(layOut("", "/Resources/a.ttf#0"), ERR_NONE);
    EXPECT_ERROR(layOut("", "a.ttf"), ERR_ACCESS_PART_NOT_FOUND);
    EXPECT_ERROR(layOut("", "1.fpage"), ERR_ACCESS_PART_NOT_FOUND);
    EXPECT_ERROR(layOut("", "/Resources/bad.ttf"), ERR_ACCESS_FONT_CANNOT_READ);
}

} // namespace
} // namespace ZolvyTest
