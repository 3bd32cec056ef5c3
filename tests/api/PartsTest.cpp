/*
 * Looks up images, fonts, thumbnails and core properties as parts of a package. Results come back
 * as ids in a vector or as handles, and the two listing levels treat the vector differently: a
 * page adds to what is there, while a document starts afresh and drops duplicates. A lookup that
 * fails reports its error in the handle it was asked through, not in the one it returns.
 */
#include "support/Expect.h"
#include "support/Host.h"
#include "support/PackageBuilder.h"

using namespace ZolvyTest;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

constexpr char kThumbnail[] = "http://schemas.openxmlformats.org/package/2006/relationships/metadata/thumbnail";

} // namespace

TEST(Parts, PagesAppendTheirResourcesAndDocumentsListEachOnce)
{
    const Entry a("a.png", "a"), b("b.png", "b"), font("f.ttf", "f");
    OwnedPackage package(
        PackageBuilder().page("", {b, font}).page("", {a, b}).page("").nextDocument().page("", {font}).zip());
    ZOHandle page = package.page(1);
    // Names are found with or without the leading slash.
    const unsigned short idA = ZOPage_getImage(&page, "/a.png").partId;
    const unsigned short idB = ZOPage_getImage(&page, "b.png").partId;

    OwnedVector ids(*package);
    // The result is the size of the vector, not the number added: 2, then 4 with the same ids
    // again. The page has no fonts, so the third call still gives 4.
    EXPECT_EQ(ZOPage_getImages(&page, *ids), 2);
    EXPECT_EQ(ZOPage_getImages(&page, *ids), 4);
    EXPECT_EQ(ZOPage_getFonts(&page, *ids), 4);
    ZOHandle bare = package.page(2);
    // For a page with no resources at all the result is 0, although the vector keeps its four ids.
    EXPECT_EQ(ZOPage_getImages(&bare, *ids), 0);
    EXPECT_THAT(ids.ids(), ElementsAre(idA, idB, idA, idB));

    ZOHandle document = package.document();
    EXPECT_EQ(ZODocument_getImages(&document, *ids), 2);
    // Follows first use: the first page has only b, and a appears on the second.
    EXPECT_THAT(ids.ids(), ElementsAre(idB, idA));
    EXPECT_EQ(ZODocument_getFonts(&document, *ids), 1);
    // The font is found through a page that doesn't use it, so the lookup isn't limited to the
    // page's own resources.
    EXPECT_THAT(ids.ids(), ElementsAre(ZOPage_getFont(&page, "f.ttf").partId));
    EXPECT_EQ(ZOPackage_getFonts(&package), 2) << "once for each document";

    // The tag follows from the function called, not from the part, which is an image here.
    EXPECT_EQ(ZOPage_getFont(&page, "a.png").tag, ZO_PART_FONT);
    EXPECT_EQ(ZOPage_getImage(&page, "missing.png").error, 0);
    EXPECT_EQ(page.error, ERR_ACCESS_PART_NOT_FOUND);
}

TEST(Parts, ThumbnailsBelongToWhatRelatesToThem)
{
    OwnedPackage package(PackageBuilder()
                             .page("")
                             .part({"whole.png", "w"})
                             .relate("", {"/whole.png", kThumbnail})
                             .part({"page.png", "p"})
                             .relate("Documents/1/Pages/1.fpage", {"/page.png", kThumbnail})
                             .zip());
    ZOHandle document = package.document();
    ZOHandle page = package.page();
    EXPECT_TRUE(ZOPackage_hasThumbnail(&package));
    // A document doesn't take over the thumbnail of its package or of its page.
    EXPECT_FALSE(ZOPartWithResources_hasThumbnail(&document));
    EXPECT_TRUE(ZOPartWithResources_hasThumbnail(&page));

    ZOHandle ofPackage = ZOPackage_getThumbnail(&package);
    ZOHandle ofPage = ZOPartWithResources_getThumbnail(&page);
    EXPECT_EQ(textFrom(ZOHandler_getPartName, &ofPackage), "whole.png");
    EXPECT_EQ(textFrom(ZOHandler_getPartName, &ofPage), "page.png");
    EXPECT_EQ(ofPage.tag, ZO_PART_THUMBNAIL);
}

TEST(Parts, CreatedCorePropertiesSurviveSaving)
{
    OwnedPackage package = ZOPackage_create(1, nullptr);
    EXPECT_FALSE(ZOPackage_hasCoreProperties(&package));
    ZOHandle properties = ZOPackage_createCoreProperties(&package);
    // These characters must be escaped in XML, so the round trip also tests escaping and
    // unescaping.
    ZOCoreProperties_setProperty(&properties, ZO_PROPERTY_TITLE, "Salt & <pepper>");
    // A second call gives back the existing part instead of making another.
    EXPECT_EQ(ZOPackage_createCoreProperties(&package).partId, properties.partId);
    EXPECT_THAT(readZip(package.zip())["_rels/.rels"], HasSubstr("core.coreprop"));

    OwnedPackage reopened(package.zip());
    properties = ZOPackage_getCoreProperties(&reopened);
    OwnedString value;
    EXPECT_TRUE(ZOCoreProperties_getProperty(&properties, ZO_PROPERTY_TITLE, &value));
    EXPECT_FALSE(ZOCoreProperties_getProperty(&properties, ZO_PROPERTY_CREATOR, &value));
    EXPECT_FALSE(ZOCoreProperties_getProperty(&properties, 16, &value));
    // Still the title, because the two failed reads above left the string untouched.
    EXPECT_EQ(value.text(), "Salt & <pepper>");

    ZOHandle document = reopened.document();
    // A handle of the wrong kind is ignored without an error.
    ZOCoreProperties_setProperty(&document, ZO_PROPERTY_TITLE, "ignored");
    EXPECT_EQ(document.error, 0);
    EXPECT_EQ(properties.error, 0);
}
