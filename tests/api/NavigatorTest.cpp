/*
 * Moves a cursor through a page's markup, reads names, text and attributes, and edits the tree.
 * The cursor is a plain record, so copying it keeps a second position with an error field of its
 * own, and the tests use this to return to a place or to keep failures apart. Edits made through a
 * cursor belong to the page and show up when the package is saved.
 */
#include "support/Expect.h"
#include "support/Host.h"
#include "support/PackageBuilder.h"

using namespace ZolvyTest;

namespace {

class Navigator : public testing::Test {
protected:
    // The escapes make decoded values differ from the stored text, so a test can tell which of the
    // two it got.
    static constexpr std::string_view kMarkup = R"(<a><p:b v="1 &lt; 2">x &amp; y</p:b><c/></a>)";

    std::string name() { return textFrom(ZOContentStreamNavigator_getName, &cursor); }
    void replace(std::string_view text) { ZOXMLPartBased_replaceContentStream(&page, text.data(), text.size()); }

    // Declaration order matters here: the page is taken from the package, and the cursor from the
    // page.
    OwnedPackage package{PackageBuilder().rawPage(std::string(kMarkup)).zip()};
    ZOHandle page = package.page();
    ZOContentStreamNavigator cursor = ZOXMLPartBased_getContentStreamNavigator(&page);
    OwnedString v{"v"};
};

} // namespace

TEST_F(Navigator, WalksAndReads)
{
    // The cursor starts above the root element, so there is no parent yet and child 0 is `<a>`.
    EXPECT_FALSE(ZOContentStreamNavigator_toParent(&cursor));
    EXPECT_TRUE(ZOContentStreamNavigator_toChild(&cursor, 0));
    EXPECT_EQ(ZOContentStreamNavigator_getNumberOfChilds(&cursor), 2);
    EXPECT_FALSE(ZOContentStreamNavigator_toChild(&cursor, -1));

    OwnedString upperB("B");
    // The third argument decides about case: with 1, "B" finds nothing, and with 0 it finds `p:b`.
    // The prefix is ignored in that match.
    EXPECT_FALSE(ZOContentStreamNavigator_toChildWithName(&cursor, &upperB, 1, 1));
    EXPECT_EQ(name(), "c") << "a failed search ends on the last child";
    EXPECT_FALSE(ZOContentStreamNavigator_toSibling(&cursor));
    EXPECT_TRUE(ZOContentStreamNavigator_toParent(&cursor));
    EXPECT_TRUE(ZOContentStreamNavigator_toChildWithName(&cursor, &upperB, 0, 1));
    EXPECT_EQ(name(), "p:b");

    EXPECT_TRUE(ZOContentStreamNavigator_hasCharacterData(&cursor));
    EXPECT_EQ(textFrom(ZOContentStreamNavigator_getCharacterData, &cursor), "x & y");
    EXPECT_TRUE(ZOContentStreamNavigator_hasAttributeValue(&cursor, &v));
    EXPECT_EQ(textFrom(ZOContentStreamNavigator_getAttributeValue, &cursor, &v), "1 < 2");

    int offset = 0, length = 0;
    EXPECT_TRUE(ZOContentStreamNavigator_toAttributeValue(&cursor, &v));
    ZOContentStreamNavigator_getNodeInfo(&cursor, &offset, &length);
    // The offset and length point into the stored text, so the value is still escaped there: 8
    // characters, against 5 once decoded.
    EXPECT_EQ(kMarkup.substr(offset, length), "1 &lt; 2");
    // None of the failed moves above left an error behind.
    EXPECT_EQ(cursor.error, 0);
}

TEST_F(Navigator, EachFailureHasItsCode)
{
    ZOContentStreamNavigator_toChild(&cursor, 0);
    // All four copies stand on `<a>`, which has neither the attribute nor text of its own. Each
    // one collects a single failure.
    ZOContentStreamNavigator moved = cursor, read = cursor, text = cursor, lost = cursor;

    ZOContentStreamNavigator_toAttributeValue(&moved, &v);
    EXPECT_EQ(moved.error, ERR_PARSE);
    textFrom(ZOContentStreamNavigator_getAttributeValue, &read, &v);
    EXPECT_EQ(read.error, ERR_NAV_ATTRIBUTE_NOT_FOUND);
    textFrom(ZOContentStreamNavigator_getCharacterData, &text);
    EXPECT_EQ(text.error, ERR_NAV_NO_CHARACTER_DATA);
    // A negative id is accepted at first; the error appears only with the next move.
    EXPECT_TRUE(ZOContentStreamNavigator_toID(&lost, -5));
    ZOContentStreamNavigator_toParent(&lost);
    EXPECT_EQ(lost.error, ERR_NAV_OUT_OF_TABLE);

    // `<a>` does have a child, but a cursor that carries an error refuses to move.
    EXPECT_FALSE(ZOContentStreamNavigator_toChild(&read, 0));
    EXPECT_EQ(textFrom(ZOContentStreamNavigator_getName, &read), "a") << "this one works despite the error";

    OwnedPackage broken(PackageBuilder().rawPage("<a <").zip());
    ZOHandle brokenPage = broken.page();
    EXPECT_EQ(ZOContentStreamNavigator_new(&brokenPage).error, ERR_NO_NAVIGATOR);
    EXPECT_EQ(brokenPage.error, ERR_PARSE);
}

TEST_F(Navigator, EditsReachTheSavedPackage)
{
    OwnedString value("<&"), first("first"), last("last"), raw("<raw/>");
    ZOContentStreamNavigator_toChild(&cursor, 0);
    // Kept because `insertChild` moves the cursor it is given.
    ZOContentStreamNavigator root = cursor;
    // Setting changes only an attribute that exists; `<a>` has none, and `addAttribute` is the
    // call that makes one.
    EXPECT_FALSE(ZOContentStreamNavigator_setAttributeValue(&cursor, &v, &value));

    // The new element goes in front of child 0, and the cursor ends on `p:b`, the old first child.
    EXPECT_TRUE(ZOContentStreamNavigator_insertChild(&cursor, &first, 0, 0));
    EXPECT_EQ(name(), "p:b");
    EXPECT_TRUE(ZOContentStreamNavigator_setAttributeValue(&cursor, &v, &value));

    cursor = root;
    // Here -1 appends after `<c/>`, and the cursor ends on the new element, which therefore gets
    // the attribute.
    EXPECT_TRUE(ZOContentStreamNavigator_insertChild(&cursor, &last, -1, 1));
    EXPECT_TRUE(ZOContentStreamNavigator_addAttribute(&cursor, &v, &value));
    EXPECT_TRUE(ZOContentStreamNavigator_insertAsChild(&root, &raw));
    // Copies the element under the cursor together with its attribute, so `<last>` appears twice
    // in the result.
    EXPECT_TRUE(ZOContentStreamNavigator_insertAsChildWithNavigator(&root, &cursor));

    EXPECT_EQ(
        readZip(package.zip())["Documents/1/Pages/1.fpage"],
        R"(<a><first/><p:b v="&lt;&amp;">x &amp; y</p:b><c/><last v="&lt;&amp;"/><raw/><last v="&lt;&amp;"/></a>)");
}

TEST_F(Navigator, TheWholeTextIsReadAndReplacedOrLeftAlone)
{
    std::string tooSmall(kMarkup.size() - 1, '\0');
    ZOXMLPartBased_getContentStream(&page, tooSmall.data(), tooSmall.size());
    EXPECT_EQ(page.error, ERR_BUFFER_OVERFLOW);

    // A fresh handle drops the overflow error, so the parse error below can only come from the
    // replacement.
    page = package.page();
    replace("<a <");
    EXPECT_EQ(page.error, ERR_PARSE);
    EXPECT_EQ(contentStreamOf(page), kMarkup);

    replace("<new/>");
    EXPECT_EQ(contentStreamOf(OwnedPackage(package.zip()).page()), "<new/>");
}
