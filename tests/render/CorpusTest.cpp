/*
 * Renders each page of the corpus documents at the size of its reference picture, once smooth and
 * once sharp, and compares both with that picture. The page count is asserted first, because the
 * references are looked up by page index.
 */
#include "support/Corpus.h"
#include "support/Host.h"
#include "support/Pictures.h"

namespace ZolvyTest {
namespace {

TEST(RealDocuments, MatchTheirReferences)
{
    if (corpusDocuments().empty())
        GTEST_SKIP() << "ZOLVY_CORPUS is not set";
    for (const CorpusDocument& document : corpusDocuments()) {
        OwnedPackage package(ZOPackage_readPackageFromFile(document.path.c_str()));
        std::vector<ZOHandle> pages = package.pages();
        ASSERT_EQ(pages.size(), document.pages) << document.name;
        for (size_t index = 0; index < pages.size(); ++index) {
            SCOPED_TRACE(document.referencePath(index));
            const Picture reference = readPng(document.referencePath(index));
            EXPECT_TRUE(matchesReference(renderPage(pages[index], reference.width, reference.height), reference));
            // The references are smooth, so sharp edges differ from them all along; a page drawn wrong differs more.
            const Picture sharp = renderPage(pages[index], reference.width, reference.height, false);
            EXPECT_TRUE(matchesReference(sharp, reference, 0.2)) << "without antialiasing";
            // Both renderings went through this handle, so one check at the end covers an error
            // from either of them.
            EXPECT_EQ(pages[index].error, ERR_NONE);
        }
    }
}

} // namespace
} // namespace ZolvyTest
