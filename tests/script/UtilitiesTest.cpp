/*
 * Exercises the exports that print through lp, parse colours, name CSV columns and switch PDF
 * encoding. The printing tests share a fixture: convert() installs a shell script as lp and calls
 * the export, then the test looks at the returned value and at the files left in the scratch
 * folder.
 */
#include "support/Expect.h"
#include "support/Files.h"
#include "support/Host.h"
#include "support/PackageBuilder.h"

#include <cstdlib>
#include <filesystem>

using namespace ZolvyTest;
using testing::ElementsAre;

namespace {

/// Puts an `lp` of the test's own on PATH. Its script runs in the scratch folder and prints to "spool".
class Printing : public testing::Test {
protected:
    // The body runs before the members go, so PATH stops naming the scratch folder while that
    // still exists.
    ~Printing() override { setenv("PATH", outerPath.c_str(), 1); }

    int convert(const std::string& script, const std::string& target = "target", int timeout = 30)
    {
        const std::string lp = folder.write("lp", "#!/bin/sh\ncd " + folder.path() + "\n" + script + "\n");
        std::filesystem::permissions(lp, std::filesystem::perms::owner_all);
        // The scratch folder comes first so that its lp wins; the outer path stays because scripts
        // need commands such as sleep.
        setenv("PATH", (folder.path() + ':' + outerPath).c_str(), 1);
        return ZOUtility_convertToXPSViaPrinter("-o $(x).doc", folder.path(target).c_str(), "-my printer",
                                                folder.path("spool").c_str(), timeout);
    }

    const std::string outerPath = std::getenv("PATH");
    const ScratchFolder folder;
};

} // namespace

TEST_F(Printing, NeitherPathNorPrinterCanPassForAnOption)
{
    EXPECT_EQ(convert("printf '[%s]' \"$@\" > spool"), 0);
    // printf repeats its format for each argument, so the brackets show where each one ends. The
    // leading ./ keeps the path from reading as an option, and $(x) arrives unexpanded.
    EXPECT_EQ(folder.read("target"), "[-d][-my printer][--][./-o $(x).doc]");
    EXPECT_THAT(folder.list(), ElementsAre("lp", "target"));
}

TEST_F(Printing, WaitsUntilThePrinterHasClosedItsFile)
{
    // The background subshell holds spool open for 0.6 seconds after lp itself has exited.
    EXPECT_EQ(convert("(printf first; sleep 0.6; printf ' last') > spool &"), 0);
    EXPECT_EQ(folder.read("target"), "first last");
}

TEST_F(Printing, EveryFailureGivesOne)
{
    folder.write("spool", "of an earlier job");
    EXPECT_EQ(convert("exec sleep 600", "target", 0), 1);
    EXPECT_EQ(convert("exit 1", "target", 3600), 1) << "without waiting for the time-out";
    EXPECT_THAT(folder.list(), ElementsAre("lp"));

    // The printed file survives when it cannot reach its target.
    EXPECT_EQ(convert("printf done > spool", "missing/target"), 1);
    EXPECT_EQ(folder.read("spool"), "done");
}

TEST_F(Printing, ATargetThatIsThePrintersFileIsKept)
{
    EXPECT_EQ(convert("printf done > spool", "spool"), 0);
    EXPECT_EQ(folder.read("spool"), "done");
}

TEST(Utilities, ATextThatIsNoColourWritesNothing)
{
    // Declared outside the loop, because "red" must leave what the first text set: 0x33 / 255 =
    // 0.2 for green, and alpha 0x80 last.
    double c[4] = {};
    for (const char* text : {"#80FF3300", "red"}) {
        ZOUtility_getColorFromXPSString(text, &c[0], &c[1], &c[2], &c[3]);
        EXPECT_THAT(c, testing::Pointwise(testing::DoubleEq(), {1.0, 0.2, 0.0, 128 / 255.0})) << text;
    }
}

TEST(Utilities, ColumnNamesReplaceWhatTheVectorHeld)
{
    const ScratchFolder folder;
    OwnedStringVector names = ZOStringVector_new();
    ZOUtility_getCSVFileColumnNames(folder.write("a.csv", "a;b;c\nd").c_str(), &names);
    EXPECT_EQ(ZOStringVector_getSize(&names), 3);
    // Names count from 1, so index 2 gives "Column 3", not the text "c".
    EXPECT_EQ(textFrom(ZOStringVector_getString, &names, 2), "Column 3");

    ZOUtility_getCSVFileColumnNames(folder.path("missing.csv").c_str(), &names);
    EXPECT_EQ(ZOStringVector_getSize(&names), 0);
    EXPECT_EQ(names->error, 0);
}

TEST(Utilities, ThePdfSwitchDecidesWhetherContentIsReadable)
{
    const ScratchFolder folder;
    OwnedPackage package(PackageBuilder().page("<Path Data='M 1,1 L 9,5 3,9 Z' Fill='#FF0000'/>").zip());
    const auto exported = [&] {
        ZOPackage_exportToPDF(&package, folder.path("a.pdf").c_str(), nullptr, nullptr);
        return folder.read("a.pdf");
    };
    ZOUtility_disable_encoded_pdf();
    // The red fill becomes the PDF operator "1 0 0 rg", which shows in the bytes only while
    // content is not encoded.
    EXPECT_THAT(exported(), testing::HasSubstr("1 0 0 rg"));
    ZOUtility_enable_encoded_pdf();
    EXPECT_THAT(exported(), testing::Not(testing::HasSubstr("1 0 0 rg")));
}
