/*
 * Lists large but reasonable documents that the library must handle without meeting a limit: long
 * books, maps, plots, photographs and posters. Each entry has a name, the job that it strains most
 * and a recipe that builds the package on demand. The recipes are functions rather than finished
 * data, so that their sizes can follow isFullSize at the time of the call.
 */
#include "hostile/Ingredients.h"
#include "support/Fonts.h"
#include "support/Images.h"

namespace ZolvyTest {
namespace {

using std::string;
using std::to_string;

const string kProse =
    times(50, glyphs("OriginX='50' OriginY='@' FontRenderingEmSize='14' "
                     "UnicodeString='The quick brown fox jumps over the lazy dog, and then it does so once again.'"));

// The list is taken by value because the font is appended to it. The parts are stored once,
// however many pages use them.
string book(int pages, const string& content, std::vector<Entry> shared = {})
{
    PackageBuilder builder;
    for (int i = 0; i < scaled(pages); ++i) {
        builder.rawPage(pageMarkup(content, 816, 1056));
        // Part names count pages from 1. The font joins the list only after this loop, so it is
        // not related here.
        for (const Entry& entry : shared)
            builder.relate("Documents/1/Pages/" + to_string(i + 1) + ".fpage", {"/" + entry.name});
    }
    shared.emplace_back("font.ttf", trueTypeFont());
    for (const Entry& entry : shared)
        builder.part(entry);
    return builder.zip();
}

/// Of 24 megapixels each. What follows the end of a JPEG gives it the weight of a real one.
string photographs(int count)
{
    // 6000 by 4000 pixels at full size; only the height shrinks in a small run.
    const string photograph = jpegFile(quadrantImage(6000, scaled(4000)));
    std::vector<Entry> images;
    for (int i = 0; i < count; ++i)
        images.emplace_back(to_string(i) + ".jpg", photograph + noise(scaled(2'000'000)));
    // The running number that replaces $ must start at 0, like the names given above.
    return onePage(times(count, filledWith(imageBrush("/$.jpg"), "Data='M@,@ h200 v150 h-200 z'")), images).zip();
}

// clang-format off
const Input kInputs[] = {
    {"Book", "PDF", [] { return book(5000, kProse); }},
    {"LettersOnOneForm", "PDF", [] {
        // The prose and 300 boxes are stored once, in a brush as large as the page, and shown on
        // all 5000 pages. Copying them into each page would repeat them 5000 times.
        return book(5000, "<FixedPage.Resources><ResourceDictionary Source='/form.dict'/></FixedPage.Resources>"
                          "<Path Fill='{StaticResource form}'" + kWholePage + "/>",
                    {{"form.dict", "<ResourceDictionary>" + visualBrush("x:Key='form' Viewport='0,0,816,1056'",
                        kProse + times(300, "<Path Stroke='#000000' Data='M@,@ h90 v20 h-90 z'/>")) +
            "</ResourceDictionary>"}}); }},
    {"SlidesWithShadows", "PDF", [] {
        // The opacity applies to the canvas, so its two shapes have to be combined before they are
        // blended: five groups on each page.
        return book(100, kProse + times(5, "<Canvas Opacity='.5'>" + times(2,
            "<Path Fill='#336699' Data='M@,@ h300 v200 h-300 z'/>") + "</Canvas>")); }},
    {"Map", "PDF", [] {
        return onePage(nested(5, "Clip='M0,0 H990 V990 H0 Z'", many(200'000,
            "<Path Fill='#C0E0C0' Stroke='#404040' StrokeThickness='.2' StrokeLineJoin='Round' "
            "Data='M@.@,@.@ l3,1 2,4 -1,3 -4,-1 -2,-3 z'/>"))).zip(); }},
    {"Drawing", "antialias", [] {
        return onePage(many(200'000, "<Path Stroke='#000000' StrokeThickness='.25' Data='M@,@ l40,25'/>")).zip(); }},
    {"HatchingUnderARoundClip", "antialias", [] {
        return onePage("<Canvas Clip='M0,500 a500,500 0 1 1 0,1 z'>" + many(20'000,
            "<Path Stroke='#000000' StrokeThickness='.25' Data='M@,@ l40,25'/>") + "</Canvas>").zip(); }},
    {"Plot", "antialias", [] {
        // The transform brings the curve onto the page: 50,000 points, one unit apart, times 0.02
        // make a width of 1000. The points lie much closer together than pixels.
        return onePage("<Path Stroke='#000000' StrokeLineJoin='Round' RenderTransform='.02,0,0,.2,0,0' Data='M0,0 L" +
            many(50'000, " $,@") + "'/>").zip(); }},
    {"DashedGrid", "antialias", [] {
        // Dashes are measured in stroke widths: 2 * 0.5 is one unit drawn and one left out. A line
        // of 1000 units has 500 dashes, so 2000 paths of two lines have two million.
        return onePage(many(2000, "<Path Stroke='#000000' StrokeThickness='.5' StrokeDashArray='2 2' "
            "Data='M@,0 V1000 M0,@ H1000'/>")).zip(); }},
    {"Photographs", "antialias", [] { return photographs(12); }},
    {"ScannedPoster", "PDF", [] {
        // The page is 3179 / 96 = 33.1 inches wide, so 9933 pixels across are 300 to the inch.
        return PackageBuilder().rawPage(pageMarkup(filledWith(imageBrush("/a.png")), 3179, 4494), {{"a.png",
            bilevelPng(9933, 14'043, string(99, '\0') + "a", '\xFF')}}).zip(); }},
    {"TransparentGroups", "antialias", [] {
        return onePage(many(500, "<Canvas Opacity='.8'>" + times(2,
            "<Path Fill='#336699' Data='M@,@ h300 v200 h-300 z'/>") + "</Canvas>")).zip(); }},
    {"TiledBrushes", "antialias", [] {
        // A shape of 300 by 200 needs 25 tiles across and 17 down, over 400 for each of the 500
        // shapes.
        return onePage(many(500, filledWith(visualBrush("TileMode='Tile' Viewport='0,0,12,12'",
            "<Path Fill='#336699' Data='M0,0 H999 V999 Z'/>"), "Data='M@,@ h300 v200 h-300 z'"))).zip(); }},
    {"Gradients", "antialias", [] {
        return onePage(many(500, filledWith(gradient("Radial",
            "Center='500,500' GradientOrigin='500,500' RadiusX='500' RadiusY='500'"), "Data='M@,@ h300 v200 h-300 z'")))
            .zip(); }},
};
// clang-format on

} // namespace

std::span<const Input> honestInputs()
{
    return kInputs;
}

} // namespace ZolvyTest
