/* Replaces a text on every page of a package and saves the result under a new name. */
#include <stdio.h>
#include <zolvy/zolvy.h>

/* Fonts in a package often hold only the glyphs that it uses. Runs whose font cannot show the new text are left as they
 * are, and their fonts are reported. */
static void reportFonts(ZOHandle* package, ZOVector* fonts)
{
    ZOString name = ZOString_new();
    for (int i = 0; i < ZOVector_size(fonts); ++i) {
        ZOHandle font = ZOFont_new(package, ZOVector_getPartIDAtIndex(fonts, i));
        ZOHandler_getPartName(&font, &name);
        if (!font.error && !name.error)
            fprintf(stderr, "not replaced where the font is %s: it lacks glyphs\n", ZOString_c_str(&name));
    }
    ZOString_delete(&name);
}

int main(int argc, char** argv)
{
    if (argc != 5) {
        fprintf(stderr, "usage: %s IN.xps SEARCH REPLACEMENT OUT.xps\n", argv[0]);
        return 2;
    }

    ZOHandle package = ZOPackage_readPackageFromFile(argv[1]);
    ZOVector skippedFonts = ZOVector_new(package);
    int error = skippedFonts.error;
    for (unsigned i = 0; !error && i < ZOPackage_getNumberOfDocuments(&package); ++i) {
        ZOHandle document = ZOPackage_getDocument(&package, i);
        ZODocument_searchAndReplaceText(&document, argv[2], argv[3], skippedFonts, 0);
        error = document.error;
    }
    reportFonts(&package, &skippedFonts);

    if (!error) {
        ZOPackage_writePackageToFile(&package, argv[4]);
        error = package.error;
    }
    if (error)
        fprintf(stderr, "failed with error 0x%04x\n", (unsigned)error);

    ZOVector_delete(&skippedFonts);
    ZOPackage_destroyPackage(&package);
    return error ? 1 : 0;
}
