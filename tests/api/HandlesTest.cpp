/*
 * Checks the rules that handles follow: how errors are stored and passed on, what happens with a
 * wrong id or type, and how handles lead between package, documents, pages and elements. A handle
 * carries an owner, a part id, a tag and an error. Creating one does not prove that its part
 * exists, and once an error is set it remains, so the tests take a new handle or package where
 * they need a clean start.
 */
#include "support/Expect.h"
#include "support/Host.h"
#include "support/PackageBuilder.h"

using namespace ZolvyTest;

namespace {

void expectFailedChild(const ZOHandle& parent, const ZOHandle& child, int32_t code)
{
    EXPECT_EQ(parent.error, code);
    // A failed getter returns an otherwise empty handle that carries the same code as its parent.
    EXPECT_EQ(std::tie(child.owner, child.partId, child.tag, child.error), std::tuple(nullptr, 0u, 0, code));
}

} // namespace

TEST(Handles, TheFirstErrorStaysAndStopsLaterCalls)
{
    OwnedPackage package(PackageBuilder().page("").zip());
    ZOHandle document = package.document();

    expectFailedChild(document, ZODocument_getPage(&document, 1), ERR_OBJECT_PAGE_NOT_FOUND);
    // The document already holds an error, so nothing is created. The empty handle with error 0
    // tells a call that was refused from one that failed itself.
    const ZOHandle created = ZODocument_createPage(&document);
    EXPECT_EQ(created.owner, nullptr);
    EXPECT_EQ(created.error, 0);
    EXPECT_EQ(document.error, ERR_OBJECT_PAGE_NOT_FOUND);

    // The error belongs to the handle and not to the part: a second handle to the same document
    // starts clean and finds its one page.
    ZOHandle fresh = ZOHandler_new(&document, document.partId, document.tag);
    EXPECT_EQ(ZODocument_getNumberOfPages(&fresh), 1u);
    EXPECT_EQ(ZODocument_new(&document, document.partId).owner, nullptr) << "this maker looks at the error";
    EXPECT_EQ(ZOImage_new(&document, 3).owner, package->owner) << "this one does not";
}

TEST(Handles, WhatAPackageLacksIsAnErrorInBothHandles)
{
    const struct {
        ZOHandle (*get)(ZOHandle*);
        int32_t code;
    } cases[] = {
        {[](ZOHandle* package) { return ZOPackage_getDocument(package, 0); }, ERR_OBJECT_DOCUMENT_NOT_FOUND},
        {ZOPackage_getCoreProperties, ERR_OBJECT_NO_CORE_PROPERTIES},
        {ZOPackage_getPrintTicket, ERR_OBJECT_NOT_FOUND},
        {ZOPackage_getThumbnail, ERR_OBJECT_NO_THUMBNAIL},
        {ZOPartWithResources_getThumbnail, ERR_OBJECT_NO_THUMBNAIL},
    };
    for (const auto& c : cases) {
        // Each case needs its own package, since the error of the case before would stay in the
        // handle.
        OwnedPackage package = ZOPackage_create(0, nullptr);
        const ZOHandle child = c.get(&package);
        expectFailedChild(*package, child, c.code);
    }
}

TEST(Handles, AWrongIdOrTypeIsAnErrorNotACast)
{
    OwnedPackage package(PackageBuilder().page("").zip());
    const ZOHandle page = package.page();
    EXPECT_TRUE(ZOHandler_doesExist(&page));

    // Making the handle and asking whether it exists both leave the error at 0; the first call
    // that needs the part sets it.
    ZOHandle pastTheEnd = ZOHandler_new(&page, 999, ZO_PART_FIXED_DOCUMENT_SEQUENCE);
    EXPECT_FALSE(ZOHandler_doesExist(&pastTheEnd));
    EXPECT_EQ(pastTheEnd.error, 0);
    ZOPackage_getDirty(&pastTheEnd);
    EXPECT_EQ(pastTheEnd.error, ERR_ACCESS_PART_ID_OUT_OF_RANGE);

    // The id is valid but belongs to a page, so the type check has to catch it, and the count
    // falls back to 0.
    ZOHandle mistaken = ZODocument_new(&page, page.partId);
    EXPECT_FALSE(ZOHandler_doesExist(&mistaken));
    EXPECT_EQ(ZODocument_getNumberOfPages(&mistaken), 0u);
    EXPECT_EQ(mistaken.error, ERR_OBJECT_TYPE_MISMATCH);
}

TEST(Handles, LeadDownToPagesAndBackUp)
{
    const std::string zip = PackageBuilder().page("").nextDocument().page("").rawPage(pageMarkup("", 816, 10.5)).zip();
    OwnedPackage package(zip);
    EXPECT_EQ(ZOPackage_getNumberOfPages(&package), 3);

    // Indexes count from 0 and part names from 1, so page(1, 1) is page 2 of document 2.
    ZOHandle page = package.page(1, 1);
    EXPECT_EQ(textFrom(ZOHandler_getPartName, &page), "Documents/2/Pages/2.fpage");
    EXPECT_EQ(ZOPackage_getTypeForID(&package, page.partId), ZO_PART_FIXED_PAGE);
    // The page is loaded only when its size is asked for, so this check has to come before that
    // call.
    EXPECT_FALSE(ZOHandler_isInMemory(&page));
    double width = 0, height = 0;
    ZOPage_getPageSize(&page, &width, &height);
    EXPECT_EQ(std::pair(width, height), std::pair(816.0, 10.5));
    EXPECT_TRUE(ZOHandler_isInMemory(&page));

    ZOHandle document = ZOPage_getDocument(&page);
    EXPECT_EQ(ZOPage_getPageNumber(&page), 1);
    EXPECT_EQ(ZODocument_getPageNumberOf(&document, page), 1);
    EXPECT_EQ(ZODocument_getDocumentNumber(&document), 1);
    EXPECT_EQ(ZOPackage_getDocumentNumberOf(&package, document), 1);
    EXPECT_EQ(ZODocument_getPackage(&document).partId, package->partId);

    // The twin has parts of the same ids, but they are not these.
    OwnedPackage twin(zip);
    // Both packages come from the same bytes, so only the owner can tell their parts apart. The
    // errors land in the handles that were asked, document and package, which is why these calls
    // come last.
    ZODocument_getPageNumberOf(&document, twin.page(1, 1));
    EXPECT_EQ(document.error, ERR_ACCESS_UNKNOWN_PAGE);
    ZOPackage_getDocumentNumberOf(&package, twin.document(1));
    EXPECT_EQ(package->error, ERR_ACCESS_UNKNOWN_DOCUMENT);
}

TEST(Handles, LeadToElements)
{
    OwnedPackage package(PackageBuilder().page("<Canvas/>").zip());
    ZOHandle page = package.page();
    const ElementHandle root = ZOPage_getFixedPage(&page);
    EXPECT_EQ(root.kind, ZAX_KIND_FIXED_PAGE);

    ZOContentStreamNavigator navigator = ZOContentStreamNavigator_new(&page);
    // The navigator starts from the root's position and steps to its first child; the position
    // reached there is what identifies the canvas to the page.
    ZOContentStreamNavigator_toID(&navigator, root.position);
    ASSERT_TRUE(ZOContentStreamNavigator_toChild(&navigator, 0));
    ElementHandle canvas{};
    ZOPage_getObject(&page, navigator.position, &canvas);
    EXPECT_EQ(std::tie(canvas.owner, canvas.kind, canvas.position), std::tuple(root.owner, 35, navigator.position));

    EXPECT_EQ(ZOPage_getStoryFragments(&page).error, ERR_ACCESS_PART_NOT_FOUND);
    ZOHandle document = package.document();
    EXPECT_FALSE(ZODocument_hasDocumentStructure(&document));
    EXPECT_EQ(ZODocument_getDocumentStructure(&document).error, ERR_ACCESS_PART_NOT_FOUND);
}
