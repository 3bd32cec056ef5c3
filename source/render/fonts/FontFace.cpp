/*
 * Opens a font from bytes in memory and answers for its glyph numbers, advances and metrics
 * through FreeType. The FreeType face is shared with a cairo face, whose reference count decides
 * how long the FontFace lives. Loading an advance or metrics is timed, and the Admission callback
 * may refuse to go on.
 */
#include "render/fonts/FontFace.h"

#include "common/Exception.h"
#include "platform/System.h"

#include <cairo-ft.h>
#include FT_OUTLINE_H

#include <algorithm>
#include <new>
#include <span>

namespace ZolvyAccess {
namespace {

/// cairo leaks a face, and so all its bytes, when FreeType refuses the size that it asks for.
bool canBeSized(FT_Face face)
{
    // Sizes are in 1/64 point, so this is 10 points. Bitmap fonts have fixed sizes instead, and
    // each of them has to be positive and accepted.
    constexpr FT_F26Dot6 kAnySize = 10 * 64;
    if (FT_IS_SCALABLE(face))
        return FT_Set_Char_Size(face, kAnySize, kAnySize, 0, 0) == FT_Err_Ok;
    const std::span sizes(face->available_sizes, static_cast<size_t>(face->num_fixed_sizes));
    return !sizes.empty() && std::ranges::all_of(sizes, [face](const FT_Bitmap_Size& size) {
        return size.x_ppem > 0 && size.y_ppem > 0 &&
               FT_Set_Char_Size(face, size.x_ppem, size.y_ppem, 0, 0) == FT_Err_Ok;
    });
}

} // namespace

// The face is opened on the member bytes_, as the parameter has been moved from by then.
FontFace::FontFace(std::string bytes, Admission admit)
    : bytes_(std::move(bytes)), face_(openFontBytes(bytes_)), admit_(std::move(admit))
{
    if (!face_ || !canBeSized(face_.get()))
        throw ZAException(ERR_ACCESS_FONT_CANNOT_READ);
    unitsPerEm_ = unitsPerEmOf(face_.get());
    // FreeType selects only a Unicode map by itself, which symbol fonts lack.
    if (!face_->charmap && face_->num_charmaps > 0)
        FT_Set_Charmap(face_.get(), face_->charmaps[0]);
}

std::shared_ptr<FontFace> FontFace::open(std::string bytes, Admission admit)
{
    static const cairo_user_data_key_t kOwnerKey{};
    const auto destroy = [](void* font) { delete static_cast<FontFace*>(font); };

    std::unique_ptr<FontFace> font(new FontFace(std::move(bytes), std::move(admit)));
    // cairo reports a failure through an error face instead of null, and setting the user data on
    // that fails too, so one check covers both calls.
    font->drawingFace_ = cairo_ft_font_face_create_for_ft_face(font->freeTypeFace(), 0);
    if (cairo_font_face_set_user_data(font->drawingFace_, &kOwnerKey, font.get(), destroy) != CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(font->drawingFace_);
        throw std::bad_alloc();
    }
    // From here cairo owns the FontFace. The shared pointer gives up only its reference to the
    // cairo face, so a surface that still uses the font keeps it and its bytes alive; the last
    // release runs destroy.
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
    // The exclusive or works both ways: 0x41 becomes 0xF041, and 0xF041 becomes 0x41.
    return isSymbol ? FT_Get_Char_Index(face_.get(), character ^ kSymbolBase) : 0;
}

double FontFace::timed(auto&& load) const
{
    const std::chrono::nanoseconds start = ZPlatform::threadTime();
    load();
    const auto work = static_cast<double>((ZPlatform::threadTime() - start).count());
    // Asked only after the load, so a refusal discards a finished result but cannot cut a long
    // load short.
    if (admit_ && !admit_(work))
        throw ZAException(ERR_ACCESS_FONT_CANNOT_READ);
    return work;
}

double FontFace::loadAdvance(uint32_t glyph) const
{
    double advance = 0;
    timed([&] { advance = advanceOf(face_.get(), glyph); });
    return advance;
}

FontFace::GlyphMetrics FontFace::loadMetrics(uint32_t glyph) const
{
    bool isLoaded = false;
    const double work = timed([&] { isLoaded = loadGlyph(face_.get(), glyph); });
    if (!isLoaded)
        return {.work = work};
    // FreeType reuses this slot for the next glyph, so the values are copied out. A bitmap glyph
    // keeps a zero box and no points.
    const FT_GlyphSlotRec& loaded = *face_->glyph;
    const bool hasOutline = loaded.format == FT_GLYPH_FORMAT_OUTLINE;
    FT_BBox box{};
    if (hasOutline)
        FT_Outline_Get_CBox(&loaded.outline, &box);

    const auto real = [](FT_Pos units) { return static_cast<double>(units); };
    return {.box = {real(box.yMin), real(box.xMin), real(box.yMax), real(box.xMax)},
            .width = real(loaded.metrics.width),
            .bearingY = real(loaded.metrics.horiBearingY),
            .verticalAdvance = real(loaded.metrics.vertAdvance),
            .points = hasOutline ? loaded.outline.n_points : 0,
            .work = work};
}

} // namespace ZolvyAccess
