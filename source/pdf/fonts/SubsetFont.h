#pragma once

#include "drawing/FontFaceMark.h"
#include "pdf/fonts/FontSource.h"
#include "pdf/writer/PdfFile.h"
#include "render/fonts/GlyphCache.h"

#include <string>
#include <string_view>
#include <vector>

namespace ZolvyPdf {

/// How a content stream shows one glyph.
struct SubsetGlyph {
    unsigned subsetId = 0;
    unsigned code = 0;
    bool textIsMapped = false; ///< a reader will find the glyph's text through the font, without an ActualText
    char32_t character = 0;    ///< of a standard-14 font: what to encode in place of `code`; 0 when it is not known
    double advance = 0;        ///< in ems
};

/// As many glyphs of a font as one PDF font can hold, by code, in the order of first use. Code 0 is the missing glyph.
struct Subset {
    unsigned id = 0;
    PdfResource object = 0;
    std::vector<uint32_t> glyphs{0};
    std::vector<std::string> texts{1}; ///< UTF-8; empty for a glyph that no text has come with
};

/// The glyphs of one face that a document shows.
class SubsetFont {
public:
    /// Without a mark the font is embedded.
    SubsetFont(unsigned id, cairo_font_face_t* face, const ZolvyDrawing::FontFaceMark* mark, bool pdfA);

    /// Finds the glyph a code. `text` is what it stands for here (UTF-8), or empty. The first text that comes with a
    /// glyph is the one that the font will give for it.
    SubsetGlyph map(unsigned long glyph, std::string_view text);

    unsigned id() const { return id_; }
    /// Whether its codes have two bytes, not one.
    bool isComposite() const { return composite_; }
    /// As the face was marked when the document first showed it.
    const ZolvyDrawing::FontFaceMark& mark() const { return mark_; }
    FontSource& source() { return source_; }
    std::vector<Subset>& subsets() { return subsets_; }

private:
    struct Place {
        unsigned subsetId;
        unsigned code;
        double advance;
    };

    Place add(uint32_t glyph);
    char32_t standardCharacter(uint32_t glyph, char32_t stated);

    unsigned id_;
    FontSource source_;
    ZolvyDrawing::FontFaceMark mark_;
    bool composite_;
    size_t capacity_; ///< of each subset
    std::vector<Subset> subsets_{1};
    ZolvyAccess::GlyphCache<Place> places_;
};

} // namespace ZolvyPdf
