/* Packages: opening, creating, saving and converting them, and the way to their documents and parts.
 * A function that returns a handle stores a failure both in that handle and in the package handle it was given. */
#ifndef ZOLVY_PACKAGE_H
#define ZOLVY_PACKAGE_H

#include <zolvy/types.h>

ZOLVY_BEGIN_DECLS

/* ---- Opening, creating and destroying. Whenever the result has an owner, the caller must destroy it. ---- */

/* Opens a file and returns its package handle. A package without a FixedDocumentSequence has an owner and carries
 * ERR_OBJECT_NO_FIXED_DOCUMENT_SEQUENCE; every other failure gives an empty handle with the code. */
ZOLVY_API ZOHandle ZOPackage_readPackageFromFile(const char* path);

/* The same for a copy of the caller's bytes. The name stands in for the file name. */
ZOLVY_API ZOHandle ZOPackage_readPackageFromBuffer(const char* name, const void* bytes, int length);

/* Returns a new package, with one document of no pages if asked. A null name is "Untitled.xps". */
ZOLVY_API ZOHandle ZOPackage_create(int withEmptyDocument, const char* name);

/* Returns a new package whose one page shows a PNG, JPEG, TIFF or HD Photo file at the image's own resolution. */
ZOLVY_API ZOHandle ZOPackage_createFromImage(const char* path);

/* Frees the package without saving it, also when the handle carries an error. The handle is left as it is: neither it
 * nor any other handle into the package may be used again. */
ZOLVY_API void ZOPackage_destroyPackage(ZOHandle* package);

/* ---- Properties and parts ---- */

/* Sets or clears the modified flag. */
ZOLVY_API void ZOPackage_setDirty(ZOHandle* package, int dirty);

/* Returns the modified flag. Edits of a page's markup do not set it; ZOPackage_save clears it. */
ZOLVY_API int ZOPackage_getDirty(ZOHandle* package);

/* Returns 1 when the package has a file name of its own, else 0. The name it was created with does not count. */
ZOLVY_API int ZOPackage_hasFilename(ZOHandle* package);

/* Sets the name that ZOPackage_save writes to. */
ZOLVY_API void ZOPackage_setFilename(ZOHandle* package, const char* name);

/* Puts the file name into the caller's string: the package's own, else the one it was opened or created with. */
ZOLVY_API void ZOPackage_getFilename(ZOHandle* package, ZOString* name);

/* Appends the id of every live part and returns the vector's new size. */
ZOLVY_API int ZOPackage_getParts(ZOHandle* package, ZOVector parts);

/* Returns the ZOPartType of a part; ERR_ACCESS_PART_ID_OUT_OF_RANGE for an id that was never handed out. */
ZOLVY_API int ZOPackage_getTypeForID(ZOHandle* package, unsigned short partId);

/* Returns 1 when the package has core properties, else 0. */
ZOLVY_API int ZOPackage_hasCoreProperties(ZOHandle* package);

/* Returns the core properties; ERR_OBJECT_NO_CORE_PROPERTIES when there are none. */
ZOLVY_API ZOHandle ZOPackage_getCoreProperties(ZOHandle* package);

/* Returns the core properties, which are created empty when there are none. */
ZOLVY_API ZOHandle ZOPackage_createCoreProperties(ZOHandle* package);

/* Returns 1 when any part of the package is a print ticket, else 0. */
ZOLVY_API int ZOPackage_hasPrintTicket(ZOHandle* package);

/* Returns the first print ticket, whichever part it belongs to; ERR_OBJECT_NOT_FOUND when there is none. */
ZOLVY_API ZOHandle ZOPackage_getPrintTicket(ZOHandle* package);

/* Returns 1 when the package as a whole has a thumbnail, else 0. */
ZOLVY_API int ZOPackage_hasThumbnail(ZOHandle* package);

/* Returns the package's thumbnail; ERR_OBJECT_NO_THUMBNAIL when there is none. */
ZOLVY_API ZOHandle ZOPackage_getThumbnail(ZOHandle* package);

/* ---- Documents and their content ---- */

/* Returns the number of documents. */
ZOLVY_API unsigned ZOPackage_getNumberOfDocuments(ZOHandle* package);

/* Returns a document, counted from 0; ERR_OBJECT_DOCUMENT_NOT_FOUND past the last. */
ZOLVY_API ZOHandle ZOPackage_getDocument(ZOHandle* package, unsigned index);

/* Returns a document's index; ERR_ACCESS_UNKNOWN_DOCUMENT when the package does not list it. */
ZOLVY_API int ZOPackage_getDocumentNumberOf(ZOHandle* package, ZOHandle document);

/* Returns the number of pages of all documents together. */
ZOLVY_API int ZOPackage_getNumberOfPages(ZOHandle* package);

/* Appends a copy of a document of this or another package, with its pages and resources; a failure adds nothing. The
 * callback may be null. */
ZOLVY_API void ZOPackage_addDocument(ZOHandle* package, ZOHandle document, ZOProgressCallback progress, void* userData);

/* Appends the ids of the images that each document uses, so an image of two documents appears twice. Returns 1, not a
 * count; 0 on failure. */
ZOLVY_API int ZOPackage_getImages(ZOHandle* package, ZOVector images);

/* Returns the sum of the documents' numbers of fonts, so a font of two documents counts twice. */
ZOLVY_API int ZOPackage_getFonts(ZOHandle* package);

/* ---- Saving. A file is replaced only by a complete package; a failure leaves it as it was. A file with more names
 * than one (hard links), or one that its folder keeps from being replaced (a folder that takes no new file, or a shared
 * folder such as /tmp holding another user's file), is written in place instead: every name shows the new package, and
 * a failure while writing damages the old one. This holds for every file that the library writes. ---- */

/* Writes the package to the file that ZOPackage_getFilename names and, on success, clears the modified flag. */
ZOLVY_API void ZOPackage_save(ZOHandle* package);

/* Writes the package to a file. */
ZOLVY_API void ZOPackage_writePackageToFile(ZOHandle* package, const char* path);

/* Writes the package into the caller's buffer and the size it needs through the pointer. Returns 1 when it fitted and 0
 * when it did not, which is no error: a capacity of 0 asks for the size. */
ZOLVY_API int ZOPackage_writePackageToBuffer(ZOHandle* package, void* buffer, int capacity, unsigned* size);

/* ---- Converting. Callbacks may be null. ---- */

/* Writes every page to one PDF file. Always returns 0: the handle tells of a failure. */
ZOLVY_API int ZOPackage_exportToPDF(ZOHandle* package, const char* path, ZOProgressCallback progress, void* userData);

/* The same under options, which stay the caller's. Always returns 0. */
ZOLVY_API int ZOPackage_exportToPDFWithOptions(ZOHandle* package, const char* path, ZOProgressCallback progress,
                                               void* userData, ZOOptions options);

/* The same into the caller's buffer; the size it needs is written through the pointer. Returns 1 when the PDF did NOT
 * fit, which is no error, and 0 otherwise. */
ZOLVY_API int ZOPackage_exportToPDFWithOptionsInMemory(ZOHandle* package, void* buffer, int capacity, int* size,
                                                       ZOProgressCallback progress, void* userData, ZOOptions options);

/* Draws every page, without antialiasing and at a resolution in dots per inch, into one multi-page TIFF file. A failure
 * leaves the pages before it in the file. Always returns 0: the handle tells of a failure. */
ZOLVY_API int ZOPackage_exportToTiff(ZOHandle* package, const char* path, double resolution);

/* The same, but antialiased and into the caller's buffer. Returns the TIFF's size; 0 for a package without pages and on
 * failure, which is ERR_BUFFER_OVERFLOW when the TIFF does not fit. */
ZOLVY_API int ZOPackage_exportToTiffInMemory(ZOHandle* package, void* buffer, int capacity, double resolution);

ZOLVY_END_DECLS

#endif
