#pragma once

#include "pdf/writer/fallback/Extents.h"

namespace ZolvyPdf {

/// Finds out what of one page PDF can express, and which areas have to be shown as images instead.
class Analysis {
public:
    /// PDF/A can express no transparency at all.
    Analysis(const Recording& page, bool pdfA);

    /// What becomes of an operation of the page.
    enum class Verdict { Write, Rasterize };
    Verdict verdictOn(std::size_t operation) const { return verdicts_[operation]; }

    /// Boxes on the grid of whole points, apart from each other, that hold everything PDF cannot express.
    const std::vector<Box>& fallbackAreas() const { return areas_; }

    /// Whether a recording that the page uses shows text, itself or in its groups.
    bool holdsText(const Recording& recording) { return summaryOf(recording).holdsText; }

    Extents& extents() { return extents_; }

private:
    struct Summary {
        bool supported = true;
        bool holdsText = false;
    };

    std::vector<Verdict> judge(const Recording& recording);
    Summary summaryOf(const Recording& recording);
    bool supports(const Operation& operation, const Box& frame);
    bool supports(const Source& source, const Box& frame);
    bool isTranslucent(const Source& source);
    void addArea(Box area);

    bool pdfA_;
    Extents extents_;
    std::unordered_map<const Recording*, Summary> summaries_;
    std::unordered_map<const Image*, bool> opaqueImages_;
    std::vector<Verdict> verdicts_;
    std::vector<Box> areas_;
};

/// Whether an image or recording repeats at less than a dot of any printer, where readers would never finish.
bool tilesMicroscopically(const Source& source);

} // namespace ZolvyPdf
