/*
 * These tests drive a page as an editor would: find and select objects, edit them, undo and redo,
 * release memory, and compare rendered pixels. Selecting by point or marquee works on the boxes of
 * the last rendering, so a page that has not been rendered yields nothing, and a removed element
 * can still have a box. Undo returns to the last checkpoint, which has to be set before the edits.
 * The last two tests cover the selection records handed to a host, which must stay independent of
 * each other when copied.
 */
#include "EditedPage.h"

using namespace ZolvyTest;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

constexpr uint32_t kWhite = 0xFFFFFF, kRed = 0xFF0000, kBlue = 0x0000FF, kBlack = 0;

// The canvas doubles the blue square and shifts it by 50, so it covers 50 to 70 on both axes. The
// red one covers 10 to 30 across and 50 to 70 down.
const std::string kSquares = "<Path Name='red' Fill='#FF0000' Data='M 10,50 L 30,50 30,70 10,70 Z'/>"
                             "<Canvas RenderTransform='2,0,0,2,50,50'>"
                             "<Path Name='blue' Fill='#0000FF' Data='M 0,0 L 10,0 10,10 0,10 Z'/></Canvas>";

} // namespace

TEST(PageEditing, SelectsEditsUndoesAndRedoes)
{
    EditedPage page(run("a b", 30) + kSquares);
    EXPECT_EQ(ZOPage_findObjectAt(&page, 20, 60, 100, 100), 0) << "nothing has been rendered";
    const auto original = page.pixels();

    // The point is given within a view of 200 by 50: 40/200 and 30/50 of the page lead to (20,
    // 60), inside the red square.
    const int red = ZOPage_findObjectAt(&page, 40, 30, 200, 50);
    // This marquee runs from 45 to 75 both ways, so it encloses blue and misses red.
    ZOPage_selectXPSMarquee(&page, 45, 45, 75, 75, 0, 0);
    ASSERT_EQ(selectedIds(&page).size(), 1u);
    const int blue = selectedIds(&page)[0];
    ASSERT_TRUE(ZOPage_findAndSelectText(&page, "A B", 0));
    const int text = ZOPage_getIDForTextSelection(&page);

    // Everything up to the undo below belongs to this one checkpoint, so a single undo takes back
    // the move, the removal and the replacement together.
    ZOPage_checkpoint(&page);
    ZOPage_moveObject(&page, blue, 25, 25);
    // Blue now covers 75 to 95, and the point (90, 90) must hit it before any rendering.
    EXPECT_EQ(ZOPage_findObjectAt(&page, 90, 90, 100, 100), blue) << "the box follows without a rendering";
    ZOPage_removeObject(&page, red);
    // The blank between a and b lies at this pixel. It is white now and must turn black once the
    // blank becomes a full block.
    EXPECT_EQ(page.pixel(28, 25), kWhite);
    ZOPage_replaceText(&page, text, " ", "█");

    // The red square is removed, the old place of blue is empty, and the next two pixels lie just
    // inside the opposite corners of its new place.
    EXPECT_EQ(page.pixel(20, 60), kWhite);
    EXPECT_EQ(page.pixel(60, 60), kWhite);
    EXPECT_EQ(page.pixel(76, 76), kBlue);
    EXPECT_EQ(page.pixel(94, 94), kBlue);
    EXPECT_EQ(page.pixel(28, 25), kBlack);
    const auto edited = page.pixels();

    EXPECT_TRUE(ZOPage_undo(&page));
    EXPECT_EQ(page.pixel(20, 60), kRed);
    EXPECT_TRUE(page.pixels() == original);
    EXPECT_THAT(selectedIds(&page), IsEmpty());
    EXPECT_FALSE(ZOPage_hasTextSelection(&page));
    // One checkpoint allows one undo; a second has nothing to return to.
    EXPECT_FALSE(ZOPage_undo(&page));

    ZOPage_selectObject(&page, blue, 1);
    EXPECT_TRUE(ZOPage_redo(&page));
    EXPECT_FALSE(ZOPage_redo(&page));
    EXPECT_TRUE(page.pixels() == edited);
    EXPECT_THAT(selectedIds(&page), ElementsAre(blue));

    // The markup names the font without holding it, so the new package needs the same bytes under
    // the same name to render alike.
    EditedPage saved(PackageBuilder().rawPage(page.markup(), {{"mono.ttf", fontBytes(kDejaVuSansMono)}}));
    EXPECT_TRUE(saved.pixels() == edited);
    EXPECT_EQ(page.handle.error, ERR_NONE);
    EXPECT_FALSE(ZOPackage_getDirty(&page.package));
}

TEST(PageEditing, MarqueesTakeVerticalValuesFirst)
{
    EditedPage page(kSquares);
    const int red = page.id("red"), blue = page.id("blue");
    ZOPage_selectAll(&page);
    EXPECT_THAT(selectedIds(&page), ElementsAre(red, blue));
    const ZOBoundingBox box = ZOPage_getBoundingBox(&page, red);
    EXPECT_THAT((std::array{box.top, box.left, box.bottom, box.right}), ElementsAre(50, 10, 70, 30));

    // In a view of 200 by 50 these values are top, left, bottom, right: 20/50 and 40/50 down,
    // 10/200 and 110/200 across, or 40 to 80 and 5 to 55 on the page. Red lies wholly inside,
    // while blue, from 50 to 70, is only touched.
    ZOPage_selectMarquee(&page, 20, 10, 40, 110, 200, 50, 0, 0);
    EXPECT_THAT(selectedIds(&page), ElementsAre(red));
    // The last argument widens the choice from enclosed objects to touched ones.
    ZOPage_selectMarquee(&page, 20, 10, 40, 110, 200, 50, 0, 1);
    EXPECT_THAT(selectedIds(&page), ElementsAre(red, blue));
    // With the flag before it set, the marquee works on the existing selection: red is enclosed
    // and already selected, so it drops out and blue stays.
    ZOPage_selectMarquee(&page, 20, 10, 40, 110, 200, 50, 1, 0);
    EXPECT_THAT(selectedIds(&page), ElementsAre(blue));
    // Without that flag a marquee replaces the selection, even when it hits nothing.
    ZOPage_selectMarquee(&page, 0, 0, 9, 9, 0, 0, 0, 1);
    EXPECT_THAT(selectedIds(&page), IsEmpty());
}

TEST(PageEditing, ABoxOutlivesItsElement)
{
    EditedPage page(kSquares);
    const int red = page.id("red"), blue = page.id("blue");
    ZOPage_selectAll(&page);
    ZOPage_removeObject(&page, red);
    EXPECT_THAT(selectedIds(&page), ElementsAre(blue));

    // Nothing has been rendered since the removal, so the box of red is still there to be
    // selected. Its record keeps the old position but has kind 0.
    ZOPage_selectAll(&page);
    OwnedSelection selection = ZOSelection_new(&page);
    ElementHandle first{}, second{};
    ZOSelection_getSelectedObject(&selection, 0, &first);
    ZOSelection_getSelectedObject(&selection, 1, &second);
    EXPECT_EQ(std::pair(first.position, first.kind), std::pair(red, 0));
    EXPECT_EQ(std::pair(second.position, second.kind), std::pair(blue, 29));

    ZOPage_selectObject(&page, 12345, 1);
    // An id outside the page leaves the error in the returned record as well as in the page
    // handle.
    EXPECT_EQ(ZOSelection_new(&page).error, ERR_NAV_OUT_OF_TABLE);
    EXPECT_EQ(page.handle.error, ERR_NAV_OUT_OF_TABLE);
}

TEST(PageEditing, AnOutsizedPageStillGivesItsBoxes)
{
    EditedPage page(PackageBuilder().rawPage(pageMarkup(kSquares, 200'000, 100'000)));
    // The marquee is a single unit inside the red square, so the touching mode must find it
    // although a bitmap at one pixel per unit would need 20 billion pixels.
    ZOPage_selectXPSMarquee(&page, 55, 15, 56, 16, 0, 1);
    EXPECT_THAT(selectedIds(&page), ElementsAre(page.id("red")));
}

TEST(PageEditing, ReleasingMemoryLosesNoEditAndNoVersion)
{
    EditedPage page(kSquares);
    const int red = page.id("red");
    ZOPage_releaseMemoryFromImages(&page);
    EXPECT_FALSE(ZOHandler_isInMemory(&page));

    ZOPage_checkpoint(&page);
    ZOPage_removeObject(&page, red);
    // The page is dropped from memory between steps. The next rendering has to show the removal,
    // and after the undo the redo version must still exist.
    ZOPage_releaseMemoryFromImages(&page);
    EXPECT_EQ(page.pixel(20, 60), kWhite);

    ZOPage_undo(&page);
    ZOPage_releaseMemoryFromImages(&page);
    EXPECT_EQ(page.pixel(20, 60), kRed);
    EXPECT_TRUE(ZOPage_redo(&page));
}

TEST(SelectionRecords, CopiesAreIndependent)
{
    EditedPage page(kSquares);
    ZOPage_selectAll(&page);
    OwnedSelection source = ZOSelection_new(&page);
    // Sharing starts from the very record of source, so the copy below must give it contents of
    // its own; otherwise the removal would show in source too. Copying a record onto itself must
    // leave it intact.
    OwnedSelection sharing = *source;
    ZOSelection_copy(&sharing, &source);
    ZOSelection_copy(&source, &source);

    // The indices -1 and 2 lie outside the two entries and are ignored; 0 removes red.
    for (const int index : {-1, 2, 0})
        ZOSelection_removeObjectFromSelection(&sharing, index);
    EXPECT_THAT(idsOf(&sharing), ElementsAre(page.id("blue")));
    EXPECT_FALSE(ZOSelection_hasObject(&sharing, page.id("red")));
    EXPECT_TRUE(ZOSelection_hasObject(&source, page.id("red")));
    EXPECT_EQ(ZOSelection_getSelectedObjectID(&source, 2), 0);
}

TEST(SelectionRecords, AHostsRangeStaysInsideTheTextAndCutsNoCharacter)
{
    const struct {
        int first, last;
        const char* text;
    } cases[] = {{1, 3, "é"}, {2, 4, "é€"}, {-5, 99, "aé€"}, {99, 100, ""}, {3, 1, ""}};
    // The text takes six bytes: a at 0, é at 1 and 2, € at 3 to 5, and last is exclusive. The
    // range 2 to 4 starts and ends inside characters and widens to 1 to 6, giving é€. Ends beyond
    // the text are clamped, and a reversed range is empty.
    for (const auto& c : cases) {
        OwnedString text("aé€");
        OwnedTextSelection source = ZOTextSelection_new(), copy = ZOTextSelection_new();
        ZOTextSelection_addSelection(&source, 7, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, &text, c.first, c.last);
        ZOTextSelection_copy(&copy, *source);
        EXPECT_EQ(OwnedString(ZOTextSelection_getSelectedTextPart(&copy, 0)).text(), c.text);

        int id = 0;
        double numbers[10] = {};
        ZOTextSelection_getSelection(&copy, 0, &id, numbers, numbers + 6);
        // Index 1 does not exist, so the id and numbers read from index 0 must stay as they are.
        ZOTextSelection_getSelection(&copy, 1, &id, numbers, numbers + 6);
        EXPECT_EQ(id, 7);
        EXPECT_THAT(numbers, ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9, 10));
    }
}
