// What the element exports do with handles and strings that name nothing.

#include "markup/Markup.h"
#include "support/Expect.h"

#include <functional>

namespace ZolvyTest {
namespace {

// The error word is not compared, so a handle that carries an error still counts as empty when
// owner, kind and position are zero.
bool isEmpty(const ElementHandle& handle)
{
    return !handle.owner && handle.kind == 0 && handle.position == 0;
}

/// One export of each pattern. Each returns whether its result was the neutral one.
const std::function<bool(ElementHandle*)> kCalls[] = {
    [](ElementHandle* path) { return ZAXPath_setOpacity(path, 0.5), true; },
    [](ElementHandle* path) { return ZAXPath_setName(path, Lent{"a"}), true; },
    [](ElementHandle* path) { return ZAXSolidColorBrush_intialize(path, Lent{"a"}), true; },
    [](ElementHandle* path) {
        // The 7 is there before the call, so a getter that wrote a default such as 0 or 1 for a
        // useless handle would be noticed.
        double value = 7;
        ZAXPath_getOpacity(path, &value);
        return value == 7;
    },
    [](ElementHandle* path) {
        Lent value{"old"};
        ZAXPath_getFill(path, &value.record);
        return value.text == "old";
    },
    [](ElementHandle* path) { return ZAXPath_hasFill(path) == 0; },
    [](ElementHandle* path) { return ZAXPath_removeFill(path) == 0; },
    [](ElementHandle* path) { return ZAXPath_getNumChilds(path) == 0; },
    [](ElementHandle* path) { return ZAXPath_getNumPathData(path) == 0; },
    [](ElementHandle* path) { return ZAXPath_deletePathData(path) == 0; },
    [](ElementHandle* path) { return isEmpty(ZAXPath_getChild(path, 0)); },
    [](ElementHandle* path) { return isEmpty(ZAXPath_getPathData(path, 0)); },
    [](ElementHandle* path) { return isEmpty(ZAXPath_createPathFill(path, 0)); },
};

TEST(ElementHandle, OneThatNamesNothingGivesNeutralResultsAndChangesNothing)
{
    // The Fill attribute and the Path.Data child give hasFill, removeFill and getNumPathData
    // something to find on a live Path, so that a 0 from them comes from the state of the handle.
    const std::string path = "<Path Fill='#000000'><Path.Data/></Path>";
    Markup markup("<Canvas>" + path + path + "</Canvas>");
    ElementHandle canvas = markup.handle();
    const ElementHandle removed = ZAXCanvas_getPath(&canvas, 0);
    const ElementHandle alive = ZAXCanvas_getPath(&canvas, 1);
    ASSERT_EQ(ZAXCanvas_deletePath(&canvas), 1);
    const std::string before = markup.text();

    // The handle in error names a live Path, yet its ERR_PARSE must stay and keep the call from
    // acting. Removed and made-up positions earn a new error, while the empty handle gets none.
    const struct {
        const char* what;
        ElementHandle handle;
        int32_t error;
    } cases[] = {
        {"empty", {}, ERR_NONE},
        {"in error", {alive.owner, alive.kind, alive.position, ERR_PARSE}, ERR_PARSE},
        {"removed", removed, ERR_NAV_OUT_OF_TABLE},
        {"made up", {alive.owner, -5, -5, ERR_NONE}, ERR_NAV_OUT_OF_TABLE},
        // The token above the root element: a child there would be a second root.
        {"at the root token", {alive.owner, alive.kind, 0, ERR_NONE}, ERR_NAV_NO_CHILDS},
    };
    for (const auto& call : kCalls) {
        SCOPED_TRACE(&call - kCalls);
        EXPECT_TRUE(call(nullptr));
        // Each row is copied, because a call may write an error into the handle and the next
        // export has to start from the same state.
        for (auto [what, handle, error] : cases) {
            EXPECT_TRUE(call(&handle)) << what;
            EXPECT_EQ(handle.error, error) << what;
        }
        EXPECT_EQ(markup.text(), before);
    }
}

TEST(ElementHandle, AParentInErrorGivesTheEmptyHandleWithoutAnError)
{
    Markup markup("<Canvas><Path/></Canvas>");
    ElementHandle canvas = markup.handle();
    canvas.error = ERR_PARSE;
    // The error stays with the parent: the returned handle says ERR_NONE, so a caller has to look
    // at the parent to learn of the failure.
    EXPECT_EQ(ZAXCanvas_getChild(&canvas, 0).error, ERR_NONE);
}

// The delete and the create move the element from place 1 to 0 and back to 1 among its siblings.
// The handle must still reach the Path named mine, not the new one in front, and must survive the
// undo of all three edits.
TEST(ElementHandle, StaysOnItsElementThroughOtherEditsAndUndo)
{
    Markup markup("<Canvas><Glyphs/><Path Name='mine'/></Canvas>");
    ElementHandle canvas = markup.handle();
    ElementHandle path = ZAXCanvas_getPath(&canvas, 0);
    markup.document.checkpoint();
    ZAXCanvas_deleteGlyphs(&canvas);
    ZAXCanvas_createPath(&canvas, 0);
    ZAXPath_setName(&path, Lent{"renamed"});
    EXPECT_THAT(markup.text(), testing::EndsWith("<Path/><Path Name='renamed'/></Canvas>"));

    markup.document.undo();
    Lent name;
    ZAXPath_getName(&path, &name.record);
    EXPECT_EQ(name.text, "mine");
}

TEST(ElementHandle, NullPointersAndStringsWithoutPayloadChangeNothing)
{
    const std::string source = "<Path Name='a' Opacity='0.5'/>";
    Markup markup(source);
    ElementHandle path = markup.handle();
    // No string and a zero error word: reading into it or setting from it must leave both handle
    // and markup as they were.
    ZOString hollow{};
    ZAXPath_getName(&path, nullptr);
    ZAXPath_getName(&path, &hollow);
    ZAXPath_getOpacity(&path, nullptr);
    ZAXPath_getStrokeLineJoin(&path, nullptr);
    ZAXPath_setName(&path, hollow);
    EXPECT_EQ(path.error, ERR_NONE);

    // Without a string to set, the handle takes over the error of the record, and Name keeps its
    // value.
    ZAXPath_setName(&path, {nullptr, ERR_OUT_OF_MEMORY});
    EXPECT_EQ(path.error, ERR_OUT_OF_MEMORY);
    EXPECT_EQ(markup.text(), source);
}

TEST(ElementHandle, TheErrorWordOfAStringWithPayloadIsIgnored)
{
    Markup markup("<Path/>");
    ElementHandle path = markup.handle();
    std::string in = "a", out;
    ZOString result{&out, ERR_PARSE};
    // With a string present, ERR_PARSE in the record stops neither this write nor the read after
    // it.
    ZAXPath_setName(&path, {&in, ERR_PARSE});
    ZAXPath_getName(&path, &result);
    EXPECT_EQ(out, "a");
}

} // namespace
} // namespace ZolvyTest
