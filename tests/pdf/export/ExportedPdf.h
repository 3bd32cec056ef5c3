#pragma once

#include "support/Counting.h"
#include "support/Files.h"
#include "support/Host.h"
#include "support/Pictures.h"

#include <map>
#include <string>

namespace ZolvyTest {

using PdfOptions = std::map<std::string, std::string>;

inline const PdfOptions kPdfA{{"PDF Conformance", "PDF/A-1B"}};

/// A package exported to a file, and what independent tools make of that. Making one expects that the export succeeds
/// and that qpdf finds nothing to say.
class ExportedPdf {
public:
    explicit ExportedPdf(ZOHandle package, const PdfOptions& options = {});
    explicit ExportedPdf(std::string_view zip, const PdfOptions& options = {})
        : ExportedPdf(*OwnedPackage(zip), options)
    {
    }

    std::string bytes() const { return folder_.read("export.pdf"); }
    /// The file with its streams inflated.
    std::string expanded() const;
    /// What a command of poppler prints, such as "pdffonts".
    std::string report(const std::string& command) const;
    std::string text() const;
    /// At 96 dots per inch; pages count from 0.
    Picture picture(size_t page = 0, const std::string& viewer = "pdftocairo") const;

private:
    ScratchFolder folder_;
    std::string path_ = folder_.path("export.pdf");
};

} // namespace ZolvyTest
