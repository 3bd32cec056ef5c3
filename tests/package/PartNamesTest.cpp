/*
 * Checks how part names are resolved, looked up, generated and matched to types. A reference is
 * resolved against the part that holds it and then matched loosely, whereas a lookup by name wants
 * the stored spelling. Generated names and numbers depend on what the package holds at that
 * moment, so tests that add or remove parts rely on the order of their statements.
 */
#include "package/PartNames.h"

#include "package/ContentTypesPart.h"
#include "support/Expect.h"
#include "support/PackageBuilder.h"

namespace ZolvyTest {
namespace {

using namespace ZolvyAccess;

TEST(PartNames, ReferencesStartFromTheFolderOfTheirPart)
{
    EXPECT_EQ(resolvePartName("Pages/1.fpage", "Documents/1/a.fdoc"), "Documents/1/Pages/1.fpage");
    // The flag marks the base as a relationships part, whose references count from the folder
    // above _rels: D/Pages is left, and the step up leads to D.
    EXPECT_EQ(resolvePartName("../Images/a.png", "D/Pages/_rels/1.fpage.rels", true), "D/Images/a.png");
    // Surplus steps up stop at the root instead of failing.
    EXPECT_EQ(resolvePartName("../../../a.png", "D/1.fpage"), "a.png");
    EXPECT_EQ(resolvePartName("/a.png", "D/1.fpage"), "/a.png");
}

TEST(PartNames, AReferenceFindsItsPartInEverySpellingButANameOnlyInItsOwn)
{
    const auto package = PackageBuilder().part({"Res/My%20%C3%A9.PNG", ""}).open();
    for (const char* reference : {"/res/my%20%c3%a9.png", "../Res/My é.PNG", "./../x/../Res/My%20é.png"})
        EXPECT_TRUE(package->findPartByReference(PartReference(reference, "Pages/1.fpage"))) << reference;
    // With neither a leading slash nor a step up, this means Pages/Res/My é.PNG, which does not
    // exist.
    EXPECT_FALSE(package->findPartByReference(PartReference("Res/My é.PNG", "Pages/1.fpage")));

    EXPECT_TRUE(package->findPartByName("/Res/My%20%C3%A9.PNG"));
    EXPECT_FALSE(package->findPartByName("Res/My%20%C3%A9.png"));
}

TEST(PartNames, CanonicalNamesGoByTypeAndAvoidNamesInUse)
{
    // The orphaned relationships part blocks its page name as well, since a new orphan.fpage would
    // inherit those relationships. TAKEN.png and taken_0.png together push taken.png on to
    // taken_1.png.
    const auto package = PackageBuilder()
                             .part({"Documents/2/Resources/Images/TAKEN.png", ""})
                             .part({"Documents/2/Resources/Images/taken_0.png", ""})
                             .part({"Documents/2/Resources/Fonts/ABC.odttf", ""})
                             .part({"Documents/2/Pages/_rels/orphan.fpage.rels", ""})
                             .open();
    const struct {
        PartType type;
        const char* requested;
        // Zero adds nothing; 4 adds _x4, but only for some types: job.xml becomes job_x4.xml while
        // a.icc keeps its name.
        unsigned suffix;
        int imageKind;
        const char* expected;
    } cases[] = {
        {ZO_PART_FIXED_DOCUMENT, "a/b.xaml", 4, 0, "/Documents/2/FixedDocument.fdoc"},
        {ZO_PART_FIXED_PAGE, "orphan.fpage", 4, 0, "/Documents/2/Pages/orphan_0.fpage"},
        {ZO_PART_CORE_PROPERTIES, "core.xml", 0, 0, "/Metadata/core.xml"},
        {ZO_PART_PRINT_TICKET, "job.xml", 4, 0, "/Documents/2/Metadata/job_x4.xml"},
        {ZO_PART_IMAGE, "photo.jpeg", 4, 1, "/Documents/2/Resources/Images/photo_x4.png"},
        {ZO_PART_IMAGE, "taken.png", 0, 0, "/Documents/2/Resources/Images/taken_1.png"},
        {ZO_PART_FONT, "a.ttf", 4, 0, "/Documents/2/Resources/Fonts/a_x4.ttf"},
        {ZO_PART_FONT, "ABC.odttf", 4, 0, "/Documents/2/Resources/Fonts/0/ABC.odttf"},
        {ZO_PART_STORY_FRAGMENTS, "a.frag", 4, 0, "/Documents/2/Structure/Fragments/7.frag"},
        {ZO_PART_RESOURCE_DICTIONARY, "a.dict", 4, 0, "/Documents/2/Structure/a.dict"},
        {ZO_PART_COLOR_PROFILE, "a.icc", 4, 0, "/Documents/2/Metadata/a.icc"},
        {ZO_PART_REQUIRED_RESOURCE, "a.b/c", 4, 0, "/Documents/2/Resources/c_x4"},
        {ZO_PART_OTHER, "a.bin", 4, 0, "/Documents/2/Other/a.bin"},
    };
    // Both indexes count from zero, so document 1 gives Documents/2 and page 6 gives 7.frag.
    for (const auto& [type, requested, suffix, imageKind, expected] : cases)
        EXPECT_EQ(makeCanonicalPartName(1, 6, {suffix, package.get()}, requested, type, imageKind), expected);
}

TEST(PartNames, TheSmallestUnusedNumberFollowsAddedAndRemovedParts)
{
    const auto package = PackageBuilder().part({"a_x1.png", ""}).part({"b_x20.png", ""}).part({"x02.png", ""}).open();
    // 1 is taken, 20 leaves the gap open, and x02.png does not count as 2.
    EXPECT_EQ(package->findUnusedPartNumber(), 2u);
    package->addPartFromData(ZO_PART_IMAGE, "c_x2.png", {});
    EXPECT_EQ(package->findUnusedPartNumber(), 3u);
    package->removePart(*package->findPartByName("a_x1.png"), nullptr);
    EXPECT_EQ(package->findUnusedPartNumber(), 1u);
}

TEST(ContentTypes, AnOverrideBeatsADefaultWhichBeatsTheExtension)
{
    const auto package = PackageBuilder()
                             .contentType("/A.PNG", "application/vnd.ms-opentype")
                             .contentType("/b.png", "text/plain")
                             .contentType("jpeg", "APPLICATION/vnd.ms-color.iccprofile")
                             .open();
    // Case matters neither in part names nor in media types. An override of an unrecognized type
    // still wins, so b.png is not an image, and a bare "png" has no extension to go by.
    const std::pair<const char*, PartType> cases[] = {
        {"a.png", ZO_PART_FONT},           {"b.png", ZO_PART_OTHER},  {"c.PNG", ZO_PART_IMAGE},
        {"d.jpeg", ZO_PART_COLOR_PROFILE}, {"e.tiff", ZO_PART_IMAGE}, {"f.unknown", ZO_PART_REQUIRED_RESOURCE},
        {"png", ZO_PART_REQUIRED_RESOURCE},
    };
    for (const auto& [name, type] : cases)
        EXPECT_EQ(package->getContentTypesPart().getPartTypeForName(name), type) << name;
}

TEST(ContentTypes, ANewPartGetsADefaultOnlyWhereThatChangesNoOtherPart)
{
    const auto package = ZAPackage::create("", false);
    package->addPartFromData(ZO_PART_IMAGE, "/a.png", {});
    package->addPartFromData(ZO_PART_IMAGE, "/b.PNG", {});
    package->addPartFromData(ZO_PART_FONT, "/c.otf", {});
    // The two images share one Default although their extensions differ in case; the font gets an
    // Override.
    EXPECT_THAT(markupOf(package->getContentTypesPart()),
                testing::EndsWith(R"(relationships+xml"/><Default Extension="PNG" ContentType="image/png"/>)"
                                  R"(<Override ContentType="application/vnd.ms-opentype" PartName="/c.otf"/></Types>)"));
    EXPECT_ERROR(package->addPartFromData(ZO_PART_IMAGE, "A.png", {}), ERR_ACCESS_PART_NAME_ALREADY_IN_USE);
}

} // namespace
} // namespace ZolvyTest
