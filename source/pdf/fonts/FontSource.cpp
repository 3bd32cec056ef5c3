/*
 * Sorts a cairo font face by what can be embedded of it, and tells the advances of its glyphs and
 * the characters behind them. The constructor scales the face, locks the FreeType face behind it
 * to find the format, and scales once more if there are only bitmaps. Later queries lock the
 * current scaled font just while they read from it. The map from glyphs back to characters is
 * built by the first call that needs it, then kept.
 */
#include "pdf/fonts/FontSource.h"

#include "common/Exception.h"
#include "common/Unicode.h"
#include "drawing/FontFaceMark.h"
#include "render/fonts/FreeType.h"

#include FT_FONT_FORMATS_H

#include <algorithm>
#include <new>
#include <span>
#include <string_view>

namespace ZolvyPdf {
namespace {

constexpr double kOutlinePixelsPerEm = 1024;

FontFormat formatOf(FT_Face face)
{
    // Comes first because the format below names the kind of file, and a TrueType file may hold
    // nothing but bitmaps.
    if (!FT_IS_SCALABLE(face))
        return FontFormat::Bitmaps;
    const char* const name = FT_Get_Font_Format(face);
    const std::string_view format = name ? name : "";
    return format == "TrueType" ? FontFormat::TrueType
           : format == "CFF"    ? FontFormat::Cff
           : format == "Type 1" ? FontFormat::Type1
                                : FontFormat::OtherOutlines;
}

double largestBitmapSize(FT_Face face)
{
    // In 26.6 fixed point, so this is one pixel, the least result even for a face that lists no
    // sizes. A y_ppem of 1536 gives 24.
    FT_Pos largest = 64;
    for (const FT_Bitmap_Size& size : std::span(face->available_sizes, static_cast<size_t>(face->num_fixed_sizes)))
        largest = std::max(largest, size.y_ppem);
    return static_cast<double>(largest) / 64;
}

bool hasUnicodeMap(FT_Face face)
{
    return face && face->charmap && face->charmap->encoding == FT_ENCODING_UNICODE;
}

[[noreturn]] void failFor(cairo_scaled_font_t* font)
{
    if (cairo_scaled_font_status(font) == CAIRO_STATUS_NO_MEMORY)
        throw std::bad_alloc();
    throw ZolvyAccess::ZAException(ERR_ACCESS_FONT_CANNOT_READ);
}

} // namespace

FontSource::FontSource(cairo_font_face_t* face) : face_(ZolvyDrawing::FontFaceRef::share(face))
{
    // Must come before lockFace(), which locks the font made here.
    scaleTo(kOutlinePixelsPerEm);
    double bitmapSize = 0;
    // A face that cannot be locked, or that cairo emboldens or slants, keeps the format Drawings.
    // The lock ends with this statement, before scaleTo() below can replace the font that it has
    // to unlock.
    if (const LockedFace locked = lockFace(); locked && cairo_ft_font_face_get_synthesize(face) == 0) {
        format_ = formatOf(locked.get());
        bitmapSize = largestBitmapSize(locked.get());
    }
    if (format_ == FontFormat::Bitmaps)
        scaleTo(bitmapSize);
}

void FontSource::scaleTo(double pixelsPerEm)
{
    cairo_matrix_t size, identity;
    cairo_matrix_init_scale(&size, pixelsPerEm, pixelsPerEm);
    cairo_matrix_init_identity(&identity);
    font_.reset(
        cairo_scaled_font_create(face_.get(), &size, &identity, ZolvyDrawing::createUnhintedFontOptions().get()));
    pixelsPerEm_ = pixelsPerEm;
    // cairo reports failure by a font in an error state, not by null.
    if (cairo_scaled_font_status(font_.get()) != CAIRO_STATUS_SUCCESS)
        failFor(font_.get());
}

FontSource::LockedFace FontSource::lockFace() const
{
    if (cairo_scaled_font_get_type(font_.get()) != CAIRO_FONT_TYPE_FT)
        return {nullptr, {}};
    const FT_Face face = cairo_ft_scaled_font_lock_face(font_.get());
    if (!face)
        failFor(font_.get());
    return {face, {font_.get()}};
}

double FontSource::advance(uint32_t glyph) const
{
    if (hasOutlines()) {
        const LockedFace face = lockFace();
        return ZolvyAccess::advanceOf(face.get(), glyph) / ZolvyAccess::unitsPerEmOf(face.get());
    }
    const cairo_glyph_t placed{glyph, 0, 0};
    cairo_text_extents_t extents;
    cairo_scaled_font_glyph_extents(font_.get(), &placed, 1, &extents);
    return extents.x_advance / pixelsPerEm_;
}

bool FontSource::maps(char32_t character, uint32_t glyph) const
{
    const LockedFace face = lockFace();
    // FreeType answers 0 for a character without a glyph, so glyph 0 would seem to match every
    // unmapped character.
    return glyph != 0 && hasUnicodeMap(face.get()) && FT_Get_Char_Index(face.get(), character) == glyph;
}

char32_t FontSource::characterOf(uint32_t glyph)
{
    if (characters_.empty())
        invertCharacterMap();
    return glyph < characters_.size() ? characters_[glyph] : 0;
}

void FontSource::invertCharacterMap()
{
    // Beyond the ideographic planes a text has only tags and private characters, but a map may claim billions.
    constexpr FT_ULong kLastCharacter = 0x3FFFF;

    const LockedFace face = lockFace();
    if (!hasUnicodeMap(face.get())) {
        // One blank entry keeps the list from being empty, or characterOf() would start over at
        // each call.
        characters_.resize(1);
        return;
    }
    characters_.resize(std::max<size_t>(static_cast<size_t>(face->num_glyphs), 1));
    FT_UInt glyph = 0;
    // Codes come in ascending order and the first is kept: a glyph for both U+0020 and U+00A0
    // stands for U+0020. Glyph 0 marks the end of the map.
    for (FT_ULong code = FT_Get_First_Char(face.get(), &glyph); glyph != 0 && code <= kLastCharacter;
         code = FT_Get_Next_Char(face.get(), code, &glyph)) {
        const auto character = static_cast<char32_t>(code);
        // Many fonts also lead control characters to the space.
        if (character >= ' ' && !ZCommon::isSurrogate(character) && glyph < characters_.size() && !characters_[glyph])
            characters_[glyph] = character;
    }
}

} // namespace ZolvyPdf
