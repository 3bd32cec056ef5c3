#include "render/fonts/FontFace.h"

#include "common/Exception.h"

#include <cairo-ft.h>
#include FT_ADVANCES_H
#include FT_OUTLINE_H

#include <algorithm>
#include <new>

namespace ZolvyAccess {
namespace {

/// Loading so depends on nothing that cairo sets on the face, and changes nothing that it relies on.
constexpr FT_Int32 kUnscaled = FT_LOAD_NO_SCALE | FT_LOAD_IGNORE_GLOBAL_ADVANCE_WIDTH | FT_LOAD_IGNORE_TRANSFORM;

} // namespace

FontFace::FontFace(std::string bytes) : bytes_(std::move(bytes)), face_(openFontBytes(bytes_))
{
    if (!face_)
        throw ZAException(ERR_ACCESS_FONT_CANNOT_READ);
    unitsPerEm_ = std::max<double>(face_->units_per_EM, 1);
    // FreeType selects only a Unicode map by itself, which symbol fonts lack.
    if (!face_->charmap && face_->num_charmaps > 0)
        FT_Set_Charmap(face_.get(), face_->charmaps[0]);
}

std::shared_ptr<FontFace> FontFace::open(std::string bytes)
{
    static const cairo_user_data_key_t kOwnerKey{};
    const auto destroy = [](void* font) { delete static_cast<FontFace*>(font); };

    std::unique_ptr<FontFace> font(new FontFace(std::move(bytes)));
    font->drawingFace_ = cairo_ft_font_face_create_for_ft_face(font->freeTypeFace(), 0);
    if (cairo_font_face_set_user_data(font->drawingFace_, &kOwnerKey, font.get(), destroy) != CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(font->drawingFace_);
        throw std::bad_alloc();
    }
    return {font.release(), [](FontFace* owned) { cairo_font_face_destroy(owned->drawingFace_); }};
}

uint32_t FontFace::lookUpGlyph(char32_t character) const
{
    constexpr char32_t kSymbolBase = 0xF000;
    const FT_UInt glyph = FT_Get_Char_Index(face_.get(), character);
    if (glyph != 0 || !face_->charmap || face_->charmap->encoding == FT_ENCODING_UNICODE)
        return glyph;
    // The characters of a symbol font are bytes, which texts and maps may or may not move into the private use area.
    const bool isSymbol = character >> 8 == 0 || character >> 8 == kSymbolBase >> 8;
    return isSymbol ? FT_Get_Char_Index(face_.get(), character ^ kSymbolBase) : 0;
}

void FontFace::loadAdvance(uint32_t glyph)
{
    if (glyph >= advances_.size())
        advances_.resize(glyph + size_t{1}, kNotLoaded);
    FT_Fixed units = 0;
    if (FT_Get_Advance(face_.get(), glyph, kUnscaled, &units) != FT_Err_Ok)
        units = 0;
    advances_[glyph] = static_cast<int32_t>(units);
}

void FontFace::loadExtent(uint32_t glyph)
{
    if (glyph >= extents_.size())
        extents_.resize(glyph + size_t{1});
    extents_[glyph].points = 0;
    if (FT_Load_Glyph(face_.get(), glyph, kUnscaled) != FT_Err_Ok || face_->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
        return;
    FT_BBox box;
    FT_Outline_Get_CBox(&face_->glyph->outline, &box);
    extents_[glyph] = {{static_cast<double>(box.yMin), static_cast<double>(box.xMin), static_cast<double>(box.yMax),
                        static_cast<double>(box.xMax)},
                       face_->glyph->outline.n_points};
}

FontFace::GlyphMetrics FontFace::metrics(uint32_t glyph) const
{
    if (FT_Load_Glyph(face_.get(), glyph, kUnscaled) != FT_Err_Ok)
        return {};
    const FT_Glyph_Metrics& loaded = face_->glyph->metrics;
    return {static_cast<double>(loaded.width), static_cast<double>(loaded.horiBearingY),
            static_cast<double>(loaded.vertAdvance)};
}

} // namespace ZolvyAccess
