#pragma once

#include "render/images/Resampling.h"

#include <map>
#include <optional>
#include <string>

namespace ZolvyAccess {

/// What a host can ask of a PDF export; docs/pdf-options.md describes each.
struct PdfExportOptions {
    /// Unknown keys and values are ignored.
    static PdfExportOptions fromMap(const std::map<std::string, std::string, std::less<>>& map);

    bool pdfA = false;
    bool useStandardFonts = false;
    bool useSimilarFonts = false;
    bool outline = false;
    bool cropImages = false;
    bool boldSimulationKeepsText = false;
    bool favorLongStrings = false;
    std::optional<std::string> creator, producer, title, author, subject, keywords;
    std::optional<std::string> subsetPrefix;
    std::optional<ResampleLimits> resampling;
};

} // namespace ZolvyAccess
