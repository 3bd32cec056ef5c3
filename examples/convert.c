/* Usage: convert IN.xps FIRST-PAGE.tiff ALL-PAGES.pdf */
#include <zolvy/zolvy.h>

#include <stdio.h>

int main(int argc, char** argv)
{
    if (argc != 4)
        return 2;

    ZOHandle package = ZOPackage_readPackageFromFile(argv[1]);
    ZOHandle document = ZOPackage_getDocument(&package, 0);
    ZOHandle page = ZODocument_getPage(&document, 0);

    double width = 0, height = 0;
    ZOPage_getPageSize(&page, &width, &height);
    ZOPage_renderToTiff(&page, argv[2], 1000, width > 0 ? (int)(1000 * height / width) : 0, 96, 1);
    ZOPackage_exportToPDF(&package, argv[3], NULL, NULL);

    /* Errors stay in the handles, so one look at the end is enough: at each handle, since one taken from a failed
     * handle is empty and holds 0. The first that holds a code tells what failed. */
    const int error = package.error ? package.error : document.error ? document.error : page.error;
    if (error)
        fprintf(stderr, "%s: error 0x%04x\n", argv[1], error);

    ZOPackage_destroyPackage(&package);
    return error != 0;
}
