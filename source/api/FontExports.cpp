/*
 * Answers questions about a font part, writes it out, and looks up installed fonts. Text results
 * go into the caller's string, while a failure goes into whichever record the guard was given: the
 * font's handle, or the string itself where there is no handle.
 */
#include "api/Guard.h"
#include "common/Files.h"
#include "common/HostString.h"
#include "common/ProgressReporter.h"
#include "package/FontPart.h"
#include "render/fonts/InstalledFonts.h"

using namespace ZCommon;
using namespace ZolvyAccess;
using namespace ZolvyObjects;

void ZOFont_getFileName(ZOHandle* font, ZOString* name)
{
    // ZAPart accepts every class of part, since a file name needs nothing specific to fonts.
    guarded<ZAPart>(font, [&](auto& part) { assignTo(name, part.getFileName()); });
}

void ZOFont_getFontFamilyName(ZOHandle* font, ZOString* name)
{
    guarded<ZAFontPart>(font, [&](auto& part) { assignTo(name, part.getFamilyName()); });
}

void ZOFont_getFontStyleName(ZOHandle* font, ZOString* name)
{
    guarded<ZAFontPart>(font, [&](auto& part) { assignTo(name, part.getStyleName()); });
}

int ZOFont_hasGlyphsFor(ZOHandle* font, const char* text)
{
    return guarded<ZAFontPart>(font, [&](auto& part) { return part.hasGlyphsForText(viewOf(text)); });
}

int ZOFont_isRestricted(ZOHandle* font)
{
    return guarded<ZAFontPart>(font, [](auto& part) { return part.isRestricted(); });
}

void ZOFont_writeToFile(ZOHandle* font, const char* path)
{
    // The font is read in full before writeFile starts, so a failed read leaves an existing target
    // file untouched.
    guarded<ZAFontPart>(font, [&](auto& part) { writeFile(std::string(viewOf(path)), part.readPlainFont()); });
}

void ZOUtility_getSuitableFontForFamilyAndStyle(ZOString* path, const char* family, const char* style,
                                                ZOProgressCallback progress, void* userData)
{
    guardedCall(path, [&] {
        ZAProgressReporter reporter(progress, userData);
        assignTo(path, findInstalledFontFile(viewOf(family), viewOf(style), &reporter));
    });
}

int ZOUtility_haveCachedFontList()
{
    return haveInstalledFontList();
}
