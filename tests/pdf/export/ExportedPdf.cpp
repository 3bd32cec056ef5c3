/*
 * Writes the package into a scratch folder with the given options, then runs command line tools on
 * that file for each question a test asks. The checks are expectations, so a failed export is
 * reported and the test goes on.
 */
#include "ExportedPdf.h"

#include <gmock/gmock.h>

namespace ZolvyTest {

ExportedPdf::ExportedPdf(ZOHandle package, const PdfOptions& options)
{
    OwnedOptions map(ZOOptions_new());
    for (const auto& [key, value] : options)
        ZOOptions_setOption(&map, key.c_str(), value.c_str());
    EXPECT_EQ(ZOPackage_exportToPDFWithOptions(&package, path_.c_str(), nullptr, nullptr, *map), 0);
    EXPECT_EQ(package.error, ERR_NONE);
    const CommandResult check = runCommand("qpdf --check " + path_);
    EXPECT_EQ(check.status, 0) << check.output;
}

std::string ExportedPdf::expanded() const
{
    runCommand("qpdf --stream-data=uncompress " + path_ + ' ' + folder_.path("expanded.pdf"));
    return folder_.read("expanded.pdf");
}

std::string ExportedPdf::report(const std::string& command) const
{
    return runCommand(command + ' ' + path_).output;
}

std::string ExportedPdf::text() const
{
    return runCommand("pdftotext -raw " + path_ + " -").output;
}

Picture ExportedPdf::picture(size_t page, const std::string& viewer) const
{
    // The tools count pages from 1.
    const std::string number = std::to_string(page + 1);
    const CommandResult drawn = runCommand(viewer + " -png -r 96 -singlefile -f " + number + " -l " + number + ' ' +
                                           path_ + ' ' + folder_.path("page"));
    // A viewer that complains has found a fault, even if it still draws. With -singlefile the name
    // is page.png, without a page number.
    EXPECT_EQ(drawn.output, "");
    return readPng(folder_.path("page.png"));
}

} // namespace ZolvyTest
