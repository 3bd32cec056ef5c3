/* Writes a letter for each row of a CSV file. Run it in a copy of the folder mail-merge: it turns letter.fpage into
 * template.xps, has script.xml fill that from donors.csv, and prints the text of the resulting letters.xps. */
#include <zolvy/zolvy.h>

#include <stdio.h>
#include <string.h>

/* The text lasts until the next call. */
static const char* readSmallFile(const char* path)
{
    static char text[8192];
    FILE* file = fopen(path, "rb");
    text[file ? fread(text, 1, sizeof text - 1, file) : 0] = '\0';
    if (file)
        fclose(file);
    return text;
}

/* Any XPS document can be a template; this one is a page of markup and an installed font. */
static int makeTemplate(void)
{
    ZOHandle package = ZOPackage_create(1, NULL);
    ZOHandle document = ZOPackage_getDocument(&package, 0);
    ZOHandle page = ZODocument_createPage(&document);
    const char* markup = readSmallFile("letter.fpage");
    ZOXMLPartBased_replaceContentStream(&page, markup, (int)strlen(markup));

    ZOHandle font = ZOPage_addFontWithFamilyAndStyle(&page, "Liberation Sans", "Regular");
    ZOString name = ZOString_new();
    ZOHandler_getPartName(&font, &name);
    char path[512];
    snprintf(path, sizeof path, "/%s", ZOString_c_str(&name));
    ZOString uri = ZOString_newWithCString(path);
    ElementHandle root = ZOPage_getFixedPage(&page);
    for (int i = 0; i < ZAXFixedPage_getNumGlyphs(&root); ++i) {
        ElementHandle glyphs = ZAXFixedPage_getGlyphs(&root, i);
        ZAXGlyphs_setFontUri(&glyphs, uri);
    }

    ZOPackage_writePackageToFile(&package, "template.xps");
    const int made = !package.error && !document.error && !page.error;
    ZOString_delete(&uri);
    ZOString_delete(&name);
    ZOPackage_destroyPackage(&package);
    return made;
}

static int runScript(void)
{
    ZOString log = ZOString_new();
    const int succeeded = ZOUtility_runScript(readSmallFile("script.xml"), NULL, NULL, NULL, NULL, &log);
    if (log.error)
        fprintf(stderr, "error 0x%04x\n", (unsigned)log.error);
    else
        fputs(ZOString_c_str(&log), stdout);
    ZOString_delete(&log);
    return succeeded;
}

static void printLetters(void)
{
    ZOHandle package = ZOPackage_readPackageFromFile("letters.xps");
    ZOHandle document = ZOPackage_getDocument(&package, 0);
    ZOString text = ZOString_new();
    for (unsigned i = 0; i < ZODocument_getNumberOfPages(&document); ++i) {
        ZOHandle page = ZODocument_getPage(&document, i);
        ZOPage_getContent(&page, &text);
        printf("letter %u: %s\n", i + 1, ZOString_c_str(&text));
    }
    ZOString_delete(&text);
    ZOPackage_destroyPackage(&package);
}

int main(void)
{
    if (!makeTemplate() || !runScript()) {
        fputs("The mail merge failed. Is this the folder with script.xml?\n", stderr);
        return 1;
    }
    printLetters();
    return 0;
}
