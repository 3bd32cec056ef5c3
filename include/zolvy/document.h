/* The documents of a package. Pages are counted from 0.
 * A function that returns a handle stores a failure both in that handle and in the document handle it was given. */
#ifndef ZOLVY_DOCUMENT_H
#define ZOLVY_DOCUMENT_H

#include <zolvy/types.h>

ZOLVY_BEGIN_DECLS

/* Returns a document handle for an id of the source's package. The id is not looked up; a source that is null, empty or
 * carries an error gives the empty handle. */
ZOLVY_API ZOHandle ZODocument_new(const ZOHandle* source, unsigned short partId);

/* Returns a fresh handle of the package that holds the document. It is the same package, to be destroyed only once. */
ZOLVY_API ZOHandle ZODocument_getPackage(ZOHandle* document);

/* Returns the document's index in its package; ERR_ACCESS_UNKNOWN_DOCUMENT when the package does not list it. */
ZOLVY_API int ZODocument_getDocumentNumber(ZOHandle* document);

/* Returns the number of pages. */
ZOLVY_API unsigned ZODocument_getNumberOfPages(ZOHandle* document);

/* Returns a page; ERR_OBJECT_PAGE_NOT_FOUND past the last. */
ZOLVY_API ZOHandle ZODocument_getPage(ZOHandle* document, unsigned index);

/* Returns a page's index; ERR_ACCESS_UNKNOWN_PAGE when the document does not list it. */
ZOLVY_API int ZODocument_getPageNumberOf(ZOHandle* document, ZOHandle page);

/* Appends an empty page and returns it. */
ZOLVY_API ZOHandle ZODocument_createPage(ZOHandle* document);

/* Inserts a copy of a page of this or another package, with its resources, and returns it. The pages behind
 * it are renamed, but for those that a link names. A position past the end, or a negative one, appends the copy. */
ZOLVY_API ZOHandle ZODocument_insertPage(ZOHandle* document, ZOHandle page, int position);

/* Removes a page. Handles of it no longer exist (ZOHandler_doesExist); its resources stay in the package. */
ZOLVY_API void ZODocument_removePage(ZOHandle* document, int index);

/* Empties the vector, fills it with the distinct images of the pages in order of first use and returns their number. */
ZOLVY_API int ZODocument_getImages(ZOHandle* document, ZOVector images);

/* The same for fonts. */
ZOLVY_API int ZODocument_getFonts(ZOHandle* document, ZOVector fonts);

/* Returns 1 when the document has a DocumentStructure, else 0. */
ZOLVY_API int ZODocument_hasDocumentStructure(ZOHandle* document);

/* Returns the DocumentStructure element; ERR_ACCESS_PART_NOT_FOUND when there is none. */
ZOLVY_API ElementHandle ZODocument_getDocumentStructure(ZOHandle* document);

/* Finds the element that a link names and writes its page's part id and its position. Returns 1 only when it lies on a
 * page of this document; 0 otherwise, and when either pointer is null. */
ZOLVY_API int ZODocument_resolveLink(ZOHandle* document, const char* link, unsigned short* pagePartId,
                                     int* elementPosition);

/* Replaces a text on every page, or with countOnly merely tries to. The search is a part of the text of one Glyphs
 * element, matched as it stands except that ASCII letters match in either case: "these" to "those" changes "These" to
 * "those" too, while other letters match only in their own case. The text of two elements is never matched as one, a
 * text that was put in is not searched again, an empty search stands for the whole text of every element, and a null
 * replacement changes nothing. An element whose font lacks glyphs for the replacement is left as it is. Returns 1 when
 * no occurrence had to be skipped, also when there was none. Otherwise it returns 0 and appends to the vector the ids
 * of the fonts that lack glyphs for the replacement, each once. With countOnly nothing changes, and the result and the
 * fonts are those that the replacement would give; how many occurrences there are is not told. */
ZOLVY_API int ZODocument_searchAndReplaceText(ZOHandle* document, const char* search, const char* replacement,
                                              ZOVector skippedFonts, int countOnly);

/* Writes the document to a PDF file. The callback may be null. Always returns 0: the handle tells of a failure. */
ZOLVY_API int ZODocument_exportToPDF(ZOHandle* document, const char* path, ZOProgressCallback progress, void* userData);

/* The same into the caller's buffer; the size it needs is written through the pointer. Returns 1 when the PDF did NOT
 * fit, which is no error, and 0 otherwise. */
ZOLVY_API int ZODocument_exportToPDFInMemory(ZOHandle* document, void* buffer, int capacity, int* size,
                                             ZOProgressCallback progress, void* userData);

ZOLVY_END_DECLS

#endif
