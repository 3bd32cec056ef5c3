#pragma once

#include "pdf/writer/PdfFile.h"

#include <map>
#include <set>

namespace ZolvyPdf {

/// What one content stream refers to by name.
class Resources {
public:
    /// The i of the name /ai, under which the stream finds this alpha.
    std::size_t addAlpha(double alpha);
    void addSoftMask(PdfResource state) { softMasks_.push_back(state); }
    void addPattern(PdfResource pattern) { patterns_.push_back(pattern); }
    void addXObject(PdfResource object) { xObjects_.insert(object); }
    void addFont(unsigned fontId, unsigned subsetId, PdfResource font);

    std::string dictionary() const;

private:
    std::vector<double> alphas_;
    std::map<double, std::size_t> alphaIndexes_;
    std::vector<PdfResource> softMasks_, patterns_;
    std::set<PdfResource> xObjects_;
    std::set<PdfResource> fonts_;
    std::string fontEntries_;
};

} // namespace ZolvyPdf
