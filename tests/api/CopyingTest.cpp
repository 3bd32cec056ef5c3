// One rule for every way of copying: the saved package is valid, and each page draws what it drew before.

#include "package/PartNames.h"
#include "support/Corpus.h"
#include "support/Expect.h"
#include "support/Files.h"
#include "support/Fonts.h"
#include "support/Host.h"
#include "support/Images.h"
#include "support/PackageBuilder.h"
#include "support/PackageChecks.h"
#include "support/Pictures.h"

namespace ZolvyTest {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Key;
using testing::Not;

// Colours have no alpha here, as in what Picture::at returns; png() adds the opaque alpha, which
// makes 0xFFFF0000 of red.
constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kGreen = 0x00FF00;
constexpr uint32_t kBlue = 0x0000FF;
const std::string kXps = "application/vnd.ms-package.xps-";

std::string png(uint32_t rgb)
{
    return pngFile(solidImage(4, 4, 0xFF000000 | rgb));
}

// The Viewbox of 4 by 4 fits the images of png(), and the Viewport covers the whole page of 100 by
// 100, so a column shows its image's colour wherever it stands. The source is not escaped and must
// hold no double quote.
std::string brush(const std::string& source, const std::string& more = "")
{
    return "<ImageBrush " + more + " ImageSource=\"" + source +
           R"(" Viewbox="0,0,4,4" Viewport="0,0,100,100" ViewboxUnits="Absolute" ViewportUnits="Absolute"/>)";
}

/// A column 20 wide that shows an image.
std::string column(int left, const std::string& source)
{
    // For a left of 40 the path runs from x 40 to 60 and from y 0 to 60, so the tests sample its
    // middle at (50, 30).
    return "<Path Data=\"M " + std::to_string(left) + ",0 h 20 v 60 h -20 z\"><Path.Fill>" + brush(source) +
           "</Path.Fill></Path>";
}

// The baseline at y 90 puts the text below the columns, which end at 60, so it does not disturb
// the colours sampled there.
std::string text(const std::string& font, const std::string& more = "")
{
    return "<Glyphs " + more + " FontUri=\"" + font +
           R"(" FontRenderingEmSize="30" OriginX="5" OriginY="90" Fill="#000000" UnicodeString="Copy"/>)";
}

Picture draw(ZOHandle page)
{
    const Picture picture = renderPage(page, 100, 100);
    EXPECT_EQ(page.error, ERR_NONE);
    return picture;
}

std::vector<Picture> drawAll(OwnedPackage& package)
{
    std::vector<Picture> pictures;
    for (const ZOHandle& page : package.pages())
        pictures.push_back(draw(page));
    return pictures;
}

// The pages are compared before and after a save, in order and in number, because a copy may draw
// well from memory and still leave a wrong name or relationship in the saved package. The ASSERT
// ends this function only; the test that called it goes on.
void expectSound(OwnedPackage& package, const std::vector<Picture>& expected)
{
    ASSERT_EQ(package->error, ERR_NONE);
    EXPECT_TRUE(drawAll(package) == expected);
    const std::string zip = package.zip();
    EXPECT_TRUE(isValidPackage(zip));
    OwnedPackage reopened(zip);
    EXPECT_TRUE(drawAll(reopened) == expected);
}

std::string nameOf(ZOHandle part)
{
    return textFrom(ZOHandler_getPartName, &part);
}

std::vector<std::string> pageNamesOf(OwnedPackage& package)
{
    std::vector<std::string> names;
    for (const ZOHandle& page : package.pages())
        names.push_back(nameOf(page).substr(nameOf(page).rfind('/') + 1));
    return names;
}

/// Two pages with all that is hard to copy: namesakes, unusual content types, and references in every syntax.
std::string awkwardPackage()
{
    // The first page names its images by a relative path, by an absolute one in another letter
    // case, with an escaped space inside a ColorConvertedBitmap, and through a remote dictionary.
    // Each source fills a column of its own, so a reference that leads to the wrong image changes
    // a known colour.
    const std::string first =
        R"(<FixedPage.Resources><ResourceDictionary Source="../res/shared.xml"/></FixedPage.Resources>)" +
        column(0, "../res/a/image.png") + column(20, "/res/b/IMAGE.png") +
        column(40, "{ColorConvertedBitmap ../res/two%20words.pic ../res/a/p.icc}") +
        R"(<Path Data="M 60,0 h 20 v 60 h -20 z" Fill="{StaticResource remote}" FixedPage.NavigateUri="../b/page.xaml"/>)"
        R"(<Path Data="M 90,0 v 60" StrokeThickness="9" Stroke="ContextColor ../res/b/p.icc 1,0,0,0"/>)" +
        text(std::string("..") + kObfuscatedFontName);
    // The second page has its dictionary inline and links to the document part itself, whose name
    // changes when the document is merged into another package.
    const std::string second =
        R"(<FixedPage.Resources><ResourceDictionary><SolidColorBrush x:Key="local" Color="ContextColor /res/a/p.icc 1,0,1,1"/>)"
        R"(</ResourceDictionary></FixedPage.Resources><Path Data="M 0,0 h 50 v 50 z" Fill="{StaticResource local}"/>)" +
        column(60, "../res/b/IMAGE.png") + text("../res/font.ttf", R"(FixedPage.NavigateUri="../main.fdoc#top")");

    // The builder's own document part is left out, and main.fdoc at the root takes its place. Both
    // pages are called page.xaml in different folders, so they clash as soon as a copy puts them
    // into one.
    PackageBuilder builder;
    builder.without("Documents/1/FixedDocument.fdoc")
        .part({"FixedDocumentSequence.fdseq",
               R"(<FixedDocumentSequence><DocumentReference Source="main.fdoc"/></FixedDocumentSequence>)"})
        .part({"main.fdoc", R"(<FixedDocument><PageContent Source="a/page.xaml"/><PageContent Source="b/page.xaml"/>)"
                            "</FixedDocument>"})
        .part({"outline.struct",
               R"(<DocumentStructure><OutlineEntry OutlineTarget="main.fdoc#top"/></DocumentStructure>)"})
        .relate("main.fdoc", {"outline.struct", "documentstructure"})
        .part({"a/page.xaml", pageMarkup(first)})
        .part({"b/page.xaml", pageMarkup(second)})
        .contentType("xaml", kXps + "fixedpage+xml")
        .part({"res/shared.xml",
               "<ResourceDictionary>" + brush("c/image.png", "x:Key=\"remote\"") + "</ResourceDictionary>"})
        .contentType("/res/shared.xml", kXps + "resourcedictionary+xml")
        .relate("res/shared.xml", {"c/image.png"})
        .contentType("pic", "image/png")
        .relate("a/page.xaml", {"../res/shared.xml"})
        .relate("a/page.xaml", {"https://example.com/", "hyperlink"})
        .relate("b/page.xaml", {"../res/b/image.png"})
        .relate("b/page.xaml", {"../res/a/p.icc"})
        .part({"res/font.ttf", fontBytes(kDejaVuSansMono)})
        .relate("b/page.xaml", {"../res/font.ttf"});
    // The names begin with a slash, so ".." before them gives a path relative to the page's
    // folder: "../res/a/image.png" from a/page.xaml leads to /res/a/image.png.
    for (const Entry& resource : std::vector<Entry>{{"/res/a/image.png", png(kRed)},
                                                    {"/res/b/image.png", png(kGreen)},
                                                    {"/res/c/image.png", png(kBlue)},
                                                    {"/res/two words.pic", png(0x808000)},
                                                    {"/res/a/p.icc", "one profile"},
                                                    {"/res/b/p.icc", "another"},
                                                    {kObfuscatedFontName, obfuscated(trueTypeFont())}})
        builder.part(resource).relate("a/page.xaml", {".." + resource.name});
    // The letter in each story tells the tests whether a page kept its own story after a merge.
    for (const std::string page : {"a", "b"})
        builder.part({page + "/story.frag", "<StoryFragments>" + page + "</StoryFragments>"})
            .relate(page + "/page.xaml", {"story.frag", "storyfragments"});
    return builder.zip();
}

/// A page whose resources have the names that the awkward ones would get, and other content.
std::string crowdedPackage()
{
    // The font takes the file name of the awkward page's font but holds other bytes, so a copy
    // that went by the name alone would draw the text in the wrong typeface.
    const std::string font =
        "/Documents/1/Resources/Fonts/" + std::string(ZolvyAccess::fileNameOf(kObfuscatedFontName));
    return PackageBuilder()
        .page(column(80, "../Resources/Images/image.png") + text(font),
              {{"Documents/1/Resources/Images/image.png", png(0x00FFFF)},
               {font, obfuscated(fontBytes(kLiberationSerif))}})
        .zip();
}

class Copying : public testing::Test {
protected:
    // The packages must be declared before the handle and the pictures, which are made from them.
    // The pictures are drawn before a test copies anything, so they show the pages as they were.
    OwnedPackage source{awkwardPackage()};
    OwnedPackage target{crowdedPackage()};
    ZOHandle document = target.document();
    const Picture first = draw(source.page(0));
    const Picture second = draw(source.page(1));
    const Picture own = draw(target.page());
};

TEST_F(Copying, TheAwkwardPagesAreSoundToBeginWith)
{
    expectSound(source, {first, second});
    // The four samples stand for four ways of reference: relative, absolute in another letter
    // case, colour-converted, and through the remote dictionary. Without this check a page that
    // drew nothing would pass the other tests, as it would be compared with an equally empty
    // picture.
    EXPECT_THAT((std::vector{first.at(10, 30), first.at(30, 30), first.at(50, 30), first.at(70, 30)}),
                ElementsAre(kRed, kGreen, 0x808000, kBlue));
}

TEST_F(Copying, AMergeKeepsPagesLinksAndStories)
{
    // Progress is reported as a percentage, once at the start and once after each page: with two
    // pages 0, then 1 of 2 as 50, then 2 of 2 as 100.
    std::vector<int> steps;
    ZOPackage_addDocument(
        &target, source.document(), [](void* to, int at, int) { static_cast<std::vector<int>*>(to)->push_back(at); },
        &steps);
    // The document just merged is now merged again from the target itself, so source and
    // destination are one package.
    ZOPackage_addDocument(&target, target.document(1), nullptr, nullptr);
    EXPECT_THAT(steps, ElementsAre(0, 50, 100));
    expectSound(target, {own, first, second, first, second});

    const auto saved = readZip(target.zip());
    // Stories are numbered by page, so the second page's story, which holds "b", has to be in
    // 2.frag.
    EXPECT_THAT(saved.at("Documents/2/Structure/Fragments/2.frag"), HasSubstr(">b<"));
    EXPECT_THAT(saved.at("Documents/2/Structure/outline.struct"), HasSubstr("/Documents/2/FixedDocument.fdoc#top"));
    // The namesakes now share a folder, so the second became page_0.xaml, and the first page's
    // link "../b/page.xaml" has to follow it there.
    EXPECT_THAT(saved.at("Documents/2/Pages/page.xaml"), HasSubstr("/Documents/2/Pages/page_0.xaml"));
    EXPECT_THAT(saved.at("Documents/2/Pages/page_0.xaml"), HasSubstr("/Documents/2/FixedDocument.fdoc#top"));
    EXPECT_THAT(saved.at("Documents/2/Pages/_rels/page.xaml.rels"), HasSubstr("https://example.com/"));
    ZOHandle page = target.page(1, 1);
    EXPECT_EQ(ZOPage_getDocument(&page).partId, target.document(1).partId);
}

TEST_F(Copying, InsertedPagesShiftTheNamesBehindThemAndShareEqualResources)
{
    // The target starts with its own page. The insertions give second, own; then second, first,
    // own; then second, first, own, first; and at last, with the page at index 2 copied to the
    // front, own, second, first, own, first.
    ZODocument_insertPage(&document, source.page(1), 0);
    ZODocument_insertPage(&document, source.page(0), 1);
    OwnedVector images(*target);
    const int imageCount = ZODocument_getImages(&document, *images);
    ZODocument_insertPage(&document, source.page(0), 3);
    ZODocument_insertPage(&document, target.page(2), 0);
    ASSERT_EQ(document.error, ERR_NONE);

    expectSound(target, {own, second, first, own, first});
    EXPECT_THAT(pageNamesOf(target), ElementsAre("1.fpage", "2.fpage", "3.fpage", "4.fpage", "5.fpage"));
    // The count was taken when both awkward pages were in. Inserting one of them and the target's
    // own page once more must reuse the equal images and not add copies.
    EXPECT_EQ(ZODocument_getImages(&document, *images), imageCount);
    EXPECT_THAT(readZip(target.zip()), Contains(Key("Documents/1/Resources/Fonts/font_x1.ttf")));

    // Both a place far beyond the end and a negative one mean that the page is appended.
    for (const int pastTheEnd : {99, -1}) {
        const ZOHandle appended = ZODocument_insertPage(&document, source.page(1), pastTheEnd);
        EXPECT_EQ(document.error, ERR_NONE) << "a page that was added is no failure";
        EXPECT_EQ(appended.partId, target.pages().back().partId);
        EXPECT_TRUE(draw(appended) == second);
    }
}

TEST_F(Copying, PagesThatLeaveTheirFolderStillFindTheirResources)
{
    ZOHandle holder = source.document();
    ZODocument_insertPage(&holder, target.page(), 0);
    expectSound(source, {own, first, second});
    // The insertion renames the page that was a/page.xaml to 2.fpage, so its relative references
    // no longer start from its old folder and have to be led anew. The other page stays page.xaml.
    EXPECT_THAT(pageNamesOf(source), ElementsAre("1.fpage", "2.fpage", "page.xaml")) << "the last is linked to";

    OwnedPackage versioned(awkwardPackage());
    ZOHandle edited = versioned.page(0);
    // The checkpoint keeps markup whose relative references hold from the page's present folder.
    // Such a page therefore keeps its name when another is inserted before it, and the markup that
    // the undo brings back still finds its resources.
    ZOPage_checkpoint(&edited);
    holder = versioned.document();
    ZODocument_insertPage(&holder, target.page(), 0);
    ZOPage_undo(&edited);
    expectSound(versioned, {own, first, second});
    EXPECT_THAT(pageNamesOf(versioned), ElementsAre("1.fpage", "page.xaml", "page.xaml"));
}

TEST_F(Copying, APageThatALinkNamesKeepsItsName)
{
    // The link has spaces around its equals sign and stands in single quotes, and a Name attribute
    // has "NavigateUri" as its value, so a plain search for the usual spelling would miss the link
    // or take the wrong attribute for it. The third page is named by the outline instead.
    OwnedPackage package(PackageBuilder()
                             .page(R"(<Canvas Name="NavigateUri" FixedPage.NavigateUri = '2.fpage#top'/>)")
                             .page("")
                             .page("")
                             .page("")
                             .part({"outline.struct", R"(<OutlineEntry OutlineTarget="/Documents/1/Pages/3.fpage"/>)"})
                             .zip());
    ZOHandle linking = package.page();
    ZOPage_checkpoint(&linking);
    const std::string unlinked = pageMarkup("");
    // The current markup links to nothing any more. The link lives on in the checkpoint alone and
    // still has to protect the name of the second page.
    ZOXMLPartBased_replaceContentStream(&linking, unlinked.data(), static_cast<int>(unlinked.size()));

    ZOHandle holder = package.document();
    ZODocument_insertPage(&holder, target.page(), 1);
    // The new page in second place would be 2.fpage, but that name is kept for the page linked to,
    // so it becomes 2_0.fpage. The third page keeps its name for the outline, and the former
    // 4.fpage, named by nothing, takes the number of its new place, 5.
    EXPECT_THAT(pageNamesOf(package), ElementsAre("1.fpage", "2_0.fpage", "2.fpage", "3.fpage", "5.fpage"));
}

TEST_F(Copying, AfterARemovalNoNewPageTakesANameInUse)
{
    // The pages are now own, first, second. After the first removal, first and second are left;
    // the blank page is added at index 2 and removed again; the removed page goes back to index 2
    // and second to index 1, which gives first, second, second, own.
    ZODocument_insertPage(&document, source.page(0), 1);
    ZODocument_insertPage(&document, source.page(1), 2);
    ZOHandle removed = target.page(0);
    ZODocument_removePage(&document, 0);
    EXPECT_FALSE(ZOHandler_doesExist(&removed));

    ZOHandle created = ZODocument_createPage(&document);
    EXPECT_THAT(contentStreamOf(created), Not(HasSubstr("Path")));
    ZODocument_removePage(&document, 2);
    // The handle of a removed page still serves as a source, although the page no longer exists as
    // part of the package.
    ZODocument_insertPage(&document, removed, 2);
    ZODocument_insertPage(&document, source.page(1), 1);
    ASSERT_EQ(document.error, ERR_NONE);
    expectSound(target, {first, second, second, own});
}

TEST_F(Copying, WhatNamesAPageFollowsItsRenamingAndGoesWithIt)
{
    const std::string page = "Documents/1/Pages/1.fpage";
    // The page is named in three places: the document's markup, a content type of its own, and a
    // relationship of the document. All have to change when it is renamed and go when it is
    // removed.
    OwnedPackage package(PackageBuilder()
                             .page(column(0, "/a.png"), {{"a.png", png(kRed)}})
                             .contentType("/" + page, kXps + "fixedpage+xml")
                             .relate("Documents/1/FixedDocument.fdoc", {"/" + page, "other"})
                             .zip());
    // Each call saves the package anew, so it shows the relationships as they are at that moment.
    const auto relationships = [&] { return readZip(package.zip()).at("Documents/1/_rels/FixedDocument.fdoc.rels"); };
    ZOHandle holder = package.document();
    ZODocument_insertPage(&holder, target.page(), 0);
    EXPECT_THAT(relationships(), HasSubstr("Pages/2.fpage"));
    ZODocument_removePage(&holder, 1);
    EXPECT_THAT(relationships(), Not(HasSubstr(".fpage")));
    expectSound(package, {own});
}

TEST_F(Copying, APageOnTopBringsItsResourcesAndNamespaces)
{
    for (const unsigned index : {0, 1}) {
        // The raw page declares no namespaces, so the copied markup has to bring those it uses,
        // such as the prefix of x:Key. The xmllint run below would complain of an undeclared
        // prefix.
        OwnedPackage package(PackageBuilder().rawPage(R"(<FixedPage Width="100" Height="100"/>)").zip());
        ZOHandle page = package.page();
        EXPECT_EQ(ZOPage_copyPageOnTop(&page, source.page(index)).kind, ZAX_KIND_CANVAS);
        expectSound(package, {index == 0 ? first : second});

        const ScratchFolder folder;
        EXPECT_EQ(runCommand("xmllint --noout " + folder.write("page.xml", contentStreamOf(page))).output, "");
    }

    ZOHandle page = target.page();
    ZOPage_copyPageOnTop(&page, source.page(0));
    // The page is copied onto itself, so the markup being read is also the markup being changed.
    ZOPage_copyPageOnTop(&page, page);
    const Picture both = draw(page);
    EXPECT_THAT((std::vector{both.at(10, 30), both.at(70, 30), both.at(82, 30)}), ElementsAre(kRed, kBlue, 0x00FFFF));
    EXPECT_THAT(contentStreamOf(page), HasSubstr("/Documents/1/Resources/Images/image_1.png"))
        << "image_0 is the dictionary's";
    expectSound(target, {both});
}

TEST_F(Copying, NormalisingUsesCanonicalNamesThatExist)
{
    ZOHandle versioned = source.page(1);
    // The checkpoint is taken before normalising, so the undo at the end brings back markup with
    // the old names, whose parts must still be there.
    ZOPage_checkpoint(&versioned);
    for (ZOHandle& page : source.pages())
        ZOPage_normalizeContentStream(&page);
    expectSound(source, {first, second});

    ZOHandle page = source.page(0);
    const std::string normalized = contentStreamOf(page);
    EXPECT_THAT(normalized, HasSubstr("\"/Documents/1/Resources/Images/image.png\""));
    OwnedVector fonts(*source);
    EXPECT_EQ(ZOPage_getFonts(&page, *fonts), 1);

    // A second run on a normalised page must change nothing: neither the markup nor the number of
    // parts.
    const std::size_t partCount = readZip(source.zip()).size();
    ZOPage_normalizeContentStream(&page);
    EXPECT_EQ(contentStreamOf(page), normalized);
    EXPECT_EQ(readZip(source.zip()).size(), partCount);

    ZOPage_undo(&versioned);
    expectSound(source, {first, second});
}

TEST_F(Copying, NormalisingLeadsBorrowedMarkupToTheResourcesCopiedForIt)
{
    // This package has a red image under the very name that the borrowed markup uses for the
    // source's green one. Green at the end shows that the reference was led to the copied image
    // and not to its namesake.
    OwnedPackage package(PackageBuilder().page("").page("", {{"res/b/image.png", png(kRed)}}).zip());
    ZOHandle page = package.page();
    ZOHandle from = source.page(1);
    ZOPage_copyResourcesFrom(&page, &from);
    const std::string markup = pageMarkup(column(0, "/res/b/image.png") + text("../res/font.ttf"));
    ZOXMLPartBased_replaceContentStream(&page, markup.data(), static_cast<int>(markup.size()));
    ZOPage_normalizeContentStream(&page);

    EXPECT_EQ(draw(page).at(10, 30), kGreen);
    EXPECT_TRUE(isValidPackage(package.zip()));
}

TEST_F(Copying, AResourceIsAddedUnderItsOwnFileNameOrNotAtAll)
{
    ZOHandle from = source.page(0);
    ZOHandle page = target.page();
    // The flag is cleared first, so the check after the next call shows that adding a font in this
    // way does not mark the package as changed.
    ZOPackage_setDirty(&target, 0);
    EXPECT_EQ(nameOf(ZOPage_addFont(&page, ZOPage_getFont(&from, "res/font.ttf"))),
              "Documents/1/Resources/Fonts/font.ttf");
    EXPECT_FALSE(ZOPackage_getDirty(&target));
    const auto before = readZip(target.zip());

    // The target has another image under this file name. Here the name is not altered to make
    // room, as it is when pages are copied; the call fails.
    EXPECT_EQ(ZOPage_addImage(&page, ZOPage_getImage(&from, "res/a/image.png")).error,
              ERR_ACCESS_PART_NAME_ALREADY_IN_USE);
    // A handle keeps the error of its last call, so the page is fetched anew before the next case.
    page = target.page();
    EXPECT_EQ(ZOPage_addImage(&page, from).error, ERR_OBJECT_TYPE_MISMATCH);
    page = target.page();
    ZOPage_copyResourcesFrom(&page, &from);
    EXPECT_EQ(page.error, ERR_ACCESS_PART_NAME_ALREADY_IN_USE);
    // One clash makes the whole copying of resources fail, and none of those without a clash may
    // stay behind.
    EXPECT_EQ(readZip(target.zip()).size(), before.size());
    expectSound(target, {own});

    OwnedPackage empty(PackageBuilder().page("").zip());
    page = empty.page();
    ZOPage_copyResourcesFrom(&page, &from);
    OwnedVector images(*empty);
    // The four are the three images named image.png in different folders and "two words.pic"; the
    // colour profiles do not count as images.
    EXPECT_EQ(ZOPage_getImages(&page, *images), 4);
    EXPECT_EQ(ZOPage_getStoryFragments(&page).error, ERR_NONE);
    EXPECT_TRUE(isValidPackage(empty.zip()));
}

TEST_F(Copying, FilesOfOneNameStayApartUnlessTheyAreEqual)
{
    const ScratchFolder folder;
    ZOHandle page = target.page();
    // The file is called photo.jpeg but holds a PNG, and the part's extension comes from the
    // content. Equal bytes lead to the part that is there already, while other bytes under the
    // same name get a numbered one.
    const auto add = [&](uint32_t color) {
        return nameOf(ZOPage_addImageFile(&page, folder.write("photo.jpeg", png(color)).c_str()));
    };
    EXPECT_EQ(add(kRed), "Documents/1/Resources/Images/photo.png");
    EXPECT_EQ(add(kRed), "Documents/1/Resources/Images/photo.png");
    EXPECT_EQ(add(kBlue), "Documents/1/Resources/Images/photo_0.png");
    EXPECT_EQ(ZOPage_addFontFile(&page, kNimbusSansCff).tag, ZO_PART_FONT);
    EXPECT_EQ(ZOPage_addFontWithFamilyAndStyle(&page, "Liberation Sans", "Bold").tag, ZO_PART_FONT);
    EXPECT_TRUE(ZOPackage_getDirty(&target));
    EXPECT_EQ(ZOPage_addImageFile(&page, folder.path("missing.png").c_str()).error, ERR_FILE_CANNOT_READ);

    expectSound(target, {own});
    OwnedPackage reopened(target.zip());
    // The target's own font and the two added here make three.
    EXPECT_EQ(ZOPackage_getFonts(&reopened), 3);
}

TEST_F(Copying, RelationshipsThatLeadNowhereOrInCirclesDoNoHarm)
{
    const std::string page = "Documents/1/Pages/1.fpage";
    // The relationships hold a target that does not exist, a page that leads to another page, and
    // a circle from a.png to b.bin and back, with a way from b.bin to the page. A copy that
    // followed them without noting what it has visited would not end.
    OwnedPackage tangled(PackageBuilder()
                             .page(column(0, "/a.png"), {{"a.png", png(kRed)}, {"b.bin", ""}})
                             .page("")
                             .relate(page, {"missing.png"})
                             .relate(page, {"2.fpage", "other"})
                             .relate("a.png", {"b.bin"})
                             .relate("b.bin", {"a.png"})
                             .relate("b.bin", {"/" + page})
                             .zip());
    ZODocument_insertPage(&document, tangled.page(), 1);
    ZOPackage_addDocument(&target, tangled.document(), nullptr, nullptr);
    expectSound(target, {own, draw(tangled.page(0)), draw(tangled.page(0)), draw(tangled.page(1))});

    ZOHandle merged = target.document(1);
    // The first page of the merged document has a relationship to the page removed here, which
    // must not be left leading to a missing part.
    ZODocument_removePage(&merged, 1);
    EXPECT_TRUE(isValidPackage(target.zip()));
}

TEST_F(Copying, AFailedCopyAddsNothing)
{
    // The first page is in order and has an image, so the merge has work behind it when it meets
    // the second page, whose markup breaks off. That work has to be taken back.
    OwnedPackage damaged(PackageBuilder()
                             .page(column(0, "/a.png"), {{"a.png", png(kRed)}})
                             .rawPage("<FixedPage a='", {{"b.png", png(kBlue)}})
                             .zip());
    const std::size_t partCount = readZip(target.zip()).size();
    // A copy of the handle takes the error, since expectSound demands that the target's own handle
    // has none.
    ZOHandle package = *target;
    ZOPackage_addDocument(&package, damaged.document(), nullptr, nullptr);
    EXPECT_EQ(package.error, ERR_PARSE);
    EXPECT_EQ(ZODocument_insertPage(&document, damaged.page(1), 0).error, ERR_PARSE);

    expectSound(target, {own});
    EXPECT_EQ(readZip(target.zip()).size(), partCount);
}

TEST(FontReplacement, EmptiesTheIndicesOfThatFontOnly)
{
    const std::string indices = R"(Indices="5;6;7;8")";
    const auto pageWith = [](const std::string& content, const char* font) {
        return PackageBuilder()
            .page(content, {{kObfuscatedFontName, obfuscated(fontBytes(font))}, {"other.ttf", trueTypeFont()}})
            .zip();
    };
    OwnedPackage package(pageWith(text(kObfuscatedFontName, indices) + text("/other.ttf", indices), kDejaVuSans));
    // The expected package is built with the new font from the start. Its first text has no
    // Indices, because they number the glyphs of one font and would pick others in its
    // replacement; the text in the other font keeps them.
    OwnedPackage expected(pageWith(text(kObfuscatedFontName) + text("/other.ttf", indices), kLiberationSerif));
    ZOHandle page = package.page();
    // Drawing first makes the library load the old font, so a font kept from that drawing would
    // show in the comparison at the end.
    draw(page);
    ZOHandle font = ZOPage_getFont(&page, kObfuscatedFontName);

    const ScratchFolder folder;
    EXPECT_EQ(ZOFont_replaceWithFile(&font, folder.write("no.ttf", "no font").c_str()), 0);
    EXPECT_FALSE(ZOPackage_getDirty(&package));
    EXPECT_EQ(ZOFont_replaceWithFile(&font, kLiberationSerif), 1);
    EXPECT_TRUE(ZOPackage_getDirty(&package));
    expectSound(package, drawAll(expected));
}

TEST(PackageFromImage, ThePageIsTheImageAtItsResolution)
{
    const ScratchFolder folder;
    // At 192 dots per inch, 200 pixels make 200 / 192 * 96 = 100 units, and at 48 dots 100 pixels
    // make 100 / 48 * 96 = 200. The page is thus taller than wide, although the image is the other
    // way round.
    const std::string path = folder.write("a.tif", tiffFile(quadrantImage(200, 100).withResolution(192, 48)));
    OwnedPackage package(ZOPackage_createFromImage(path.c_str()));
    ZOHandle page = package.page();
    EXPECT_THAT(contentStreamOf(page), HasSubstr("M 0,0 L 100.000000,0 100.000000,200.000000 0,200.000000 z"));
    const Picture picture = renderPage(page, 100, 200);
    EXPECT_THAT((std::vector{picture.at(5, 5), picture.at(95, 5), picture.at(5, 195)}),
                ElementsAre(kRed, kGreen, kBlue));
    EXPECT_TRUE(isValidPackage(package.zip()));

    const ZOHandle refused = ZOPackage_createFromImage(folder.write("a.png", "text").c_str());
    EXPECT_EQ(refused.error, ERR_ACCESS_UNKNOWN_IMAGE_FORMAT);
    // A failed creation returns a handle that owns no package, so there is nothing to release.
    EXPECT_EQ(refused.owner, nullptr);
    // The image part takes the file's name, which its relationship names in markup.
    const std::string unnamable = folder.write("a\x01.tif", folder.read("a.tif"));
    EXPECT_EQ(ZOPackage_createFromImage(unnamable.c_str()).error, ERR_CANNOT_CONVERT_TO_UTF8);
}

/// Copies all real documents into one package, each source being destroyed before the next is opened.
void expectRealDocumentsSurvive(void (*copy)(OwnedPackage& target, OwnedPackage& source))
{
    // The skip returns from this function only, so the tests call it as their last statement.
    if (corpusDocuments().empty())
        GTEST_SKIP() << "ZOLVY_CORPUS is not set";

    OwnedPackage target(ZOPackage_create(1, nullptr));
    std::vector<std::string> references;
    for (const CorpusDocument& document : corpusDocuments()) {
        OwnedPackage source(ZOPackage_readPackageFromFile(document.path.c_str()));
        copy(target, source);
        // The paths are gathered in the order in which the pages are copied, which is what pairs
        // page i of the result with reference i.
        for (std::size_t page = 0; page < document.pages; ++page)
            references.push_back(document.referencePath(page));
    }
    const std::string zip = target.zip();
    ASSERT_EQ(target->error, ERR_NONE);
    EXPECT_TRUE(isValidPackage(zip));

    OwnedPackage reopened(zip);
    std::vector<ZOHandle> pages = reopened.pages();
    // This has to be an ASSERT, since the loop below uses the index of a page to reach into the
    // references.
    ASSERT_EQ(pages.size(), references.size());
    for (std::size_t i = 0; i < pages.size(); ++i) {
        // The page is rendered at the size of its reference picture, so the two can be compared
        // pixel by pixel.
        const Picture reference = readPng(references[i]);
        EXPECT_TRUE(matchesReference(renderPage(pages[i], reference.width, reference.height), reference))
            << references[i];
    }
}

TEST(CopyingRealDocuments, Merged)
{
    expectRealDocumentsSurvive([](OwnedPackage& target, OwnedPackage& source) {
        for (unsigned i = 0; i < ZOPackage_getNumberOfDocuments(&source); ++i)
            ZOPackage_addDocument(&target, source.document(i), nullptr, nullptr);
    });
}

TEST(CopyingRealDocuments, PageByPage)
{
    expectRealDocumentsSurvive([](OwnedPackage& target, OwnedPackage& source) {
        ZOHandle document = target.document();
        // The target has a single document, so the package's page count is the place behind its
        // last page, and the source's order is kept.
        for (const ZOHandle& page : source.pages())
            ZODocument_insertPage(&document, page, ZOPackage_getNumberOfPages(&target));
    });
}

TEST(CopyingRealDocuments, NormalisedAndLaidOnBlankPages)
{
    expectRealDocumentsSurvive([](OwnedPackage& target, OwnedPackage& source) {
        ZOHandle document = target.document();
        for (ZOHandle& page : source.pages()) {
            double width = 0;
            double height = 0;
            // The blank page takes the size of the source page first, because the copy is laid on
            // it as content and the reference picture shows the page at its own size.
            ZOPage_getPageSize(&page, &width, &height);
            ZOHandle blank = ZODocument_createPage(&document);
            ElementHandle root = ZOPage_getFixedPage(&blank);
            ZAXFixedPage_setWidth(&root, width);
            ZAXFixedPage_setHeight(&root, height);
            // The source is normalised before it is copied, so a reference that this step led
            // astray would show in the final picture as well.
            ZOPage_normalizeContentStream(&page);
            ZOPage_copyPageOnTop(&blank, page);
        }
    });
}

} // namespace
} // namespace ZolvyTest
