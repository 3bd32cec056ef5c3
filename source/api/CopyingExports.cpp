// The exports that bring documents, pages and resources into a package, or take pages out.

#include "api/Guard.h"
#include "common/HostString.h"
#include "common/ProgressReporter.h"
#include "markup/Elements.h"
#include "markup/XmlText.h"
#include "package/FixedDocumentPart.h"
#include "package/FixedPagePart.h"
#include "package/FontPart.h"
#include "package/FontReplace.h"
#include "package/ImagePart.h"
#include "package/PartNames.h"
#include "render/fonts/FreeType.h"
#include "render/fonts/InstalledFonts.h"
#include "render/images/ImagePackage.h"

using namespace ZCommon;
using namespace ZolvyAccess;
using namespace ZolvyObjects;

namespace {

/// The file's name becomes the name of its part, which the page's relationships write into markup.
std::string resourceFileOf(const char* path)
{
    std::string file(viewOf(path));
    // Only the last segment is checked, so for "/tmp/a.png" that is "a.png"; the folders never
    // reach markup. The check comes before the path is handed on, so a name that XML cannot hold
    // stops the export before it changes anything.
    requireXmlText(fileNameOf(file));
    return file;
}

} // namespace

ZOHandle ZOPackage_createFromImage(const char* path)
{
    // There is no handle to carry a failure, so only the returned one can. The package is released
    // to the host as the last step; if creation throws, nothing has been handed over.
    return guardedCall([&] { return handOver(createPackageFromImage(resourceFileOf(path))); });
}

void ZOPackage_addDocument(ZOHandle* package, ZOHandle document, ZOProgressCallback progress, void* userData)
{
    guarded<ZAPackage>(package, [&](auto& target) {
        ZAProgressReporter reporter(progress, userData);
        // The document is resolved inside the guard, so a bad document handle leaves its error in
        // the package's handle. The document is passed by value, and the caller's own copy stays
        // unmarked.
        target.mergeDocument(partOf<ZAFixedDocumentPart>(document), reporter);
    });
}

ZOHandle ZODocument_insertPage(ZOHandle* document, ZOHandle page, int position)
{
    return guarded<ZAFixedDocumentPart>(document, [&](auto& part) {
        // A negative position wraps, -1 to 4,294,967,295, so insertPage sees it as a very large
        // one. The result names the part that insertPage returns, not the page passed in.
        return handleOf(part.insertPage(static_cast<unsigned>(position), partOf<ZAFixedPagePart>(page)));
    });
}

void ZODocument_removePage(ZOHandle* document, int index)
{
    guarded<ZAFixedDocumentPart>(document, [&](auto& part) { part.removePage(static_cast<unsigned>(index)); });
}

ZOHandle ZOPage_addImage(ZOHandle* page, ZOHandle image)
{
    // partOf checks the class of the second handle too: a font's handle here stores
    // ERR_OBJECT_TYPE_MISMATCH in the page's handle.
    return guarded<ZAFixedPagePart>(page,
                                    [&](auto& part) { return handleOf(part.addResource(partOf<ZAImagePart>(image))); });
}

ZOHandle ZOPage_addFont(ZOHandle* page, ZOHandle font)
{
    return guarded<ZAFixedPagePart>(page,
                                    [&](auto& part) { return handleOf(part.addResource(partOf<ZAFontPart>(font))); });
}

ZOHandle ZOPage_addImageFile(ZOHandle* page, const char* path)
{
    return guarded<ZAFixedPagePart>(
        page, [&](auto& part) { return handleOf(part.addResourceFile(ZO_PART_IMAGE, resourceFileOf(path))); });
}

ZOHandle ZOPage_addFontFile(ZOHandle* page, const char* path)
{
    return guarded<ZAFixedPagePart>(
        page, [&](auto& part) { return handleOf(part.addResourceFile(ZO_PART_FONT, resourceFileOf(path))); });
}

ZOHandle ZOPage_addFontWithFamilyAndStyle(ZOHandle* page, const char* family, const char* style)
{
    return guarded<ZAFixedPagePart>(page, [&](auto& part) {
        // The null reporter means that a first call, which has to list the installed fonts, does
        // so without telling of its progress.
        const std::string path = findInstalledFontFile(viewOf(family), viewOf(style), nullptr);
        return handleOf(part.addResourceFile(ZO_PART_FONT, path));
    });
}

void ZOPage_copyResourcesFrom(ZOHandle* page, ZOHandle* otherPage)
{
    // This test must precede the dereference below. A null other page does nothing and leaves no
    // error in the page's handle.
    if (otherPage)
        guarded<ZAFixedPagePart>(page,
                                 [&](auto& part) { part.copyResourcesFrom(partOf<ZAFixedPagePart>(*otherPage)); });
}

void ZOPage_normalizeContentStream(ZOHandle* page)
{
    guarded<ZAFixedPagePart>(page, [](auto& part) { part.normalizeResourceNames(); });
}

ElementHandle ZOPage_copyPageOnTop(ZOHandle* page, ZOHandle otherPage)
{
    // The roles are swapped here: the method runs on the other page and takes this handle's page
    // as its argument.
    return guarded<ZAFixedPagePart>(
        page, [&](auto& part) { return partOf<ZAFixedPagePart>(otherPage).copyPageOnTop(part).toHandle(); });
}

int ZOFont_replaceWithFile(ZOHandle* font, const char* path)
{
    return guarded<ZAFontPart>(font, [&](auto& part) -> int {
        // The order matters: a file that fails the first test never reaches replaceFont. A handle
        // that names no font part fails earlier, in the guard, and does get an error.
        const std::string file(viewOf(path));
        // The result alone tells of a failure here; the handle stays usable.
        return isLoadableFontFile(file) && errorOf([&] { replaceFont(part, file); }) == ERR_NONE;
    });
}
