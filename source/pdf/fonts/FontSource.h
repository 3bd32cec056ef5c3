#pragma once

#include "drawing/CairoRef.h"

#include <cairo-ft.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace ZolvyPdf {

enum class FontFormat {
    TrueType,
    Cff,
    Type1,
    OtherOutlines,
    Bitmaps,
    Drawings, ///< cairo draws more than a font file holds: a user font, or a face that it emboldens or slants
};

/// What the writer reads from one of cairo's font faces.
class FontSource {
public:
    struct Unlock {
        cairo_scaled_font_t* font;
        void operator()(FT_Face) const { cairo_ft_scaled_font_unlock_face(font); }
    };
    using LockedFace = std::unique_ptr<FT_FaceRec_, Unlock>;

    explicit FontSource(cairo_font_face_t* face);

    FontFormat format() const { return format_; }
    bool hasOutlines() const { return format_ != FontFormat::Bitmaps && format_ != FontFormat::Drawings; }

    /// Unhinted, and large enough for its paths to be exact; a bitmap font has the size of its largest bitmaps.
    cairo_scaled_font_t* scaledFont() const { return font_.get(); }
    double pixelsPerEm() const { return pixelsPerEm_; }

    /// Null when FreeType is not behind the face. cairo must not draw the font while this is held.
    LockedFace lockFace() const;

    /// In ems.
    double advance(uint32_t glyph) const;

    /// Whether the font's Unicode map leads from the character to the glyph.
    bool maps(char32_t character, uint32_t glyph) const;
    /// The first character of that map that leads to the glyph, or 0.
    char32_t characterOf(uint32_t glyph);

private:
    void scaleTo(double pixelsPerEm);
    void invertCharacterMap();

    ZolvyDrawing::FontFaceRef face_;
    ZolvyDrawing::ScaledFontRef font_;
    double pixelsPerEm_ = 0;
    FontFormat format_ = FontFormat::Drawings;
    std::vector<char32_t> characters_; ///< by glyph; empty until needed
};

} // namespace ZolvyPdf
