/*
 * Checks how a package is opened and how its parts load, list, relate to and visit one another.
 * Most tests build a package, fetch a part from it and compare ids, names, markup or error codes.
 * Parts are reached by reference or pointer through their package, so the package stays in scope
 * as long as they are used. Several tests edit a part first and then ask again, to see that
 * derived lists follow the markup.
 */
#include "common/Limits.h"
#include "common/ProgressReporter.h"
#include "markup/Elements.h"
#include "package/FixedDocumentPart.h"
#include "package/FixedDocumentSequencePart.h"
#include "package/Relationships.h"
#include "package/Visitor.h"
#include "support/Expect.h"
#include "support/PackageBuilder.h"

namespace ZolvyTest {
namespace {

using namespace ZolvyAccess;
using testing::ElementsAre;

// These are the names that the builder gives to the first document and its first page; tests use
// them to replace or relate those parts.
const std::string kDocument = "Documents/1/FixedDocument.fdoc";
const std::string kPage = "Documents/1/Pages/1.fpage";

ZAFixedDocumentPart& documentOf(ZAPackage& package, std::size_t index = 0)
{
    return package.getFixedDocumentSequencePart().getDocumentPart(index);
}

TEST(Opening, WhatIsWrongWithTheStructureHasItsCode)
{
    // Makes a document with a single page entry, so that the source of that entry alone decides
    // the outcome.
    const auto listing = [](const std::string& source) {
        return Entry(kDocument, "<FixedDocument><PageContent Source='" + source + "'/></FixedDocument>");
    };
    PackageBuilder namesakes;
    std::string pages;
    // The loop includes the limit and so makes one part too many: a/b, a//b, a///b and so on,
    // which differ only in their run of slashes.
    for (std::size_t i = 0; i <= ZCommon::Limits::kMaxNamesakes; ++i)
        namesakes.part({"a" + std::string(i + 1, '/') + "b", ""});
    // Again one item more than allowed; the entries need no source, as the count alone must stop
    // the opening.
    for (std::size_t i = 0; i <= ZCommon::Limits::kMaxListItems; ++i)
        pages += "<PageContent/>";

    // A listed page must exist and be a page: the document itself and the sequence are present,
    // yet they give the same error as a missing part.
    const std::pair<PackageBuilder, ZOError> cases[] = {
        {namesakes, ERR_INTERNAL_OVERFLOW},
        {PackageBuilder().part({std::string(1024, 'a'), ""}), ERR_INTERNAL_OVERFLOW},
        {PackageBuilder().part({kDocument, "<FixedDocument>" + pages + "</FixedDocument>"}), ERR_INTERNAL_OVERFLOW},
        {PackageBuilder().without("[Content_Types].xml"), ERR_ACCESS_CANNOT_FIND_CONTENT_TYPES_PART},
        {PackageBuilder().without("_rels/.rels"), ERR_ACCESS_CANNOT_FIND_PACKAGE_RELATIONSHIP},
        {PackageBuilder().part({"[Content_Types].xml", "<Other/>"}), ERR_ACCESS_SYNTAX_ERROR},
        {PackageBuilder().part({kDocument, "<FixedDocument a='"}), ERR_INIT_PARSE_ERROR},
        {PackageBuilder().part(listing("missing.fpage")), ERR_INIT_DOCUMENTPART_NOT_FOUND},
        {PackageBuilder().part(listing("FixedDocument.fdoc")), ERR_INIT_DOCUMENTPART_NOT_FOUND},
        {PackageBuilder().part(listing("/FixedDocumentSequence.fdseq")), ERR_INIT_DOCUMENTPART_NOT_FOUND},
    };
    for (const auto& test : cases)
        EXPECT_ERROR(test.first.open(), test.second);
}

TEST(Opening, IdsFollowTheEntriesButListedPartsComeWithTheirList)
{
    const auto package = PackageBuilder().part({"Folder/", ""}).part({"a.png", ""}).page("").open();
    std::vector<std::string> names;
    for (const PartId id : package->getPartIds())
        names.push_back(package->getPartById(id).getName());
    // The folder entry yields no part, and the page takes its id right after the document that
    // lists it, ahead of a.png.
    EXPECT_THAT(names, ElementsAre("[Content_Types].xml", "_rels/.rels", "FixedDocumentSequence.fdseq", kDocument, kPage,
                                   "a.png"));
}

TEST(PartTable, HoldsAsManyPartsAsThereAreIds)
{
    const auto package = ZAPackage::create("", false);
    // Each part is named after the count before it is added, so the last one that fits is called
    // 65535 and has that same id.
    const auto add = [&] {
        package->addPart(createPartForType(ZO_PART_OTHER, *package, std::to_string(package->getPartCount())));
    };
    while (package->getPartCount() < 65'536)
        add();
    EXPECT_EQ(package->findPartByName("65535")->getId(), 65'535);
    // Ids run from 0 to 65,535, so one more part has no id left and must be refused rather than
    // wrap around to 0.
    EXPECT_ERROR(add(), ERR_INIT_TOO_MANY_PARTS);
}

TEST(XMLPart, UnloadingNeverLosesAnEditOrAVersion)
{
    // The flag tells whether the page must stay in memory after unload. A page that was merely
    // loaded can be read again from its source; an edit or a checkpoint exists nowhere else, and
    // an undone checkpoint still counts.
    const std::pair<void (*)(ZAXMLPart&), bool> cases[] = {
        {[](ZAXMLPart& page) { page.load(); }, false},
        {[](ZAXMLPart& page) { page.findRoot("FixedPage")->addAttribute("Name", "a"); }, true},
        {[](ZAXMLPart& page) { page.setXmlData("<FixedPage/>"); }, true},
        {[](ZAXMLPart& page) { page.checkpoint(); }, true},
        {[](ZAXMLPart& page) { page.checkpoint(), page.undo(); }, true},
    };
    for (const auto& [use, staysLoaded] : cases) {
        // Each case needs a fresh package, because edits and checkpoints would carry over to the
        // next one.
        const auto package = PackageBuilder().page("<Path/>").open();
        ZAXMLPart& page = pageOf(*package);
        use(page);
        const std::string before = markupOf(page);
        page.unload();
        EXPECT_EQ(page.isLoaded(), staysLoaded);
        EXPECT_EQ(markupOf(page), before);
    }
}

TEST(Relationships, TheListHoldsWhatExistsAndNewIdsAreUnused)
{
    const std::string required = "http://schemas.microsoft.com/xps/2005/06/required-resource";
    const auto package =
        PackageBuilder()
            .part({"a.png", ""})
            .part({"b.ttf", ""})
            .part({"_rels/FixedDocumentSequence.fdseq.rels",
                   "<Relationships><Relationship Id='R3' Type='" + required + "' Target='A.png'/>" +
                       "<Relationship Id='R4' Type='other' Target='/a.png'/>" +
                       "<Relationship Id='R9' Type='other' Target='https://example.com/'/></Relationships>"})
            .open();
    const ZAPart& image = *package->findPartByName("a.png");
    const ZAPart& font = *package->findPartByName("b.ttf");
    ZARelationshipBase* relationships = package->getFixedDocumentSequencePart().findRelationshipPart();
    ASSERT_TRUE(relationships) << "a part in the root folder has its relationships in _rels/";
    // Targets are judged by the type of the part, not of the relationship. R3 and R4 both lead to
    // the image, which is therefore listed twice, and the external target of R9 is left out.
    EXPECT_THAT(relationships->getImageTargets(), ElementsAre(image.getId(), image.getId()));

    // Added while R3, R4 and R9 are all in use, the new relationship gets R5, the next free number
    // after R4.
    relationships->addRelationship(font, RelationshipType::RequiredResource);
    // Removes both relationships to the image, whatever their type or the spelling of their
    // target.
    relationships->removeRelationshipTo(image);
    EXPECT_THAT(relationships->getTargetsOfType(RelationshipType::RequiredResource), ElementsAre(font.getId()));
    EXPECT_THAT(markupOf(*relationships),
                testing::AllOf(testing::Not(testing::HasSubstr(".png")), testing::HasSubstr("example.com"),
                               testing::HasSubstr(R"(Id="R5" Type=")" + required + R"(" Target="/b.ttf")")));
}

TEST(FixedDocument, ThePageListFollowsEditsOfItsMarkup)
{
    const auto package = PackageBuilder().page("").page("").open();
    ZAFixedDocumentPart& document = documentOf(*package);
    const PartId second = document.getPagePartId(1);
    ASSERT_EQ(document.getPageIndex(second), 1u);

    // Setting this markup succeeds although three of its entries are unusable; each one fails only
    // when its page is requested.
    document.setXmlData("<FixedDocument><Foreign/><PageContent Source='Pages/3.fpage'/><PageContent Source='/_rels/.rels'/>"
                        "<PageContent Source='Pages/2.fpage'/></FixedDocument>");
    // The foreign element keeps its place in the list, so the page moves from index 1 to 3 and the
    // indexes still match the markup.
    EXPECT_EQ(document.getPageIndex(second), 3u);
    EXPECT_ERROR(document.getPagePart(0), ERR_INIT_PARSE_ERROR);
    EXPECT_ERROR(document.getPagePart(1), ERR_ACCESS_PART_NOT_FOUND);
    // The target exists but is a relationships part, not a page.
    EXPECT_ERROR(document.getPagePart(2), ERR_OBJECT_TYPE_MISMATCH);
    EXPECT_ERROR(document.getPagePart(4), ERR_INTERNAL_OVERFLOW);
}

TEST(FixedDocument, TheWalkSeesEachPageOnceDespiteCycles)
{
    struct Recorder : ZADocumentVisitor {
        void visitPart(ZAPart& part) override { seen.emplace_back(part.getFileName()); }
        std::vector<std::string> seen;
    } recorder;
    std::vector<int> steps;
    // The callback captures nothing and gets the vector through its context pointer, so steps must
    // outlive the reporter.
    ZAProgressReporter progress([](void* to, int at, int) { static_cast<std::vector<int>*>(to)->push_back(at); }, &steps);

    // The first page relates to itself and back to its document, so a walk that kept no record of
    // visited parts would not end.
    const auto package = PackageBuilder()
                             .page("", {{"a.png", ""}})
                             .page("")
                             .relate(kPage, {"1.fpage"})
                             .relate(kPage, {"../FixedDocument.fdoc"})
                             .open();
    documentOf(*package).acceptRecursive(recorder, &progress);
    // Parts come before whatever uses them: the image, the relationships, the page, and the
    // document last.
    EXPECT_THAT(recorder.seen, ElementsAre("a.png", "1.fpage.rels", "1.fpage", "2.fpage", "FixedDocument.fdoc"));
    // With two pages, each one finished adds 50 percent to the initial 0.
    EXPECT_THAT(steps, ElementsAre(0, 50, 100));
}

TEST(FixedDocument, HasOnlyItsOwnStructureAndResolvesLinksFromIt)
{
    const auto package = PackageBuilder()
                             .page("")
                             .nextDocument()
                             .page("")
                             .page("")
                             .linkTargets({"a", "b"})
                             .part({"Documents/2/Structure/s.struct", "<DocumentStructure/>"})
                             .relate("Documents/2/FixedDocument.fdoc", {"Structure/s.struct", "documentstructure"})
                             .open();
    ZAFixedDocumentPart& first = documentOf(*package, 0);
    ZAFixedDocumentPart& second = documentOf(*package, 1);
    EXPECT_FALSE(first.hasDocumentStructure());
    EXPECT_ERROR(first.getDocumentStructure(), ERR_ACCESS_PART_NOT_FOUND);
    EXPECT_TRUE(second.hasDocumentStructure());

    // Links count from the structure part, not from the document: from Documents/2/Structure, one
    // step up reaches the second document. From the document's own folder it would lead to
    // Documents/FixedDocument.fdoc, which does not exist.
    for (const char* link : {"#b", "../FixedDocument.fdoc#b"})
        EXPECT_EQ(package->resolveLinkToPage(link, &second).value().page, &pageOf(*package, 1, 1)) << link;
    // No page is found, but without an error: target names are case-sensitive, the first document
    // has no target b, and s.struct exists but is no document.
    for (const char* link : {"#B", "/Documents/1/FixedDocument.fdoc#b", "s.struct#b"})
        EXPECT_FALSE(package->resolveLinkToPage(link, &second)) << link;
    // Only a link to a part that is absent raises an error.
    EXPECT_ERROR(package->resolveLinkToPage("missing.fdoc#b", &second), ERR_ACCESS_PART_NOT_FOUND);
}

} // namespace
} // namespace ZolvyTest
