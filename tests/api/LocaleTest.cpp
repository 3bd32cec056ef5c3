/*
 * Makes the same edit and the same exports twice, first in the normal locale and then under one
 * with a decimal comma, and expects equal results. The outputs are the page markup, the rendered
 * pixels, the SVG and the PDF, with the pieces that vary between runs cut out. The locale object
 * changes state of the whole process and puts it back when it is destroyed.
 */
#include "support/Files.h"
#include "support/Host.h"
#include "support/PackageBuilder.h"

#include <gmock/gmock.h>

#include <clocale>
#include <locale>
#include <regex>

namespace ZolvyTest {
namespace {

/// While it lives, the process writes 1234.5 as "1.234,5", in C and in C++.
class CommaLocale {
public:
    explicit CommaLocale(const ScratchFolder& folder)
    {
        const std::string source = folder.write("source", "LC_NUMERIC\ndecimal_point \",\"\nthousands_sep \".\"\n"
                                                          "grouping 3\nEND LC_NUMERIC\n");
        // The source defines LC_NUMERIC alone, and `-c` makes localedef write its output in spite
        // of the warnings this brings.
        runCommand("localedef -c -i " + source + ' ' + folder.path("comma"));
        ::setenv("LOCPATH", folder.path().c_str(), 1);
        // The locale takes ownership of the facet. With a custom facet it has no name, so the C
        // side isn't reliably switched by this call and needs its own `setlocale`, which finds
        // "comma" through LOCPATH.
        std::locale::global(std::locale(std::locale::classic(), new Punctuation));
        std::setlocale(LC_NUMERIC, "comma");
    }
    ~CommaLocale()
    {
        // The classic locale has a name, "C", so this call resets the C locale as well.
        std::locale::global(std::locale::classic());
        ::unsetenv("LOCPATH");
    }

private:
    struct Punctuation : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        // A byte of value 3, meaning groups of three digits, not the character '3'.
        std::string do_grouping() const override { return "\3"; }
    };
};

/// Reads and writes numbers in every way: the edited markup, the pixels, the SVG and the PDF.
std::vector<std::string> outputsOfAnEdit(const ScratchFolder& folder)
{
    // The width 1234.5 would show both a thousands separator and a decimal comma.
    OwnedPackage package(PackageBuilder()
                             .rawPage(pageMarkup(R"(<Path Data="M 1.5,2.5 L 900.5,20.25 30.75,80.5 Z" Opacity="0.5"
                                                          Fill="sc#0.25,0.5,0.75" Stroke="#000000"/>)",
                                                 1234.5, 100.25))
                             .zip());
    ZOHandle page = package.page();
    ElementHandle root = ZOPage_getFixedPage(&page);
    ElementHandle path = ZAXFixedPage_getPath(&root, 0);
    ZAXPath_setStrokeThickness(&path, 12.5);
    ZOPage_moveObject(&page, path.position, 0.5, 10.25);

    std::string pixels(400 * 40 * 3, '\0');
    ZOPage_renderToImage(&page, pixels.data(), 400, 40, 1, 0);
    ZOPage_exportToSVG(&page, folder.path("page.svg").c_str());
    ZOPackage_exportToPDF(&package, folder.path("page.pdf").c_str(), nullptr, nullptr);
    EXPECT_EQ(path.error | page.error | package->error, 0);

    const std::regex differsEachTime(R"(surface\d+|\(D:[^)]*\)|<[0-9A-Fa-f]{32}>)");
    return {contentStreamOf(page), pixels, std::regex_replace(folder.read("page.svg"), differsEachTime, ""),
            std::regex_replace(folder.read("page.pdf"), differsEachTime, "")};
}

TEST(Locale, ChangesNoOutput)
{
    const ScratchFolder folder;
    const std::vector<std::string> expected = outputsOfAnEdit(folder);
    // Proves that the edit took effect. Otherwise two runs that both failed to edit would compare
    // as equal.
    ASSERT_THAT(expected[0], testing::HasSubstr("12.500000"));

    const CommaLocale locale(folder);
    // Stops the test if the C locale wasn't switched, since the comparison would then prove
    // nothing.
    ASSERT_EQ(std::to_string(0.5), "0,500000");
    EXPECT_EQ(outputsOfAnEdit(folder), expected);
}

} // namespace
} // namespace ZolvyTest
