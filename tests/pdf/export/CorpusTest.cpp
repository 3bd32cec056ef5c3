/*
 * Exports each document of a corpus and holds the pages against stored reference pictures and the
 * extracted text against the text of the pages. A second export checks the marks and bans of
 * PDF/A.
 */
#include "support/Corpus.h"
#include "ExportedPdf.h"
#include "common/Unicode.h"
#include "support/Expect.h"

#include <cwctype>

using namespace ZolvyTest;
using testing::ContainsRegex;
using testing::Not;

namespace {

// Below 0x80 iswalpha decides, 0x80 to 0xBF never count, and from 0xC0 everything counts except
// two ranges of symbols and private characters. So U+00E9 is a letter and the dash U+2013 is not.
bool isLetter(char32_t c)
{
    const bool isPunctuationOrSymbol = (c >= 0x2000 && c < 0x2C00) || (c >= 0xE000 && c < 0xF900);
    return c < 0xC0 ? std::iswalpha(c) != 0 && c < 0x80 : !isPunctuationOrSymbol;
}

/// The share of the letters of `text` that `found` has too, in any order.
double shareOfLettersFound(const std::string& text, const std::string& found)
{
    std::map<char32_t, int> available;
    for (const char32_t c : ZCommon::utf8ToUtf32(found))
        ++available[c];
    int letters = 0, missing = 0;
    for (const char32_t c : ZCommon::utf8ToUtf32(text)) {
        letters += isLetter(c);
        // Each letter found is used up once: "aab" against "ab" misses one of three. The && keeps
        // other characters from being counted down.
        missing += isLetter(c) && --available[c] < 0;
    }
    // A document without letters passes.
    return letters == 0 ? 1 : 1 - double(missing) / letters;
}

class PdfCorpus : public testing::TestWithParam<CorpusDocument> {
protected:
    OwnedPackage package_{ZOPackage_readPackageFromFile(GetParam().path.c_str())};
};

TEST_P(PdfCorpus, LooksLikeItsReferencesAndKeepsItsText)
{
    const ExportedPdf pdf(*package_);
    std::string text;
    size_t number = 0;
    for (ZOHandle page : package_.pages()) {
        EXPECT_TRUE(matchesReference(pdf.picture(number), readPng(GetParam().referencePath(number)))) << number;
        text += textFrom(ZOPage_getContent, &page);
        ++number;
    }
    EXPECT_EQ(number, GetParam().pages);
    EXPECT_GE(shareOfLettersFound(text, pdf.text()), 0.99);
}

TEST_P(PdfCorpus, KeepsTheRulesOfPdfA)
{
    const ExportedPdf pdf(*package_, {{"PDF Conformance", "PDF/A-1B"}, {"Outline", ""}});
    const std::string bytes = pdf.bytes();
    EXPECT_EQ(countOf(bytes, "<pdfaid:conformance>B<"), 1u);
    for (const char* forbidden : {"/SMask", "/Transparency", "/DeviceCMYK", "/ca 0", "/CA 0"})
        EXPECT_EQ(countOf(bytes, forbidden), 0u) << forbidden;
    // The three columns are emb, sub and uni, so a "no" in the first is a font left out.
    EXPECT_THAT(pdf.report("pdffonts"), Not(ContainsRegex(" no +(yes|no) +(yes|no) "))) << "a font is not embedded";
}

INSTANTIATE_TEST_SUITE_P(Documents, PdfCorpus, testing::ValuesIn(corpusDocuments()), [](const auto& test) {
    std::string name = test.param.name;
    // GoogleTest allows no hyphen in a test name.
    std::ranges::replace(name, '-', '_');
    return name;
});
// Without this, an empty corpus would be reported as a failure.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(PdfCorpus);

} // namespace
