/*
 * These tests move an object or align new text in a run, then compare the object's box, its text
 * corners and the page markup before and after. The first and last tests share one table of
 * transforms, so moving and aligning meet the same scaled, turned, nested and referenced cases.
 * drawnBox renders the page before it reads a box; where a test reads the box directly, it checks
 * the value that the edit itself left behind. The other two tests pin down the written matrix and
 * the errors that must leave the markup as it was.
 */
#include "EditedPage.h"

using namespace ZolvyTest;
using testing::HasSubstr;
using testing::Not;
using ZolvyAccess::Alignment;

namespace {

struct Setting {
    const char* what;
    std::string content;
};

/// The run "abcd", named "it", under every kind of transform.
std::vector<Setting> settings()
{
    const std::string plain = run("abcd", 30, "Name='it'");
    const std::string referring = run("abcd", 30, "Name='it' RenderTransform='{StaticResource T}'");
    // The last setting multiplies 2048 by 0.00048828125, which is exactly 1. Rounded to six
    // decimals the run's scale would be 0.000488, and the product 0.999424 would shrink the text.
    return {
        {"none", plain},
        {"a scaled run", run("abcd", 30, "Name='it' RenderTransform='0.5,0,0,2,3,4'")},
        {"a turned run", run("abcd", 30, "Name='it'", transformElement("Glyphs.RenderTransform", "0,1,-1,0,90,0"))},
        {"a reference", transformResource("FixedPage", "1.5,0,0,1.5,0,0") + referring},
        {"nested canvases", "<Canvas RenderTransform='2,0,0,1,0,0'><Canvas>" +
                                transformElement("Canvas.RenderTransform", "0,0.5,-0.5,0,40,0") + plain +
                                "</Canvas></Canvas>"},
        {"a canvas's own resource", "<Canvas RenderTransform='{StaticResource T}'>" +
                                        transformResource("Canvas", "1.25,0,0,1.25,0,0") + referring + "</Canvas>"},
        {"scales that six decimals cannot hold",
         "<Canvas RenderTransform='2048,0,0,2048,0,0'>" +
             run("abcd", 30, "Name='it' RenderTransform='0.00048828125,0,0,0.00048828125,0,0'") + "</Canvas>"},
    };
}

/// The box that a new rendering gives the object.
ZOBoundingBox drawnBox(EditedPage& page, int id)
{
    // The image is dropped; the call is here for the boxes that rendering refreshes.
    page.pixels();
    return ZOPage_getBoundingBox(&page, id);
}

} // namespace

TEST(Moving, AnObjectMovesByTheDistanceAsked)
{
    for (const auto& [what, content] : settings()) {
        SCOPED_TRACE(what);
        EditedPage page(content);
        const ZOBoundingBox before = drawnBox(page, page.id());
        // The two moves must add up: 10 - 3 = 7 to the right and 1 + 4 = 5 down, measured on the
        // page whatever the run's own transform is.
        ZOPage_moveObject(&page, page.id(), 10, 1);
        ZOPage_moveObject(&page, page.id(), -3, 4);
        const ZOBoundingBox after = drawnBox(page, page.id());
        EXPECT_NEAR(after.left, before.left + 7, 0.01);
        EXPECT_NEAR(after.right, before.right + 7, 0.01);
        EXPECT_NEAR(after.top, before.top + 5, 0.01);
        // The turned run starts with its matrix in a property element, which must be gone after
        // the move.
        EXPECT_THAT(page.markup(), Not(HasSubstr("Glyphs.RenderTransform")));
    }
}

TEST(Moving, WritesTheTransformWithSixDecimals)
{
    // The distance (10, 5) is converted into the units of the enclosing canvas: under a scale of 2
    // it becomes (5, 2.5). A canvas matrix of zeros has no inverse, and there the distance is
    // written unconverted. An existing offset is added to, so 3,4 becomes 13,9.
    const char* const cases[][2] = {
        {"<Path Name='it'/>", "1,0,0,1,10.000000,5.000000"},
        {"<Path Name='it' RenderTransform='1,0,0,1,3,4'/>", "1.000000,0.000000,0.000000,1.000000,13.000000,9.000000"},
        {"<Canvas RenderTransform='2,0,0,2,0,0'><Canvas Name='it'/></Canvas>", "1,0,0,1,5.000000,2.500000"},
        {"<Canvas RenderTransform='0,0,0,0,0,0'><Path Name='it'/></Canvas>", "1,0,0,1,10.000000,5.000000"},
    };
    for (const auto& [content, transform] : cases) {
        EditedPage page(content);
        ZOPage_moveObject(&page, page.id(), 10, 5);
        EXPECT_THAT(page.markup(), HasSubstr(transform));
    }
}

TEST(Moving, WhatCannotMoveChangesNothing)
{
    EditedPage page("<Path Name='it'/>");
    const std::string markup = page.markup();
    const struct {
        int id;
        double dx;
        int error;
    } cases[] = {
        {ZOPage_getFixedPage(&page).position, 1, ERR_OBJECT_TYPE_MISMATCH},
        {page.id() + 1, 1, ERR_NAV_NO_CHILDS},
        {-1, 1, ERR_NAV_OUT_OF_TABLE},
        {page.id(), NAN, ERR_GENERIC_ERROR},
    };
    for (const auto& c : cases) {
        // Each case calls through its own copy of the handle, so an error from one case does not
        // reach the next.
        ZOHandle handle = page.handle;
        ZOPage_moveObject(&handle, c.id, c.dx, 0);
        EXPECT_EQ(handle.error, c.error);
        EXPECT_EQ(page.markup(), markup);
    }
}

TEST(Aligning, KeepsTheEdgeOrCentreUnderAnyTransform)
{
    // The share is the fixed point along the text's upper edge: 0 is its start, 0.5 its middle, 1
    // its end. The unknown value 7 must behave like Left.
    const std::pair<Alignment, double> anchors[] = {
        {Alignment::Left, 0}, {Alignment::Centre, 0.5}, {Alignment::Right, 1}, {Alignment{7}, 0}};
    for (const auto& [what, content] : settings()) {
        for (const auto& [alignment, share] : anchors) {
            SCOPED_TRACE(what + std::to_string(share));
            EditedPage page(content);
            const auto before = page.textProperties(page.id());
            const double oldLeft = drawnBox(page, page.id()).left;
            page.part().alignObject(alignment, page.id(), "{a");
            const auto after = page.textProperties(page.id());

            // Both axes count because a turned run advances along y: with 0,1,-1,0,90,0 the point
            // (10, 30) lands on (60, 10), and x along the text becomes y on the page.
            for (const int axis : {0, 1}) {
                EXPECT_NEAR(std::lerp(after[axis], after[2 + axis], share),
                            std::lerp(before[axis], before[2 + axis], share), 0.01);
            }
            // This box is read without a new rendering, so alignObject must have shifted the
            // stored one.
            EXPECT_NEAR(ZOPage_getBoundingBox(&page, page.id()).left - oldLeft, after[0] - before[0], 0.01);
            EXPECT_EQ(page.text(), "{a");
            // Text that begins with a brace is stored behind the escape {}, or it would read as a
            // markup extension.
            EXPECT_THAT(page.markup(), HasSubstr("'{}{a'"));
        }
    }
}
