/*
 * Opens, creates and saves whole packages and compares what comes out with what went in. Real
 * documents are sent through both the file and the memory calls, and their parts are compared one
 * by one. New packages are held against literal templates. The remaining tests cover failures: a
 * save that can't succeed must leave the old file, the dirty flag and the folder as they were, and
 * input that can't be opened must yield a code and no owner.
 */
#include "common/Files.h"
#include "support/Corpus.h"
#include "support/Expect.h"
#include "support/Files.h"
#include "support/Host.h"
#include "support/PackageBuilder.h"

using namespace ZolvyTest;
using testing::ElementsAre;

namespace {

// Looks only for a byte-order mark, little-endian or big-endian; UTF-16 without one isn't
// recognised.
bool isUtf16(std::string_view text)
{
    return text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF");
}

/// What follows the byte-order mark and the XML declaration, which are free to change with the encoding.
std::string_view bodyOf(std::string_view text)
{
    // In UTF-8 the mark U+FEFF takes three bytes.
    if (text.starts_with("\uFEFF"))
        text.remove_prefix(3);
    return text.starts_with("<?xml") ? text.substr(text.find("?>") + 2) : text;
}

// Goes through the original's parts, so additional parts in the saved package are not reported. A
// failed ASSERT leaves only this function, and the caller carries on with the next document.
void expectSameParts(const std::string& original, const std::string& saved, const ScratchFolder& folder)
{
    auto after = readZip(saved);
    for (const auto& [name, before] : readZip(original)) {
        SCOPED_TRACE(name);
        // Names with a trailing slash are folder entries, which a package may lose.
        if (name.ends_with('/'))
            continue;
        ASSERT_TRUE(after.contains(name));
        const std::string& now = after[name];
        if (now == before)
            continue;
        // A part may differ only if it was UTF-16 before, because saving turns it into UTF-8.
        ASSERT_TRUE(isUtf16(before));
        const std::string converted = runCommand("iconv -f UTF-16 -t UTF-8 " + folder.write("part", before)).output;
        EXPECT_TRUE(bodyOf(now) == bodyOf(converted));
        // The body is the tail of the text, so this cuts out all that precedes it. A declaration
        // that still said utf-16 would contradict the new encoding.
        EXPECT_THAT(now.substr(0, now.size() - bodyOf(now).size()), testing::Not(testing::HasSubstr("16")));
    }
}

} // namespace

TEST(OpenAndSave, EveryRealDocumentKeepsItsParts)
{
    // Without documents the loop would pass while checking nothing.
    if (corpusDocuments().empty())
        GTEST_SKIP();
    const ScratchFolder folder;
    for (const CorpusDocument& document : corpusDocuments()) {
        SCOPED_TRACE(document.name);
        const std::string original = ZCommon::readFile(document.path);

        OwnedPackage fromFile = ZOPackage_readPackageFromFile(document.path.c_str());
        EXPECT_EQ(ZOPackage_getNumberOfDocuments(&fromFile), document.documents);
        EXPECT_EQ(ZOPackage_getNumberOfPages(&fromFile), static_cast<int>(document.pages));
        ZOPackage_writePackageToFile(&fromFile, folder.path("saved.xps").c_str());
        ASSERT_EQ(fromFile->error, 0);
        // An independent tool checks the checksums of the archive, so a mistake shared by this
        // library's reader and writer would still show.
        EXPECT_EQ(runCommand("unzip -tq " + folder.path("saved.xps")).status, 0);
        expectSameParts(original, folder.read("saved.xps"), folder);

        OwnedPackage fromMemory(original);
        EXPECT_EQ(fromMemory.pages().size(), document.pages);
        for (ZOHandle page : fromMemory.pages())
            EXPECT_EQ(ZOPage_getFixedPage(&page).error, 0);
        expectSameParts(original, fromMemory.zip(), folder);
    }
}

TEST(OpenAndSave, ANewPackageIsExactlyItsTemplates)
{
    const std::string declaration = R"(<?xml version="1.0" encoding="utf-8"?>)";
    const std::string xps = R"( xmlns="http://schemas.microsoft.com/xps/2005/06">)";
    const std::string opc = R"( xmlns="http://schemas.openxmlformats.org/package/2006/)";
    // Compared byte for byte, so a change of attribute order or spacing in a template fails too.
    // The fdoc content type is there even with no documents.
    std::map<std::string, std::string> expected = {
        {"_rels/.rels", declaration + "<Relationships" + opc +
                            R"(relationships">)"
                            R"(<Relationship Target="/FixedDocumentSequence.fdseq" Id="R1" )"
                            R"(Type="http://schemas.microsoft.com/xps/2005/06/fixedrepresentation"/></Relationships>)"},
        {"[Content_Types].xml",
         declaration + "<Types" + opc +
             R"(content-types">)"
             R"(<Default Extension="fdoc" ContentType="application/vnd.ms-package.xps-fixeddocument+xml"/>)"
             R"(<Default Extension="fdseq" ContentType="application/vnd.ms-package.xps-fixeddocumentsequence+xml"/>)"
             R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/></Types>)"},
        {"FixedDocumentSequence.fdseq", declaration + "<FixedDocumentSequence" + xps + "</FixedDocumentSequence>"},
    };
    EXPECT_EQ(readZip(OwnedPackage(ZOPackage_create(0, nullptr)).zip()), expected);

    // One document adds a reference and one part; the entries for relationships and content types
    // stay the same.
    expected["FixedDocumentSequence.fdseq"] =
        declaration + "<FixedDocumentSequence" + xps +
        R"(<DocumentReference Source="/Documents/1/FixedDocument.fdoc"/></FixedDocumentSequence>)";
    expected["Documents/1/FixedDocument.fdoc"] = declaration + "<FixedDocument" + xps + "</FixedDocument>";
    EXPECT_EQ(readZip(OwnedPackage(ZOPackage_create(1, nullptr)).zip()), expected);
}

TEST(OpenAndSave, ANewPackageGrowsAndReopens)
{
    OwnedPackage package = ZOPackage_create(1, nullptr);
    // A new package answers with a default name although it reports having none.
    EXPECT_EQ(textFrom(ZOPackage_getFilename, &package), "Untitled.xps");
    EXPECT_FALSE(ZOPackage_hasFilename(&package));

    OwnedVector parts(*package);
    const int before = ZOPackage_getParts(&package, *parts);
    ZOHandle document = package.document();
    const ZOHandle page = ZODocument_createPage(&document);
    // `getParts` appends to the vector. If there were 3 parts before, an unchanged package would
    // give 6 ids in total, and only a new part makes it more.
    EXPECT_GT(ZOPackage_getParts(&package, *parts), 2 * before);
    EXPECT_THAT(parts.ids(), testing::Contains(page.partId));

    EXPECT_EQ(contentStreamOf(OwnedPackage(package.zip()).page()), contentStreamOf(page));
}

TEST(OpenAndSave, ABufferThatIsTooSmallIsNoError)
{
    OwnedPackage package(PackageBuilder().page("").zip());
    // Filled only to get a buffer of the right length; its contents are overwritten below.
    std::string buffer = package.zip();
    unsigned size = 0;
    // One byte short: the call returns false but still reports the full size, so a caller can
    // allocate and try again.
    EXPECT_FALSE(ZOPackage_writePackageToBuffer(&package, buffer.data(), buffer.size() - 1, &size));
    EXPECT_EQ(size, buffer.size());
    EXPECT_TRUE(ZOPackage_writePackageToBuffer(&package, buffer.data(), buffer.size(), &size));
    EXPECT_EQ(package->error, 0);
}

TEST(OpenAndSave, OnlyASuccessfulSaveClearsTheFlagAndNothingElseIsLeft)
{
    const ScratchFolder folder;
    const std::string path = folder.write("a.xps", PackageBuilder().page("<Canvas/>").zip());
    {
        OwnedPackage package = ZOPackage_readPackageFromFile(path.c_str());
        ZOHandle document = package.document();
        ZODocument_createPage(&document);
        // Set by hand, so the test doesn't depend on whether creating a page sets the flag.
        ZOPackage_setDirty(&package, 1);

        // The copy keeps its error to itself, but it refers to the same package, so the file name
        // set through it is shared.
        ZOHandle failing = *package;
        ZOPackage_setFilename(&failing, folder.path("missing/b.xps").c_str());
        ZOPackage_save(&failing);
        EXPECT_NE(failing.error, 0);
        EXPECT_TRUE(ZOPackage_getDirty(&package));

        // Replaces the unusable name that the failed attempt left in the shared package.
        ZOPackage_setFilename(&package, "");
        ZOPackage_save(&package);
        EXPECT_FALSE(ZOPackage_getDirty(&package));
        EXPECT_EQ(package->error, 0);
        EXPECT_EQ(contentStreamOf(package.page()), pageMarkup("<Canvas/>")) << "read after its file was replaced";
    }
    // Neither a temporary file nor the "missing" folder may remain.
    EXPECT_THAT(folder.list(), ElementsAre("a.xps"));
    // The page from the file plus the one created above.
    EXPECT_EQ(OwnedPackage(folder.read("a.xps")).pages().size(), 2u);
}

TEST(OpenAndSave, WhatIsNoPackageGivesItsCodeAndNoOwner)
{
    const std::string sound = PackageBuilder().page("").zip();
    const struct {
        const char* name;
        std::string bytes;
        int32_t code;
    } cases[] = {
        {"empty", "", ERR_ZIP_CANNOT_READ},
        {"text", "This is not a container.", ERR_ZIP_CANNOT_READ},
        {"truncated", sound.substr(0, sound.size() / 2), ERR_ZIP_CANNOT_READ},
        {"no content types", PackageBuilder().page("").without("[Content_Types].xml").zip(),
         ERR_ACCESS_CANNOT_FIND_CONTENT_TYPES_PART},
    };
    for (const auto& c : cases) {
        // Copies the handle before the temporary is destroyed, so a null owner means that none was
        // ever given.
        const ZOHandle package = *OwnedPackage(c.bytes);
        EXPECT_EQ(package.error, c.code) << c.name;
        EXPECT_EQ(package.owner, nullptr) << c.name;
    }
    EXPECT_EQ(ZOPackage_readPackageFromFile("/missing.xps").error, ERR_FILE_CANNOT_READ);
}

TEST(OpenAndSave, ADamagedPartFailsOnUseAndIsNeverSaved)
{
    std::string zip = makeZip(PackageBuilder().page("<Canvas/>").entries(), false);
    // Works because the entry is stored uncompressed. "Kanvas" has the same length, so the archive
    // keeps its structure and only the checksum is wrong.
    zip[zip.find("Canvas")] = 'K';
    OwnedPackage package(zip);
    ZOHandle page = package.page();
    // Opening raised no error; the damage is noticed when the part is first read.
    EXPECT_EQ(ZOPage_getFixedPage(&page).error, ERR_ZIP_CORRUPT_READ);

    const ScratchFolder folder;
    // The target exists already, to show that a failed save leaves its contents alone.
    ZOPackage_writePackageToFile(&package, folder.write("old.xps", "old").c_str());
    EXPECT_EQ(package->error, ERR_ZIP_CORRUPT_READ);
    EXPECT_EQ(folder.read("old.xps"), "old");
    EXPECT_THAT(folder.list(), ElementsAre("old.xps"));
}
