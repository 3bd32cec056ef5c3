#pragma once

#include "common/Geometry.h"
#include "render/fonts/FreeType.h"

#include <cairo.h>

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace ZolvyAccess {

/// An opened font: its bytes, the FreeType face that reads them and the cairo face that draws it.
///
/// cairo keeps a face in its caches long after we drop it, so the cairo face is the owner of all this, and the
/// pointer that open() returns holds one reference to it. While that lives, so do the glyphs that cairo has rendered.
class FontFace {
public:
    /// The shape of one glyph, in font units.
    struct GlyphMetrics {
        double width = 0;
        double bearingY = 0; ///< from the baseline up to the glyph's top
        double verticalAdvance = 0;
    };

    /// What a glyph's outline really covers, whatever the font's tables claim.
    struct GlyphExtent {
        ZCommon::Box box; ///< in font units, y upward
        int points = -1;
    };

    /// Opens the first face of a plain font; ERR_ACCESS_FONT_CANNOT_READ when the bytes hold none.
    static std::shared_ptr<FontFace> open(std::string bytes);

    FT_Face freeTypeFace() const { return face_.get(); }
    /// Borrowed; whoever keeps it takes a reference, as cairo_set_font_face does.
    cairo_font_face_t* drawingFace() const { return drawingFace_; }

    /// Never zero, not even for a font without outlines.
    double unitsPerEm() const { return unitsPerEm_; }

    /// Zero, the missing glyph, for a character that the font does not map.
    uint32_t glyphFor(char32_t character)
    {
        CachedGlyph& cached = glyphCache_[character % glyphCache_.size()];
        if (cached.character != character)
            cached = {character, lookUpGlyph(character)};
        return cached.glyph;
    }

    /// The index itself when the font has such a glyph, else the missing glyph.
    uint32_t checkedGlyph(int64_t index) const
    {
        return index >= 0 && index < face_->num_glyphs ? static_cast<uint32_t>(index) : 0;
    }

    /// In font units. The glyph comes from glyphFor() or checkedGlyph().
    double advance(uint32_t glyph)
    {
        if (glyph >= advances_.size() || advances_[glyph] == kNotLoaded)
            loadAdvance(glyph);
        return advances_[glyph];
    }

    /// All zero for a glyph that cannot be read.
    GlyphMetrics metrics(uint32_t glyph) const;

    /// The glyph comes from glyphFor() or checkedGlyph(). One that cannot be read has no points.
    const GlyphExtent& extent(uint32_t glyph)
    {
        if (glyph >= extents_.size() || extents_[glyph].points < 0)
            loadExtent(glyph);
        return extents_[glyph];
    }

private:
    struct CachedGlyph {
        char32_t character = std::numeric_limits<char32_t>::max();
        uint32_t glyph = 0;
    };
    static constexpr int32_t kNotLoaded = std::numeric_limits<int32_t>::min();

    explicit FontFace(std::string bytes);
    uint32_t lookUpGlyph(char32_t character) const;
    void loadAdvance(uint32_t glyph);
    void loadExtent(uint32_t glyph);

    std::string bytes_;
    FreeTypeFacePtr face_;
    cairo_font_face_t* drawingFace_ = nullptr;
    double unitsPerEm_ = 1;
    std::array<CachedGlyph, 512> glyphCache_;
    std::vector<int32_t> advances_;
    std::vector<GlyphExtent> extents_;
};

} // namespace ZolvyAccess
