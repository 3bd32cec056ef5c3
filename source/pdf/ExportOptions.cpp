#include "pdf/ExportOptions.h"

#include "common/Numbers.h"
#include "platform/System.h"

namespace ZolvyAccess {
namespace {

using Options = PdfExportOptions;

constexpr struct {
    std::string_view key;
    bool Options::*flag;
    std::string_view accepted; ///< empty for any value
} kSwitches[] = {
    {"PDF Conformance", &Options::pdfA, "PDF/A-1B"},
    {"Base14FontEmbedding", &Options::useStandardFonts, "DoNotEmbed"},
    {"Base14SimilarFonts", &Options::useSimilarFonts, "DoNotEmbed"},
    {"Outline", &Options::outline},
    {"CropImages", &Options::cropImages},
    {"BoldSimulationForceText", &Options::boldSimulationKeepsText},
    {"FavorLongStrings", &Options::favorLongStrings},
};

constexpr std::pair<std::string_view, std::optional<std::string> Options::*> kTexts[] = {
    {"Creator", &Options::creator},
    {"Producer", &Options::producer},
    {"Title", &Options::title},
    {"Author", &Options::author},
    {"Subject", &Options::subject},
    {"Keywords", &Options::keywords},
    {"SubsetPrefix", &Options::subsetPrefix},
};

constexpr std::pair<std::string_view, double ResampleLimits::*> kResampleLimits[] = {
    {"Resampler.ppi", &ResampleLimits::density},
    {"Resampler.width", &ResampleLimits::maxWidth},
    {"Resampler.height", &ResampleLimits::maxHeight},
};

constexpr size_t kSubsetPrefixLength = 6;

/// The time in base 26, least significant letter first.
std::string clockPrefix()
{
    std::string prefix;
    for (auto time = static_cast<uint32_t>(ZPlatform::secondsSinceEpoch()); prefix.size() < kSubsetPrefixLength;
         time /= 26)
        prefix += static_cast<char>('A' + time % 26);
    return prefix;
}

} // namespace

PdfExportOptions PdfExportOptions::fromMap(const std::map<std::string, std::string, std::less<>>& map)
{
    Options options;
    for (const auto& [key, flag, accepted] : kSwitches)
        if (const auto entry = map.find(key); entry != map.end())
            options.*flag = accepted.empty() || entry->second == accepted;
    for (const auto& [key, text] : kTexts)
        if (const auto entry = map.find(key); entry != map.end())
            options.*text = entry->second;
    for (const auto& [key, limit] : kResampleLimits) {
        if (const auto entry = map.find(key); entry != map.end()) {
            options.resampling = options.resampling.value_or(ResampleLimits{});
            *options.resampling.*limit = static_cast<uint32_t>(ZCommon::parseInt(entry->second));
        }
    }

    if (options.subsetPrefix && options.subsetPrefix->size() != kSubsetPrefixLength)
        options.subsetPrefix = clockPrefix();
    // PDF/A demands that every font is embedded.
    options.useStandardFonts &= !options.pdfA;
    return options;
}

} // namespace ZolvyAccess
