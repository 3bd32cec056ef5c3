#include "render/fonts/FreeType.h"

namespace ZolvyAccess {

FT_Library getSharedFreeTypeLibrary()
{
    static FT_Library sharedFreeTypeLibrary = nullptr;
    if (!sharedFreeTypeLibrary && FT_Init_FreeType(&sharedFreeTypeLibrary) != FT_Err_Ok)
        sharedFreeTypeLibrary = nullptr;
    return sharedFreeTypeLibrary;
}

FreeTypeFacePtr openFontFile(FT_Library library, const std::string& path)
{
    FT_Face face = nullptr;
    if (!library || FT_New_Face(library, path.c_str(), 0, &face) != FT_Err_Ok)
        return nullptr;
    return FreeTypeFacePtr(face);
}

bool isLoadableFontFile(const std::string& path)
{
    return openFontFile(getSharedFreeTypeLibrary(), path) != nullptr;
}

} // namespace ZolvyAccess
