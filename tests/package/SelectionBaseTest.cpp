/*
 * Checks a selection model that keeps a box for each object id and a set of selected ids. Boxes
 * are reported first; hit tests and rectangle selection then work on them. A box lists top, left,
 * bottom and right, whereas a point gives x before y.
 */
#include "package/SelectionBase.h"

#include <gtest/gtest.h>

using namespace ZolvyAccess;
using ZCommon::Box;
using Ids = std::set<ObjectId>;

namespace {

/// Box 1 lies inside box 2; box 3 overlaps the right half of box 2. They are reported out of order.
ZASelectionBase threeBoxes()
{
    ZASelectionBase model;
    model.addObjectBox(2, {0, 0, 100, 100}, false);
    model.addObjectBox(3, {0, 50, 100, 150}, false);
    model.addObjectBox(1, {10, 10, 20, 20}, false);
    return model;
}

} // namespace

TEST(SelectionModel, KeepsOneOrderedBoxForEachObject)
{
    ZASelectionBase model;
    model.addObjectBox(7, {10, 20, 0, 5}, false);
    // Without the flag, a second report leaves the first box in place.
    model.addObjectBox(7, {1, 1, 2, 2}, false);
    EXPECT_EQ(model.getObjectBox(7), (Box{0, 5, 10, 20}));

    model.addObjectBox(7, {1, 1, 2, 2}, true);
    model.getTextSelections()[7] = {};
    model.moveObjectBox(7, {10, 20});
    model.moveObjectBox(6, {1, 1});
    // The shift of 10 across and 20 down turns top 1 into 21 and left 1 into 11.
    EXPECT_EQ(model.getObjectBox(7), (Box{21, 11, 22, 12}));
    EXPECT_EQ(model.getTextSelections().at(7).transform, ZCommon::Matrix::translation(10, 20));
    EXPECT_FALSE(model.getObjectBox(6));
}

TEST(SelectionModel, HitsTheInnermostThenTheLatestBox)
{
    const ZASelectionBase model = threeBoxes();
    EXPECT_EQ(model.findObjectAt({15, 15}), 1);
    // Edges do not count as hits: x = 10 lies on the left edge of box 1, so box 2 is found.
    EXPECT_EQ(model.findObjectAt({10, 15}), 2);
    EXPECT_EQ(model.findObjectAt({75, 50}), 3);
    EXPECT_EQ(model.findObjectAt({0, 50}), 0);
}

TEST(SelectionModel, SelectsByRectangle)
{
    const struct {
        const char* what;
        Box rectangle;
        Ids inside, intersecting;
    } cases[] = {
        {"around two", {-1, -1, 101, 101}, {1, 2}, {1, 2, 3}},
        {"on a box's own edges", {10, 10, 20, 20}, {}, {1, 2}},
        {"touching from outside", {0, 150, 100, 200}, {}, {}},
        {"upside down", {101, -1, -1, 200}, {}, {}},
    };
    ZASelectionBase model = threeBoxes();
    for (const auto& c : cases) {
        // Each call replaces the previous selection.
        model.selectInRectangle(c.rectangle, false);
        EXPECT_EQ(model.getSelectedIds(), c.inside) << c.what;
        model.selectInRectangle(c.rectangle, true);
        EXPECT_EQ(model.getSelectedIds(), c.intersecting) << c.what;
    }

    model.setSelected(2, true);
    model.swapSelection(99);
    // Toggling takes only boxes fully inside: 2 goes, 1 comes, 3 stays out, and 99, which has no
    // box, is untouched.
    model.toggleInRectangle({-1, -1, 101, 101});
    EXPECT_EQ(model.getSelectedIds(), (Ids{1, 99}));
    model.selectAll();
    EXPECT_EQ(model.getSelectedIds(), (Ids{1, 2, 3}));
}
