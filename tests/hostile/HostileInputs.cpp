/*
 * Lists packages that are small as files but costly to process carelessly: lists that multiply
 * each other, markup repeated millions of times, shapes with countless crossings, and fonts and
 * images that unpack to far more than they weigh. Each entry has a name, the job that suffers most
 * and a recipe that runs when the test asks for the package. Repeated text compresses well, which
 * keeps the full-size files within the megabyte that the tests allow. The small helpers above the
 * table build whole packages around a piece of markup.
 */
#include "hostile/Ingredients.h"
#include "support/Fonts.h"
#include "support/Images.h"

namespace ZolvyTest {
namespace {

using std::string;
using std::to_string;

// The spaces at both ends let it stand between other attributes.
const string kBlack = " Fill='#000000' ";
const string kSpeck = "<Path Fill='#000000' Data='M1,1 h2 v2 z'/>";
const string kAtMiddle = " OriginX='100' OriginY='500' ";
const string kPageRelationships = "Documents/1/Pages/_rels/1.fpage.rels";
/// Puts what follows into a fallback image of the PDF writer.
const string kFallback =
    filledWith(gradient("Radial", "Center='9,9' GradientOrigin='9,9' RadiusX='90' RadiusY='90' SpreadMethod='Repeat'"));
/// Long edges that all cross each other, at many places.
const string kScribble = times(400, " @,0 @,1000");

string page(const string& content, const std::vector<Entry>& resources = {})
{
    return onePage(content, resources).zip();
}

string text(const string& content, const string& font = fontBytes(kLiberationSerif))
{
    return page(content, {{"font.ttf", font}});
}

string stroke(const string& attributes, const string& points)
{
    // The points follow "L", so they must begin with a coordinate pair. Other path commands may
    // come after it.
    return "<Path Stroke='#000000' " + attributes + " Data='M0,0 L" + points + "'/>";
}

/// The same bytes under the names "0" + suffix, "1" + suffix and so on.
std::vector<Entry> copies(int count, const string& suffix, const string& bytes)
{
    std::vector<Entry> entries;
    // Follows the run's size, so markup that refers to these names by number has to shrink in
    // step.
    for (int i = 0; i < scaled(count); ++i)
        entries.emplace_back(to_string(i) + suffix, bytes);
    return entries;
}

string withRelationships(const string& item)
{
    return onePage(kSpeck).part({kPageRelationships, "<Relationships>" + item + "</Relationships>"}).zip();
}

string pagesThatShare(int count, const string& content, const Entry& shared)
{
    PackageBuilder builder;
    for (int i = 0; i < scaled(count); ++i)
        builder.rawPage(pageMarkup(content, 1000, 1000));
    // Added once, however many pages refer to it.
    return builder.part(shared).zip();
}

string namesThatDifferInCase()
{
    PackageBuilder builder = onePage(kSpeck);
    // The bits of the number choose the case of 14 letters: variant 5 has bits 0 and 2 set and
    // becomes "AaAaaa" and so on. As 5000 is below 2^14, the names all differ, yet they are equal
    // once case is ignored.
    for (int variant = 0; variant < scaled(5000); ++variant) {
        string name;
        for (int bit = 0; bit < 14; ++bit)
            name += variant >> bit & 1 ? 'A' : 'a';
        builder.part({name + ".png", ""});
    }
    // %61 is an escaped "a". Finding the target takes undoing the escape, and part names are
    // compared without regard to case, so all variants compete for each of the 190,000
    // relationships.
    return builder
        .part({kPageRelationships, "<Relationships>" +
                                       many(190'000, "<Relationship Type='' Target='/%61aaaaaaaaaaaaa.png'/>") +
                                       "</Relationships>"})
        .zip();
}

string inALongFolder(int length, int pageCount, const string& content)
{
    // The folder name stands once in the sequence, but a relative page source has to be joined to
    // it. With 60,000 letters and 190,000 pages, writing out all full names would take over eleven
    // billion characters.
    const string folder(length, 'a');
    return PackageBuilder()
        .part({"FixedDocumentSequence.fdseq",
               "<FixedDocumentSequence><DocumentReference Source='/" + folder + "/d.fdoc'/></FixedDocumentSequence>"})
        .part({folder + "/d.fdoc",
               "<FixedDocument>" + many(pageCount, "<PageContent Source='p.fpage'/>") + "</FixedDocument>"})
        .part({folder + "/p.fpage", pageMarkup(content)})
        .zip();
}

string nestedComposites()
{
    // Glyph 0 is empty, and each later glyph consists of ten of the one before.
    std::vector<string> descriptions{""};
    // At twelve levels the last glyph stands for 10^12 empty ones; at three, for a thousand.
    const int levels = isFullSize ? 12 : 3;
    for (int level = 0; level < levels; ++level)
        descriptions.push_back(compositeGlyph(level, 10));
    // The list has one entry more than there are levels, so the last glyph's index is the number
    // of levels.
    return text(glyphs(kAtMiddle + "FontRenderingEmSize='50' Indices='" + to_string(levels) + "'"),
                trueTypeFontOf(descriptions));
}

string everyGlyph(int count)
{
    // The advance of 0 puts all glyphs on one spot.
    return glyphs(kAtMiddle + "FontRenderingEmSize='50' UnicodeString='a' Indices='" + many(count, "$,0;") + "'");
}

// clang-format off
const Input kInputs[] = {
    // The container and the lists in it
    {"GigabyteOfPadding", "insert", [] {
        // 900 million zero bytes. Deflate shrinks them about a thousandfold, which just fits into
        // a megabyte.
        return onePage(kSpeck).part({"a.bin", many(1'000'000, string(900, '\0'))}).relate(kFirstPage, {"/a.bin"})
            .zip(); }},
    {"NamesThatDifferInCase", "insert", namesThatDifferInCase},
    {"EndlessFolderName", "merge", [] { return inALongFolder(60'000, 190'000, ""); }},
    {"PagesInALongFolder", "merge", [] { return inALongFolder(1000, 190'000, ""); }},
    {"LinksInALongFolder", "insert", [] {
        return inALongFolder(1000, 1, many(300'000, "<Path FixedPage.NavigateUri='p.fpage#$'/>")); }},
    {"EmptyPageListedOften", "PDF", [] { return listedOften(190'000, "").zip(); }},
    {"LongPageListedOften", "PDF", [] { return listedOften(10'000, many(30'000'000, " ")).zip(); }},
    {"DocumentListedOften", "PDF", [] {
        // The two lists multiply: 8000 times 50,000 are 400 million pages.
        return listedOften(50'000, "").part({"FixedDocumentSequence.fdseq", "<FixedDocumentSequence>" +
            many(8000, "<DocumentReference Source='/Documents/1/FixedDocument.fdoc'/>") + "</FixedDocumentSequence>"})
            .zip(); }},
    {"LongRelationshipsOfAPageListedOften", "PDF", [] {
        // The spaces make the relationships long. Reading them again for each of the 10,000
        // listings would come to 3 * 10^11 characters.
        return listedOften(10'000, filledWith(imageBrush("/a.png")), {{"a.png", bilevelPng(8, 8, "a")}})
            .part({kPageRelationships, relationshipsMarkup({{"/a.png"}}) + many(30'000'000, " ")}).zip(); }},
    {"RelationshipsToNothing", "merge", [] {
        return withRelationships(many(190'000, "<Relationship Type='' Target='x'/>")); }},
    {"RelationshipsToThePage", "insert", [] {
        return onePage(kSpeck).part({"Documents/1/_rels/FixedDocument.fdoc.rels", "<Relationships>" +
            many(190'000, "<Relationship Type='' Target='Pages/1.fpage'/>") + "</Relationships>"}).zip(); }},
    {"RelationshipsInACircle", "insert", [] {
        PackageBuilder builder = onePage(kSpeck).relate(kFirstPage, {"/0.dict"}).relate(kFirstPage, {"1.fpage"});
        // The count is worked out once and used for the remainder below, so the last dictionary
        // leads back to number 0 at either size.
        for (int i = 0, count = scaled(1500); i < count; ++i)
            builder.part({to_string(i) + ".dict", "<ResourceDictionary Source='/0.dict'/>"})
                .relate(to_string(i) + ".dict", {"/" + to_string((i + 1) % count) + ".dict"});
        return builder.zip(); }},
    {"ManyRelationshipsAndResources", "merge", [] {
        // Searching the whole list for each of the 3000 fonts would visit 570 million elements.
        return onePage(many(3000, "<Glyphs FontUri='/$.ttf'/>"), copies(3000, ".ttf", "x"))
            .part({kPageRelationships, "<Relationships>" + many(190'000, "<a/>") + "</Relationships>"}).zip(); }},
    {"ManyContentTypes", "insert", [] {
        std::vector<Entry> entries = onePage("", copies(3000, ".odd", "x")).contentType("odd", "a/b").entries();
        // The builder writes this part itself, so the overrides are put into the finished text,
        // before its last "<", where the closing tag starts.
        for (Entry& entry : entries)
            if (entry.name == "[Content_Types].xml")
                entry.data.insert(entry.data.rfind('<'), many(500'000, "<Override PartName='/a' ContentType='a/b'/>"));
        return makeZip(entries); }},
    {"ManyOutlineEntries", "PDF", [] {
        // The link targets are all "b" while the outline asks for "a", so a plain search would go
        // through all 100,000 for each of 400,000 entries.
        return onePage("<Path Name='a'/>").linkTargets(std::vector<string>(scaled(100'000), "b"))
            .part({"a.struct", "<DocumentStructure><DocumentStructure.Outline><DocumentOutline>" +
                many(400'000, "<OutlineEntry Description='a' OutlineTarget='#a'/>") +
                "</DocumentOutline></DocumentStructure.Outline></DocumentStructure>"})
            .relate(kFirstDocument, {"/a.struct", "documentstructure"}).zip(); }},

    // Markup
    {"DenseTokens", "antialias", [] { return page("<Path" + many(30'000'000, "=''").insert(0, " ") + "/>"); }},
    {"ManyElements", "overlay", [] { return page(many(3'000'000, "<Path/>")); }},
    {"ManyElementsDeepDown", "search", [] { return page(nested(250, "Opacity='0.9'", many(3'000'000, "<Path/>"))); }},
    {"ManyAttributes", "overlay", [] { return page("<Path" + many(1'700'000, " a=''") + "/>"); }},
    {"OneAttributeManyTimes", "merge", [] {
        // Half of the attributes are unknown and half repeat one name, which well-formed XML does
        // not allow.
        return page("<Path" + many(600'000, " a=''") + many(600'000, " Fill='ContextColor /a'") + "/>"); }},
    {"ManyPrefixedElements", "overlay", [] { return page(many(900'000, "<Path x:a=''/>")); }},
    {"ManyColoursToFlatten", "PDF/A", [] { return page(many(600'000, "<Path Opacity='.5' Fill='#80000000'/>")); }},
    {"CommentsDrawnOften", "antialias", [] { return page(fanOut(6, many(3'000'000, "<!---->"))); }},
    {"UnusedResourcesDrawnOften", "antialias", [] {
        return page(fanOut(6, "<Canvas.Resources><ResourceDictionary>" + many(3'000'000, "<a/>") +
            "</ResourceDictionary></Canvas.Resources>")); }},
    {"LongSourceDrawnOften", "antialias", [] {
        return page(fanOut(6, "<Canvas.Resources><ResourceDictionary Source='" + many(3'000'000, "../") +
            "a.dict'/></Canvas.Resources>"),
                    {{"a.dict", "<ResourceDictionary/>"}}); }},
    {"ResourcesFoundFarOut", "antialias", [] {
        // The key is defined outside 250 canvases that have 30 other keys each. A lookup from the
        // innermost one passes 7500 entries, and there are 900,000 lookups. The closing tags must
        // match the 250 opened here.
        return page(resources("<SolidColorBrush x:Key='a' Color='#000000'/>") +
            times(250, "<Canvas><Canvas.Resources><ResourceDictionary>" + times(30, "<a x:Key='$'/>") +
            "</ResourceDictionary></Canvas.Resources>") +
            many(900'000, "<Path Fill='{StaticResource a}'/>") + times(250, "</Canvas>")); }},
    {"PagesThatShareAHugeDictionary", "PDF", [] {
        // The dictionary is stored once, but parsing it for each page would handle 1500 *
        // 1,000,000 entries.
        return pagesThatShare(1500, "<FixedPage.Resources><ResourceDictionary Source='/a.dict'/></FixedPage.Resources>",
                              {"a.dict", "<ResourceDictionary>" + many(1'000'000, "<a x:Key='a'/>") +
            "</ResourceDictionary>"}); }},
    {"ReferencesToTheWrongParts", "merge", [] {
        // The font is the page itself, and the image has the name of a dictionary and also serves
        // as document structure. The package's own relationships are listed as something the page
        // needs.
        return onePage(glyphs("FontRenderingEmSize='9' UnicodeString='a'", "1.fpage") +
            filledWith(imageBrush("/a.dict")),
                       {{"a.dict", bilevelPng(8, 8, "a")}})
            .relate(kFirstDocument, {"/a.dict", "documentstructure"}).relate(kFirstPage, {"/_rels/.rels"}).zip(); }},

    // Shapes
    {"ManySpecks", "PDF/A", [] { return page(many(550'000, kSpeck)); }},
    {"ScatteredSpecks", "antialias", [] {
        return page(many(100'000, "<Path Fill='#000000' Data='M@,@ h.5 v.5 z'/>")); }},
    {"SpecksThatFanOut", "antialias", [] { return page(fanOut(9, kSpeck)); }},
    {"TranslucentSheets", "antialias", [] {
        // Each sheet is half transparent and covers the page, so none of them hides those below.
        return page(many(300'000, "<Path Fill='#80000000'" + kWholePage + "/>")); }},
    {"LongPath", "antialias", [] {
        return page("<Path" + kBlack + "Data='M0,0 l" + many(20'000'000, "1,0 ") + "'/>"); }},
    {"UnpaintedArcsDrawnOften", "antialias", [] {
        // Without a fill or stroke the path leaves no mark, but its arcs can still cost time.
        return page(fanOut(4, "<Path Data='M0,0 a" + many(400'000, "9,9 0 1 1 1,0 9,9 0 1 1 -1,0 ") + "'/>")); }},
    {"ManyArcs", "antialias", [] {
        // Each pair of arcs goes one unit to the right and back. The large-arc flag makes both of
        // them nearly full circles, all on the same spot.
        return page("<Path" + kBlack + "Data='M0,0 a" + many(3'000'000, "9,9 0 1 1 1,0 9,9 0 1 1 -1,0 ") + "'/>"); }},
    {"Scribble", "antialias", [] { return page("<Path" + kBlack + "Data='M0,0 L" + many(300, kScribble) + "'/>"); }},
    {"FlatScribble", "antialias", [] {
        // The edges run between heights 0 and 3, so all crossings crowd into a few rows of pixels.
        return page("<Path" + kBlack + "Data='M0,0 L" + many(500, times(400, " @,0 @,3")) + "'/>"); }},
    {"FlatScribbleInAFallback", "PDF", [] {
        return page(kFallback + "<Path" + kBlack + "Data='M0,0 L" + many(500, times(400, " @,0 @,3")) + "'/>"); }},
    {"GridInAFallback", "PDF", [] {
        // The first pair completes the "L" that stroke() begins; after it come separate lines.
        return page(kFallback + stroke("StrokeThickness='.01'", "0,0" + many(10'000, " M@.@,0 V99 M0,1.@ H1000"))); }},
    {"ScribbledClip", "antialias", [] {
        // A clip of 8000 points is applied to 1000 shapes that cover the page.
        return page("<Canvas Clip='M0,0 L" + many(10, kScribble) + "'>" + many(1000, "<Path" + kBlack + kWholePage +
            "/>") + "</Canvas>"); }},
    {"ScribbleInAFallback", "PDF", [] {
        return page(kFallback + "<Path" + kBlack + "Clip='M0,0 H999 V999 Z' Data='M0,0 L" + many(100, kScribble) +
            "'/>"); }},
    {"ScribbledClipInAFallback", "PDF", [] {
        return page(kFallback + "<Canvas Clip='M0,0 L" + many(3, kScribble) + "'>" + many(10'000, "<Path" + kBlack +
            "Data='M@,@ h9 v9 z'/>") + "</Canvas>"); }},
    {"StrokedGrid", "antialias", [] {
        // 20,000 lines each way cross at up to 400 million places.
        return page("<Path Stroke='#000000' StrokeThickness='.01' Data='" + many(20'000, "M@.@,0 V1000 M0,@.@ H1000 ") +
            "'/>"); }},
    {"GridAsAClip", "antialias", [] {
        // The outer clip has 500 bars each way, and the inner ones are shifted by half a unit, so
        // their edges do not coincide and intersecting them leaves many small pieces.
        return page("<Canvas Clip='" + many(500, "M@,0 h1 V1000 h-1 z M0,@ v1 H1000 v-1 z") + "'>" + nested(3,
            "Clip='" + many(500, "M@.5,0 h1 V1000 h-1 z M0,@.5 v1 H1000 v-1 z") + "'", many(1000, "<Path" + kBlack +
            kWholePage + "/>")) + "</Canvas>"); }},
    {"ClipsWithinClips", "antialias", [] {
        // The running number shifts one corner of each clip, so the 250 clips all differ and
        // cannot be taken for one.
        return page(nested(250, "Clip='M0,$ L1000,0 1000,1000 0,1000 Z'", many(100'000, "<Path" + kBlack +
            "Clip='M0,0 L999,999 0,999 Z' Data='M300,700 h9 v9 z'/>"))); }},
    {"WidePen", "antialias", [] {
        // The pen is a hundred times as wide as the drawing, so the outlines of all segments
        // overlap everywhere.
        return page(stroke("StrokeThickness='1e5' StrokeLineJoin='Round'", many(100, kScribble))); }},
    {"WideDashes", "antialias", [] {
        // Dashes are measured in stroke widths: 0.001 * 900 = 0.9 units. A line of 1000 units
        // therefore has over 500 dashes, each with round ends 900 units across.
        return page(many(100, stroke("StrokeThickness='900' StrokeDashCap='Round' StrokeDashArray='.001 .001'",
            times(10, " @,@")))); }},
    {"StrokedScribble", "antialias", [] { return page(stroke("StrokeThickness='3'", many(100, kScribble))); }},
    {"FineDashes", "antialias", [] { return page(many(3000, stroke("StrokeDashArray='.3 .3'", times(10, " @,@")))); }},
    {"DashesInAFallback", "PDF", [] {
        return page(kFallback + many(2000, stroke("StrokeDashArray='.3 .3'", times(4, " @,@")))); }},
    {"HugePage", "PDF", [] {
        // Even at one pixel to a unit, a picture of the whole page would have 10^18 pixels.
        return PackageBuilder().rawPage(pageMarkup(kFallback + nested(3, "Opacity='.5'", kFallback + kSpeck), 1e9, 1e9))
            .zip(); }},

    // Brushes and groups
    {"GroupsWithinGroups", "antialias", [] {
        // The canvases are opened first and closed together at the end, so 250 groups are open at
        // once. Giving each a picture of its own would need 250 pictures of the page.
        return page(times(250, "<Canvas Opacity='.9'><Path" + kBlack + kWholePage + "/>") + times(250,
            "</Canvas>")); }},
    {"ManyGroups", "SVG", [] { return page(many(200'000, "<Canvas Opacity='.5'>" + kSpeck + kSpeck + "</Canvas>")); }},
    {"ManyMasks", "SVG", [] {
        // One gradient serves as the mask of all 300,000 shapes, which are only two units wide.
        return page(resources(gradient("Linear", "x:Key='a' StartPoint='0,0' EndPoint='999,9'")) + many(300'000,
            "<Path OpacityMask='{StaticResource a}'" + kBlack + "Data='M1,1 h2 v2 z'/>")); }},
    {"TilesWithinTiles", "PDF", [] {
        // Built from the inside out: each round makes the previous content the tile of a new
        // brush, so repeats multiply from level to level.
        string content = kSpeck;
        for (int level = 0; level < (isFullSize ? 45 : 3); ++level)
            content = filledWith(visualBrush("TileMode='Tile' Viewport='0,0,400,400'", content));
        return page(content); }},
    {"ManyTiles", "PDF", [] {
        // Tiles of half a unit on a shape of two units make 4 * 4 = 16 for each shape, and 4.8
        // million in all.
        return page(resources(visualBrush("x:Key='a' TileMode='Tile' Viewport='0,0,.5,.5'", kSpeck)) + many(300'000,
            "<Path Fill='{StaticResource a}' Data='M1,1 h2 v2 z'/>")); }},
    {"ManyStops", "antialias", [] {
        // The gradient is one unit long and reflected, so its 3000 stops come again at each unit
        // of the width. They all share one offset.
        return page(many(100, filledWith(gradient("Linear", "StartPoint='0,0' EndPoint='1,0' SpreadMethod='Reflect'",
            times(3000, "<GradientStop Color='#808080' Offset='.5'/>"))))); }},
    {"FineGradients", "PDF", [] {
        // Over a width of 999 units, a gradient of 0.6 units is repeated 1665 times in each shape.
        return page(resources(gradient("Linear", "x:Key='a' StartPoint='0,0' EndPoint='.6,0' SpreadMethod='Reflect'")) +
            many(100'000, "<Path Fill='{StaticResource a}' Data='M0,1 h999 v1 z'/>")); }},
    {"FallbackOnEveryPage", "PDF", [] { return listedOften(99, kFallback).zip(); }},

    // Text
    {"ManyLongRuns", "PDF", [] {
        // 90 runs of 999,000 letters make almost 90 million, at a size too small to see.
        return text(many(90, glyphs(kAtMiddle + "FontRenderingEmSize='.001' UnicodeString='" + string(999'000, 'a') +
            "'"))); }},
    {"GlyphsOnOneSpot", "SVG", [] {
        // The advance of 0 keeps 18 million glyphs on the same spot.
        return text(many(20, glyphs(kAtMiddle + "FontRenderingEmSize='90' Indices='" + times(900'000, "9,0;") +
            "'"))); }},
    {"HugeGlyphsOnOneSpot", "antialias", [] {
        // Advances are in hundredths of the font size: 0.01 is 0.3 units here, while the glyphs
        // are 3000 units large. So thousands of them overlap.
        return text(glyphs(kAtMiddle + "FontRenderingEmSize='3000' StyleSimulations='BoldSimulation' Indices='" +
            many(10'000, "9,.01;") + "'")); }},
    {"ManyEmSizes", "SVG", [] {
        // The running number becomes the decimals of the size, so most runs have a size of their
        // own; 60.7 and 60.70 are the same.
        return text(many(100'000, glyphs(kAtMiddle +
            "FontRenderingEmSize='60.$' UnicodeString='abcdefghijklmnopqrstuvwxyz'"))); }},
    {"HugeClusters", "antialias", [] {
        // The cluster claims two billion characters and as many glyphs, far beyond the text. Each
        // count fits into 32 signed bits but their sum does not, nor does the glyph index.
        return text(glyphs(kAtMiddle + "FontRenderingEmSize='9' UnicodeString='" + many(900'000, "a") +
            "' Indices='(2000000000:2000000000)4000000000;" + many(900'000, ";") + "'")); }},
    {"ManyFonts", "PDF", [] {
        // The fonts come in the same order in all 20 rounds. Before one is needed again, 1999
        // others have been used, so a cache of the latest few never helps.
        return page(times(20, many(2000, glyphs(kAtMiddle + "FontRenderingEmSize='9' Indices='0'", "/$.ttf"))),
            copies(2000, ".ttf", trueTypeFontOf({scribbledGlyph(4)}))); }},
    {"HugeFonts", "PDF", [] {
        // Each font has 180 million zero bytes behind its small glyph, 900 million in all five.
        return page(many(5, glyphs(kAtMiddle + "FontRenderingEmSize='9' Indices='0'", "/$.ttf")), copies(5, ".ttf",
            trueTypeFontOf({scribbledGlyph(4) + many(180'000, string(1000, '\0'))}))); }},
    {"ScribbledGlyphs", "antialias", [] {
        // All glyphs but the first are composites of glyph 0, which the next line makes a large
        // scribble. Drawing them all goes through that outline 20,000 times, although the font
        // stores it once.
        std::vector<string> descriptions(scaled(20'000), compositeGlyph(0, 1));
        descriptions[0] = scribbledGlyph(isFullSize ? 30'000 : 100);
        return text(everyGlyph(20'000), trueTypeFontOf(descriptions)); }},
    {"CompositesOfEmptyGlyphs", "antialias", nestedComposites},
    {"SubroutinesThatFanOut", "antialias", [] {
        return text(everyGlyph(60'000), laboriousCffFont(60'000, isFullSize ? 6 : 2)); }},
    {"SubroutinesThatFanOutLess", "antialias", [] {
        return text(everyGlyph(60'000), laboriousCffFont(60'000, isFullSize ? 4 : 2)); }},

    // Images
    {"LargestImage", "antialias", [] {
        // 121 million pixels: about 15 megabytes at one bit each, but 484 at four bytes each.
        return page(filledWith(imageBrush("/a.png")), {{"a.png", bilevelPng(11'000, 11'000, "\xFF")}}); }},
    {"LargestImageOfNoise", "PDF", [] {
        return page(filledWith(imageBrush("/a.png")), {{"a.png", bilevelPng(12'200, 12'200, noise(1526 * 20))}}); }},
    {"ImageOfNoise", "PDF", [] {
        // A row of 7200 pixels takes 900 bytes at one bit each, so the noise is worth 30 rows and
        // has to repeat to fill the image. That keeps the file small although the rows look
        // random.
        return page(filledWith(imageBrush("/a.png")), {{"a.png", bilevelPng(7200, 7200, noise(900 * 30))}}); }},
    {"ManyImagesOfNoise", "SVG", [] {
        return page(many(25, filledWith(imageBrush("/$.png"))), copies(25, ".png", bilevelPng(2800, 2800,
            noise(350 * 20)))); }},
    {"PaddedImage", "antialias", [] {
        // The image itself is sound in form; 950 million zero bytes follow its end in the same
        // part.
        return page(filledWith(imageBrush("/a.png")), {{"a.png", bilevelPng(12'200, 12'200, "a") + many(1'000'000,
            string(950, '\0'))}}); }},
    {"ImageTiledOften", "SVG", [] {
        // Each shape is 20 tiles wide and 20 high, so 100,000 of them ask for 40 million tiles of
        // a large image.
        return page(many(100'000, filledWith(imageBrush("/a.png", "TileMode='FlipX' Viewport='0,0,.1,.1'"),
            "Data='M1,1 h2 v2 z'")), {{"a.png", bilevelPng(2000, 2000, "a")}}); }},
    {"TwoJpegsInAFallback", "PDF", [] {
        // The two images take turns, so keeping only the last one decoded does not help. Decoding
        // nine megapixels at each of 4000 uses would come to 36 billion pixels.
        return page(kFallback + many(2000, filledWith(imageBrush("/0.jpg"), "Data='M1,1 h2 v2 z'") +
            filledWith(imageBrush("/1.jpg"), "Data='M1,1 h2 v2 z'")), copies(2, ".jpg", jpegFile(solidImage(3000,
            scaled(3000), 0)))); }},
    {"ManyHdPhotos", "PDF", [] {
        // The photographs are tiny but separate parts, so what is done once for each file counts
        // 2500 times.
        return page(many(2500, filledWith(imageBrush("/$.wdp"))), copies(2500, ".wdp", hdPhotoFile(solidImage(16, 16,
            0)))); }},
    {"ForksOfALargeProcess", "antialias", [] {
        // The same small photographs as above, but an image of 64 megapixels is drawn before them
        // on the page.
        std::vector<Entry> images = copies(2500, ".wdp", hdPhotoFile(solidImage(16, 16, 0)));
        images.emplace_back("a.png", bilevelPng(8000, 8000, "a"));
        return page(filledWith(imageBrush("/a.png")) + many(2500, filledWith(imageBrush("/$.wdp"))), images); }},
};
// clang-format on

} // namespace

std::span<const Input> hostileInputs()
{
    return kInputs;
}

} // namespace ZolvyTest
