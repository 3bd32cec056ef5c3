/* Joins the documents of several packages into a new one.
 *
 *     merge all.xps first.xps second.xps ...
 */
#include <zolvy/zolvy.h>

#include <stdio.h>

/* Returns 0 or an error code. The copies are the target's own, so the source can be destroyed at once. */
static int32_t appendPackage(ZOHandle* target, const char* path)
{
    ZOHandle source = ZOPackage_readPackageFromFile(path);
    for (unsigned i = 0; i < ZOPackage_getNumberOfDocuments(&source); ++i)
        ZOPackage_addDocument(target, ZOPackage_getDocument(&source, i), NULL, NULL);

    const int32_t error = source.error ? source.error : target->error;
    ZOPackage_destroyPackage(&source);
    return error;
}

int main(int argc, char** argv)
{
    if (argc < 3) {
        fprintf(stderr, "usage: merge OUTPUT.xps INPUT.xps...\n");
        return 2;
    }

    ZOHandle merged = ZOPackage_create(0, NULL);
    const char* file = argv[1];
    int32_t error = merged.error;
    for (int i = 2; i < argc && !error; ++i)
        error = appendPackage(&merged, file = argv[i]);
    if (!error) {
        ZOPackage_writePackageToFile(&merged, file = argv[1]);
        error = merged.error;
    }

    if (error)
        fprintf(stderr, "%s: error 0x%04x\n", file, (unsigned)error);
    else
        printf("%u documents, %d pages\n", ZOPackage_getNumberOfDocuments(&merged), ZOPackage_getNumberOfPages(&merged));
    ZOPackage_destroyPackage(&merged);
    return error ? 1 : 0;
}
