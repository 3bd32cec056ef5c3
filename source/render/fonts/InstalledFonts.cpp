/*
 * Finds the file of an installed TrueType font by its family and style. The first lookup opens
 * each file of the fonts folder to read its names and keeps them in a list; later lookups only
 * search that. An empty list counts as not yet built, so when no font was found the next lookup
 * goes through the folder again.
 */
#include "render/fonts/InstalledFonts.h"

#include "common/ProgressReporter.h"
#include "platform/FileSystem.h"
#include "render/fonts/FreeType.h"

#include FT_FONT_FORMATS_H

#include <vector>

namespace ZolvyAccess {
namespace {

struct InstalledFontEntry {
    std::string path;
    std::string family;
    std::string style;
};

std::vector<InstalledFontEntry> installedFontList;

void addInstalledFontFile(std::vector<InstalledFontEntry>& list, FT_Library library, const std::string& path)
{
    // Only the path and names are kept. The face closes on return, before the library that made it
    // is released.
    const FreeTypeFacePtr face = openFontFile(library, path);
    const auto textOf = [](const char* text) { return std::string(text ? text : ""); };
    if (face && textOf(FT_Get_Font_Format(face.get())) == "TrueType")
        list.push_back({path, textOf(face->family_name), textOf(face->style_name)});
}

/// The list appears only when it is whole, also to a progress callback that looks a font up.
void buildInstalledFontList(ZCommon::ZProgressReporter* progress)
{
    // A library of its own, released when the list is done, unlike the shared one. When it cannot
    // be made, openFontFile() returns null for each path and the list stays empty.
    FT_Library created = nullptr;
    const FreeTypeLibraryPtr library(FT_Init_FreeType(&created) == FT_Err_Ok ? created : nullptr);

    const std::vector<std::string> paths = ZPlatform::fontsFolderFiles();
    if (progress)
        progress->setTotal(static_cast<int32_t>(paths.size()));

    std::vector<InstalledFontEntry> list;
    for (const std::string& path : paths) {
        if (progress) {
            // Hosts hear of each file twice.
            progress->stepProgress();
            progress->setProgress(progress->getProgress());
        }
        addInstalledFontFile(list, library.get(), path);
    }
    installedFontList = std::move(list);
}

} // namespace

std::string findInstalledFontFile(std::string_view family, std::string_view style, ZCommon::ZProgressReporter* progress)
{
    if (installedFontList.empty())
        buildInstalledFontList(progress);

    // Some fonts repeat the style in the family name. Looking for "Sample" and "Bold" accepts the
    // families "Sample" and "Sample Bold", but the entry's style must be "Bold" either way. The
    // first match in the folder's order wins.
    const std::string familyWithStyle = std::string(family) + ' ' + std::string(style);
    for (const InstalledFontEntry& entry : installedFontList) {
        if ((entry.family == family || entry.family == familyWithStyle) && entry.style == style &&
            entry.path.ends_with(".ttf"))
            return entry.path;
    }
    return {};
}

bool haveInstalledFontList()
{
    return !installedFontList.empty();
}

} // namespace ZolvyAccess
