/*
 * Opens fonts and loads glyphs through FreeType, and limits the memory that a document's font may
 * use on the way. openFontBytes() and loadGlyph() set the shared allowance, call FreeType and
 * clear it again, while the memory callbacks of the shared library draw it down. Opening a file by
 * its path and asking for an advance set no allowance, so they are not rationed.
 */
#include "render/fonts/FreeType.h"

#include "common/Exception.h"
#include "common/Limits.h"

#include FT_ADVANCES_H
#include FT_MODULE_H

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace ZolvyAccess {
namespace {

/// While a font from a document is being opened, or a glyph loaded: how much more FreeType may allocate.
std::optional<size_t> allowance;

bool mayAllocate(long size)
{
    // A block that shrinks gives a size below zero and passes. Neither that nor a free puts
    // anything back, so the allowance bounds the sum of what is requested, not what is held at
    // once.
    if (!allowance || size <= 0)
        return true;
    if (static_cast<size_t>(size) > *allowance)
        return false;
    *allowance -= static_cast<size_t>(size);
    return true;
}

// FreeType keeps a pointer to this record for as long as the library lives, so it must have static
// storage.
FT_MemoryRec_ rationedMemory = {
    .alloc = [](FT_Memory, long size) { return mayAllocate(size) ? std::malloc(static_cast<size_t>(size)) : nullptr; },
    .free = [](FT_Memory, void* block) { std::free(block); },
    .realloc =
        [](FT_Memory, long oldSize, long size, void* block) {
            // Only the growth counts: from 100 to 150 bytes takes 50. A refusal leaves the old
            // block valid, as a failed realloc does.
            return mayAllocate(size - oldSize) ? std::realloc(block, static_cast<size_t>(size)) : nullptr;
        },
};

} // namespace

FT_Library getSharedFreeTypeLibrary()
{
    static FT_Library sharedFreeTypeLibrary = nullptr;
    // FT_New_Library accepts our memory callbacks but registers no modules. Without the call that
    // adds them, no font driver would be there to open a face.
    if (!sharedFreeTypeLibrary && FT_New_Library(&rationedMemory, &sharedFreeTypeLibrary) == FT_Err_Ok) {
        FT_Add_Default_Modules(sharedFreeTypeLibrary);
        FT_Set_Default_Properties(sharedFreeTypeLibrary);
    }
    return sharedFreeTypeLibrary;
}

FreeTypeFacePtr openFontFile(FT_Library library, const std::string& path)
{
    FT_Face face = nullptr;
    if (!library || FT_New_Face(library, path.c_str(), 0, &face) != FT_Err_Ok)
        return nullptr;
    return FreeTypeFacePtr(face);
}

FreeTypeFacePtr openFontBytes(std::string_view bytes)
{
    using namespace ZCommon::Limits;
    const FT_Library library = getSharedFreeTypeLibrary();
    FT_Face face = nullptr;
    allowance = kFontOpeningAllowance + kFontOpeningPerByte * bytes.size();
    const FT_Error error = FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(bytes.data()),
                                              static_cast<FT_Long>(bytes.size()), 0, &face);
    allowance.reset();
    return FreeTypeFacePtr(error == FT_Err_Ok ? face : nullptr);
}

bool isLoadableFontFile(const std::string& path)
{
    return openFontFile(getSharedFreeTypeLibrary(), path) != nullptr;
}

double unitsPerEmOf(FT_Face face)
{
    return std::max<double>(face->units_per_EM, 1);
}

bool loadGlyph(FT_Face face, uint32_t glyph)
{
    allowance = ZCommon::Limits::kMaxGlyphMemory;
    const FT_Error error = FT_Load_Glyph(face, glyph, kUnscaledGlyph);
    // Cleared before the throw below, or later calls that set no allowance would be held to what
    // is left of this one.
    allowance.reset();
    if (error == FT_Err_Out_Of_Memory)
        throw ZAException(ERR_ACCESS_FONT_CANNOT_READ);
    return error == FT_Err_Ok;
}

double advanceOf(FT_Face face, uint32_t glyph)
{
    FT_Fixed units = 0;
    return FT_Get_Advance(face, glyph, kUnscaledGlyph, &units) == FT_Err_Ok ? static_cast<double>(units) : 0;
}

} // namespace ZolvyAccess
