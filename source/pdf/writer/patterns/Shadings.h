#pragma once

#include "pdf/writer/Frame.h"
#include "pdf/writer/PdfFile.h"

#include <map>
#include <tuple>
#include <unordered_map>

namespace ZolvyPdf {

/// The objects reserved for one use of a pattern.
struct PatternObjects {
    PdfResource pattern = 0;
    PdfResource softMaskState = 0; ///< for a translucent gradient: the ExtGState that carries its alpha
};

/// Writes gradients as shading patterns. Equal functions are written once in a document.
class Shadings {
public:
    explicit Shadings(PdfFile& file) : file_(file) {}

    /// `source` is a gradient that the analysis accepted and that is no solid colour.
    void write(const Source& source, const Box& frame, PatternObjects objects);

private:
    /// The components of a colour that a function yields.
    using Components = std::string (*)(const DrawingColor&);

    PdfResource function(std::string dictionary);
    PdfResource stopsFunction(std::span<const DrawingColorStop> stops, Components components, bool keepOffsets);
    PdfResource repeatingFunction(PdfResource period, int count, bool reflect);
    void writeAlphaGroup(PdfResource maskPattern, const Box& frame, PdfResource state);

    PdfFile& file_;
    std::unordered_map<std::string, PdfResource> functions_; ///< by their text
    std::map<std::tuple<PdfResource, int, bool>, PdfResource> repeatingFunctions_;
    int periodsWritten_ = 0;
};

/// Writes a soft mask of the given subtype ("Alpha" or "Luminosity") over a group, and the ExtGState that sets it.
void writeSoftMask(PdfFile& file, PdfResource state, std::string_view subtype, PdfResource group);

} // namespace ZolvyPdf
