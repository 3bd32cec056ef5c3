#pragma once

#include "pdf/fonts/SubsetFont.h"

#include <deque>
#include <map>
#include <utility>

namespace ZolvyPdf {

/// The fonts of one document: collects the glyphs that its pages show, and at the end writes a font for each subset.
class FontSubsets {
public:
    explicit FontSubsets(PdfFile& file) : file_(file) {}

    /// The font of a face, whatever its size, numbered in the order of first use. It lives until write().
    SubsetFont& fontFor(cairo_font_face_t* face);

    /// The font object of a subset, reserved when it is first asked for. Subsets without one are not written.
    PdfResource useFont(unsigned fontId, unsigned subsetId);

    /// Writes all fonts and releases them.
    void write();

private:
    static constexpr int kNoRow = -1;

    PdfFile& file_;
    std::deque<SubsetFont> fonts_;
    /// By face and standard-14 row: a face may be marked anew between pages.
    std::map<std::pair<cairo_font_face_t*, int>, unsigned> fontIds_;
};

} // namespace ZolvyPdf
