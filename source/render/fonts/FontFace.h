#pragma once

#include "common/Geometry.h"
#include "render/fonts/FreeType.h"
#include "render/fonts/GlyphCache.h"

#include <cairo.h>

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>

namespace ZolvyAccess {

/// An opened font: its bytes, the FreeType face that reads them and the cairo face that draws it.
///
/// cairo keeps a face in its caches long after we drop it, so the cairo face is the owner of all this, and the
/// pointer that open() returns holds one reference to it. While that lives, so do the glyphs that cairo has rendered.
class FontFace {
public:
    /// One glyph as its outline really is, whatever the font's tables claim. In font units, y upward.
    struct GlyphMetrics {
        ZCommon::Box box;
        double width = 0;
        double bearingY = 0; ///< from the baseline up to the glyph's top
        double verticalAdvance = 0;
        int points = 0;
        double work = 0; ///< the nanoseconds that reading it took
    };

    /// Hears the nanoseconds that the first reading of a glyph took, and says whether the font may go on. A glyph is a
    /// program that FreeType runs, so its cost can only be measured.
    using Admission = std::function<bool(double work)>;

    /// Opens the first face of a plain font; ERR_ACCESS_FONT_CANNOT_READ when the bytes hold none.
    static std::shared_ptr<FontFace> open(std::string bytes, Admission admit = {});

    FT_Face freeTypeFace() const { return face_.get(); }
    /// Borrowed; whoever keeps it takes a reference, as cairo_set_font_face does.
    cairo_font_face_t* drawingFace() const { return drawingFace_; }

    /// Never zero, not even for a font without outlines.
    double unitsPerEm() const { return unitsPerEm_; }

    /// Zero, the missing glyph, for a character that the font does not map.
    uint32_t glyphFor(char32_t character)
    {
        CachedGlyph& cached = glyphsByCharacter_[character % glyphsByCharacter_.size()];
        if (cached.character != character)
            cached = {character, lookUpGlyph(character)};
        return cached.glyph;
    }

    /// The index itself when the font has such a glyph, else the missing glyph.
    uint32_t checkedGlyph(int64_t index) const
    {
        return index >= 0 && index < face_->num_glyphs ? static_cast<uint32_t>(index) : 0;
    }

    /// In font units.
    double advance(uint32_t glyph)
    {
        return advances_.get(glyph, [&] { return loadAdvance(glyph); });
    }

    /// All zero for a glyph that cannot be read. Valid until the next call.
    const GlyphMetrics& metrics(uint32_t glyph)
    {
        return metrics_.get(glyph, [&] { return loadMetrics(glyph); });
    }

private:
    struct CachedGlyph {
        char32_t character = std::numeric_limits<char32_t>::max();
        uint32_t glyph = 0;
    };

    FontFace(std::string bytes, Admission admit);
    uint32_t lookUpGlyph(char32_t character) const;
    double timed(auto&& load) const;
    double loadAdvance(uint32_t glyph) const;
    GlyphMetrics loadMetrics(uint32_t glyph) const;

    std::string bytes_;
    FreeTypeFacePtr face_;
    Admission admit_;
    cairo_font_face_t* drawingFace_ = nullptr;
    double unitsPerEm_ = 1;
    std::array<CachedGlyph, 512> glyphsByCharacter_;
    GlyphCache<double> advances_;
    GlyphCache<GlyphMetrics> metrics_;
};

} // namespace ZolvyAccess
