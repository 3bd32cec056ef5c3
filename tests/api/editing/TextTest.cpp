/*
 * These tests search, select and replace text in the runs of a page, and finally across a
 * document. Searching works on decoded text, while replacing writes it back with XML escapes and
 * the leading {} where needed. A selection gives its transform and its box separately, the box in
 * the run's own units, and the tests combine both to check where text lies on the page. Selected
 * parts are compared as one string in which each part ends with a bar, so a lone bar means a
 * selection with no characters.
 */
#include "EditedPage.h"

#include "package/FixedDocumentPart.h"
#include "package/TextReplacement.h"

using namespace ZolvyTest;
using testing::ElementsAre;
using testing::HasSubstr;

TEST(TextSearch, CountsRunsAndMatchesDecodedText)
{
    EditedPage page(run("Banana") + run("{}{é &amp; É}") + run("x&#65;n"));
    // An occurrence is counted per run, not per match: Banana contains an twice, yet occurrence 1
    // is already the An of the third run. Case is ignored for a to z but not for é and É. A lone
    // byte of a character, such as A9 from é, never matches.
    const struct {
        const char* search;
        int occurrence;
        const char* selected; // null: not found
    } cases[] = {
        {"AN", 0, "an|"},   {"an", 1, "An|"},    {"an", 2, nullptr},   {"an", -1, nullptr},
        {"& É", 0, "& É|"}, {"& é", 0, nullptr}, {"amp", 0, nullptr},  {"{}", 0, nullptr},
        {"{é", 0, "{é|"},   {"", 0, nullptr},    {"\xA9", 0, nullptr}, {"\xC3", 0, nullptr},
    };
    for (const auto& c : cases) {
        const std::string before = page.selectedText();
        EXPECT_EQ(ZOPage_findAndSelectText(&page, c.search, c.occurrence), c.selected != nullptr) << c.search;
        // A failed search leaves the previous selection in place.
        EXPECT_EQ(page.selectedText(), c.selected ? c.selected : before) << c.search;
    }

    EXPECT_TRUE(ZOPage_findAndSelectTextAll(&page, "an"));
    EXPECT_EQ(page.selectedText(), "an|An|");
    // A null search reports false but still selects every run in full. A search without a match,
    // further down, clears the selection instead.
    EXPECT_FALSE(ZOPage_findAndSelectTextAll(&page, nullptr));
    EXPECT_EQ(page.selectedText(), "Banana|{é & É}|xAn|");
    EXPECT_FALSE(ZOPage_findAndSelectTextAll(&page, "z"));
    EXPECT_FALSE(ZOPage_hasTextSelection(&page));
    EXPECT_EQ(page.text(), "Banana{é & É}xAn");
}

TEST(TextSearch, OnlyItsOwnAndItsCanvasesTransformsPlaceARun)
{
    // The transforms of the Path and of its brush are decoys that belong to other elements, and
    // the dictionary's source does not exist; neither may disturb the placement of the run.
    EditedPage page("<Canvas RenderTransform='2,0,0,3,100,50'>"
                    "<Canvas.Resources><ResourceDictionary Source='/missing.dict'/></Canvas.Resources>"
                    "<Path>" +
                    transformElement("Path.RenderTransform", "9,0,0,9,9,9") + "<Path.Fill><VisualBrush>" +
                    transformElement("VisualBrush.Transform", "7,0,0,7,7,7") + "</VisualBrush></Path.Fill></Path>" +
                    run("ab", 30, "Name='it'", transformElement("Glyphs.RenderTransform", "1,0,0,1,5,0")) +
                    "</Canvas>");
    ASSERT_TRUE(ZOPage_findAndSelectText(&page, "b", 0));
    OwnedTextSelection selection = ZOPage_getTextSelection(&page);
    int id = 0;
    double transform[6], box[4];
    ZOTextSelection_getSelection(&selection, 0, &id, transform, box);
    EXPECT_EQ(id, page.id());
    // The run's offset of 5 is scaled by the canvas before the canvas offset is added: 2 * 5 + 100
    // = 110.
    EXPECT_THAT(transform, ElementsAre(2, 0, 0, 3, 110, 50));
    EXPECT_NEAR(box[3], 10 + 2 * kAdvance, 1e-9);

    const double top = 3 * box[0] + 50, left = 2 * box[1] + 110, bottom = 3 * box[2] + 50, right = 2 * box[3] + 110;
    // The corners go round from the upper left to the lower left, and the last value is the font
    // size under the vertical scale: 3 * 20.48 = 61.44.
    EXPECT_THAT(page.textProperties(id), ElementsAre(left, top, right, top, right, bottom, left, bottom, 3 * 20.48));
}

TEST(TextSearch, ARunWithoutGlyphsLiesAtItsOrigin)
{
    EditedPage page(run("", 30, "Name='it' RenderTransform='2,0,0,2,5,5'"));
    // The origin (10, 30) becomes 2 * 10 + 5 = 25 and 2 * 30 + 5 = 65, and all four corners fall
    // on that point.
    EXPECT_THAT(page.textProperties(page.id()), ElementsAre(25, 65, 25, 65, 25, 65, 25, 65, 2 * 20.48));
    // Nothing is found, yet the run is selected and can be read below; its box is in its own
    // units, with the vertical value first.
    EXPECT_FALSE(ZOPage_findAndSelectTextAll(&page, ""));
    OwnedTextSelection selection = ZOPage_getTextSelection(&page);
    int id = 0;
    double transform[6], box[4];
    ZOTextSelection_getSelection(&selection, 0, &id, transform, box);
    EXPECT_THAT(box, ElementsAre(30, 10, 30, 10));
}

TEST(TextMarquee, SelectsAsADragInAnEditorDoes)
{
    // The horizontal middle of a glyph, counted from 0 in a run that starts at 10.
    const auto inGlyph = [](int index) { return 10 + (index + 0.5) * kAdvance; };
    const std::string twoLines = run("abcdef", 30) + run("uvwxyz", 70);
    // The glyph where the drag starts is taken and the one where it ends is not: 1 to 4 gives bcd,
    // in either direction. Across lines the first is taken to its end and the last from its start.
    // Counting goes by glyphs, not characters: in affibcd three letters share glyph 1, so 1 to 3
    // gives ffi and b.
    const struct {
        const char* what;
        std::string content;
        ZOBoundingBox marquee;
        const char* selected;
    } cases[] = {
        {"around everything", twoLines, {0, 0, 100, 100}, "abcdef|uvwxyz|"},
        {"inside one line", twoLines, {20, inGlyph(1), 25, inGlyph(4)}, "bcd|"},
        {"dragged leftward", twoLines, {20, inGlyph(4), 25, inGlyph(1)}, "bcd|"},
        {"from line to line", twoLines, {20, inGlyph(3), 65, inGlyph(2)}, "def|uv|"},
        {"between the lines", twoLines, {40, 0, 45, 100}, ""},
        {"characters of several bytes", run("é€😀ßçü"), {20, inGlyph(1), 25, inGlyph(4)}, "€😀ß|"},
        {"a ligature", run("affibcd", 30, "Indices=';(3:1)5'"), {20, inGlyph(1), 25, inGlyph(3)}, "ffib|"},
        {"only glyphs beyond the text", run("a", 30, "Indices='5;5;5;5;5'"), {20, inGlyph(2), 25, 99}, "|"},
        {"a singular transform", run("ab", 30, "RenderTransform='0,0,0,0,5,5'"), {0, 0, 100, 100}, ""},
    };
    for (const auto& c : cases) {
        EditedPage page(c.content);
        ZOPage_selectTextMarquee(&page, c.marquee.top, c.marquee.left, c.marquee.bottom, c.marquee.right);
        EXPECT_EQ(page.selectedText(), c.selected) << c.what;
    }
}

TEST(TextReplacement, WorksOnTheDecodedText)
{
    // A replacement is not searched again: abb turns into xab, which still contains ab. The escape
    // {} is added when the result begins with a brace and dropped when it no longer does. A null
    // search replaces the whole text, and a null replacement changes nothing.
    const struct {
        const char *stored, *search, *replacement, *result;
    } cases[] = {
        {"Dear dear DEAR", "dear", "Hi", "Hi Hi Hi"},
        {"abb", "ab", "xa", "xab"},
        {"a &amp; amp", "amp", "<b>", "a &amp; &lt;b&gt;"},
        {"&#233;t&#xE9;&#9;", "é", "e", "ete&#x9;"},
        {"{}{name} x", "{name}", "Ann", "Ann x"},
        {"{}{a}", "}", "]", "{}{a]"},
        {"a{b}", "a", "", "{}{b}"},
        {"a &amp; b", nullptr, "{}", "{}{}"},
        {"", "", "new", "new"},
        {"same", "same", nullptr, "same"},
    };
    for (const auto& c : cases) {
        EditedPage page(run(c.stored, 30, "Name='it' Indices='5'"));
        ZOPage_replaceText(&page, page.id(), c.search, c.replacement);
        EXPECT_THAT(page.markup(), HasSubstr(std::string("UnicodeString='") + c.result + "'"));
        // Indices lists glyphs of the old text, so it must be emptied with any replacement and
        // stay when there is none.
        EXPECT_THAT(page.markup(), HasSubstr(c.replacement ? "Indices=''" : "Indices='5'"));
    }
}

TEST(TextReplacement, RefusesWhatXmlCannotHold)
{
    // In order: a character cut short, an encoded surrogate, a control character and U+FFFF. None
    // may appear in XML, and the refusal must come before the run is changed.
    for (const char* replacement : {"\xC3", "a\xED\xA0\x80", "\x01", "\xEF\xBF\xBF"}) {
        EditedPage page(run("abc", 30, "Name='it' Indices='5'"));
        const std::string markup = page.markup();
        ZOHandle handle = page.handle;
        ZOPage_replaceText(&handle, page.id(), "b", replacement);
        EXPECT_EQ(handle.error, ERR_CANNOT_CONVERT_TO_UTF8);
        EXPECT_EQ(page.markup(), markup);
    }
}

TEST(TextReplacement, NeedsTheFont)
{
    // This page comes without the font that its run names, so the replacement cannot be checked
    // against the glyphs and the text has to stay.
    EditedPage page(PackageBuilder().page(run("a", 30, "Name='it'")));
    ZOHandle handle = page.handle;
    ZOPage_replaceText(&handle, page.id(), "a", "b");
    EXPECT_EQ(handle.error, ERR_ACCESS_PART_NOT_FOUND);
    EXPECT_EQ(page.text(), "a");

    // The suffix #0 selects a face within the font file and is not part of the name of the part.
    EditedPage firstFace("<Glyphs Name='it' FontUri='/mono.ttf#0' UnicodeString='a'/>");
    ZOPage_replaceText(&firstFace, firstFace.id(), "a", "b");
    EXPECT_EQ(firstFace.text(), "b");
}

TEST(TextReplacement, ADocumentSkipsRunsWhoseFontLacksGlyphs)
{
    EditedPage page(withFont(run("one")).page(run("two")).page(run("One, one")));
    ZOHandle document = page.package.document();
    OwnedVector skipped(document);
    const auto textOfPage = [&](unsigned index) {
        ZOHandle handle = page.package.page(index);
        return textFrom(ZOPage_getContent, &handle);
    };

    // The last argument 1 makes this a trial: it reports success, yet the text and the package
    // stay unchanged below.
    EXPECT_TRUE(ZODocument_searchAndReplaceText(&document, "one", "1", *skipped, 1));
    EXPECT_FALSE(ZODocument_searchAndReplaceText(&document, "one", "一", *skipped, 0));
    // The font lacks this character. It is listed once although runs on two pages were skipped
    // because of it.
    EXPECT_THAT(skipped.ids(), ElementsAre(ZOPage_getFont(&page, "mono.ttf").partId));
    EXPECT_EQ(textOfPage(0), "one");
    EXPECT_FALSE(ZOPackage_getDirty(&page.package));

    ZolvyAccess::TextReplacement job{.search = "one", .replacement = "1"};
    page.part().getOwnerDocument().replaceText(job);
    // One replacement on the first page and two on the third, where One matches regardless of
    // case.
    EXPECT_EQ(job.replaceCount, 3);
    EXPECT_EQ(textOfPage(0) + textOfPage(1) + textOfPage(2), "1two1, 1");
    EXPECT_TRUE(ZOPackage_getDirty(&page.package));
}
