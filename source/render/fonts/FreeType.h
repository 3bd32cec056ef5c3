#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace ZolvyAccess {

struct FreeTypeDeleter {
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using FreeTypeLibraryPtr = std::unique_ptr<FT_LibraryRec_, FreeTypeDeleter>;
using FreeTypeFacePtr = std::unique_ptr<FT_FaceRec_, FreeTypeDeleter>;

/// Loads a glyph in font units. That depends on nothing that cairo sets on a face, and changes nothing that it relies
/// on.
inline constexpr FT_Int32 kUnscaledGlyph = FT_LOAD_NO_SCALE | FT_LOAD_IGNORE_TRANSFORM;

/// The library behind the faces of all font parts, or null when it cannot be made (a later call tries again).
/// It is never released: cairo may hold one of its faces until the process ends.
FT_Library getSharedFreeTypeLibrary();

/// The first face of a font file, or null.
FreeTypeFacePtr openFontFile(FT_Library library, const std::string& path);

/// The first face of a font in memory, which must outlive it, from the shared library. Null when the bytes hold none,
/// or one that needs memory out of all proportion.
FreeTypeFacePtr openFontBytes(std::string_view bytes);

bool isLoadableFontFile(const std::string& path);

/// Never zero, not even for a font without outlines.
double unitsPerEmOf(FT_Face face);

/// Puts a glyph, unscaled, into the face's slot; false when it cannot be read. ERR_ACCESS_FONT_CANNOT_READ for one
/// whose components multiply beyond all reason.
bool loadGlyph(FT_Face face, uint32_t glyph);

/// In font units; zero for a glyph that cannot be read.
double advanceOf(FT_Face face, uint32_t glyph);

} // namespace ZolvyAccess
