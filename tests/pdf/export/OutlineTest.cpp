/*
 * Checks how the outline of a document becomes PDF bookmarks. The first test reads the tree of
 * entries directly from PdfOutline, the second exports a package and looks at the destinations in
 * the file. Both use a package whose outline part is assembled from single entries.
 */
#include "pdf/PdfOutline.h"

#include "ExportedPdf.h"
#include "support/Expect.h"
#include "support/PackageBuilder.h"

using namespace ZolvyTest;
using testing::ContainsRegex;
using testing::ElementsAre;

namespace {

// The title goes unescaped into an attribute in single quotes, so it must not contain one.
std::string entry(int level, const std::string& title, const std::string& target)
{
    return "<OutlineEntry OutlineLevel='" + std::to_string(level) + "' Description='" + title +
           "' OutlineTarget='../FixedDocument.fdoc#" + target + "'/>";
}

/// Two pages of 100 x 100; the second lists the targets "box", a path that begins 40 from the top, and "unnamed".
PackageBuilder withOutline(const std::string& entries)
{
    PackageBuilder builder;
    builder.page("").page(
        R"(<Canvas RenderTransform="2,0,0,2,0,0"><Path Name="box" Data="M 0,20 H 9 V 30 Z" Fill="#000000"/></Canvas>)");
    builder.linkTargets({"box", "unnamed"});
    builder.part(
        {"Documents/1/Structure/a.struct", "<DocumentStructure><DocumentStructure.Outline><DocumentOutline>" + entries +
                                               "</DocumentOutline></DocumentStructure.Outline></DocumentStructure>"});
    // The outline is reached through this relationship from the document to its structure part.
    return builder.relate("Documents/1/FixedDocument.fdoc", {"/Documents/1/Structure/a.struct", "documentstructure"});
}

TEST(PdfOutline, LevelsBecomeATree)
{
    std::string entries;
    for (const int level : {1, 2, 3, 2, 1})
        entries += entry(level, "title", "box");
    const auto package = withOutline(entries).open();
    const ZolvyAccess::PdfOutline outline(*package);

    using Links = std::array<int, 6>;
    // Index 0 is a root that stands for no entry of its own, the five entries follow from 1, and
    // -1 means no link. The count takes in direct children only: the root has 2 although five
    // entries lie below it.
    std::vector<Links> links;
    for (const PdfOutlineEntry& each : outline.getEntries())
        links.push_back({each.parent, each.first, each.last, each.prev, each.next, each.count});
    //                              parent, first, last, prev, next, count
    EXPECT_THAT(links, ElementsAre(Links{-1, 1, 5, -1, -1, 2},   //
                                   Links{0, 2, 4, -1, 5, 2},     //
                                   Links{1, 3, 3, -1, 4, 1},     //
                                   Links{2, -1, -1, -1, -1, -1}, //
                                   Links{1, -1, -1, 2, -1, -1},  //
                                   Links{0, -1, -1, 1, -1, -1}));
}

TEST(PdfOutline, EntriesLeadToTheirElementOrItsPageOrNowhere)
{
    const std::string zip =
        withOutline(entry(1, "A (box)", "box") + entry(1, "Überschrift", "unnamed") + entry(1, "Lost", "missing"))
            .zip();
    EXPECT_EQ(countOf(ExportedPdf(zip).bytes(), "/Outlines"), 0u);

    const std::string bytes = ExportedPdf(zip, {{"Outline", ""}}).bytes();
    // Cuts out the one object that holds the title, so a match cannot come from a neighbour. A
    // missing title gives an empty string.
    const auto itemOf = [&](const char* title) {
        const size_t start = bytes.find(title);
        return start == bytes.npos ? "" : bytes.substr(start, bytes.find("endobj", start) - start);
    };
    // The path begins at 20, doubled by the transform to 40 from the top. PDF measures from the
    // bottom in points: (100 - 40) * 0.75 is 45. Pages count from 0, so 1 is the second.
    EXPECT_THAT(itemOf("/Title(A \\(box\\))"), ContainsRegex("/Dest \\[1 /FitH 45\\]"));
    // A target that names no element leads to the top of its page, 100 * 0.75. The title is
    // matched by its first two letters in UTF-16.
    EXPECT_THAT(itemOf("feff00dc0062"), ContainsRegex("/Dest \\[1 /FitH 75\\]"));
    // An entry with an unknown target keeps its place in the list but leads nowhere.
    EXPECT_THAT(itemOf("/Title(Lost)"), testing::AllOf(ContainsRegex("/Prev"), testing::Not(ContainsRegex("/Dest"))));
}

} // namespace
