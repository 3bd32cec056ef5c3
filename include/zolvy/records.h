/* Strings, lists and maps. Each is the caller's to free with its family's delete function, which also frees a record
 * that carries an error and sets the payload to null. A record passed by value shares its payload with the caller's
 * copy. A function that makes one returns a null payload and ERR_OUT_OF_MEMORY when it cannot. */
#ifndef ZOLVY_RECORDS_H
#define ZOLVY_RECORDS_H

#include <zolvy/types.h>

ZOLVY_BEGIN_DECLS

/* ---- ZOString: UTF-8 text ---- */

/* Returns a new empty string. */
ZOLVY_API ZOString ZOString_new(void);

/* Returns a new string that holds a copy of the text; null counts as empty. */
ZOLVY_API ZOString ZOString_newWithCString(const char* text);

/* Returns the length in bytes, without the terminating zero. */
ZOLVY_API int ZOString_size(const ZOString* string);

/* Returns the text, which lives until the string changes or is deleted; null for a string that carries an error. */
ZOLVY_API const char* ZOString_c_str(const ZOString* string);

/* Frees the text. */
ZOLVY_API void ZOString_delete(ZOString* string);

/* ---- ZOStringVector: a list of texts ---- */

/* Returns a new empty list. */
ZOLVY_API ZOStringVector ZOStringVector_new(void);

/* Frees the list and its texts. */
ZOLVY_API void ZOStringVector_delete(ZOStringVector* vector);

/* Returns the number of texts. */
ZOLVY_API int ZOStringVector_getSize(ZOStringVector* vector);

/* Puts one text into the caller's string; an index past the end does nothing. */
ZOLVY_API void ZOStringVector_getString(ZOStringVector* vector, unsigned index, ZOString* text);

/* Appends a copy of the text. */
ZOLVY_API void ZOStringVector_pushBack(ZOStringVector* vector, const char* text);

/* Removes every text. */
ZOLVY_API void ZOStringVector_clear(ZOStringVector* vector);

/* ---- ZOVector: a list of part ids. ZOPage_new, ZOFont_new and their like turn an id into a handle. ---- */

/* Returns a new empty list for ids of the package that the handle belongs to. */
ZOLVY_API ZOVector ZOVector_new(ZOHandle owner);

/* Frees the list. */
ZOLVY_API void ZOVector_delete(ZOVector* vector);

/* Returns the number of ids. */
ZOLVY_API int ZOVector_size(ZOVector* vector);

/* Returns one id; 0, which is also a valid id, for an index past the end. */
ZOLVY_API unsigned short ZOVector_getPartIDAtIndex(ZOVector* vector, unsigned index);

/* Appends the id, also when the list holds it already. */
ZOLVY_API void ZOVector_addPartID(ZOVector* vector, unsigned short partId);

/* Appends the handle's id, whichever package it belongs to and also when the list holds it already. */
ZOLVY_API void ZOVector_addPart(ZOVector* vector, ZOHandle part);

/* Appends, in their order, those ids of the source that the target does not hold yet. */
ZOLVY_API void ZOVector_add(ZOVector* target, ZOVector source);

/* Replaces the target's ids by the source's. The target keeps its package. */
ZOLVY_API void ZOVector_copy(ZOVector* target, ZOVector source);

/* ---- ZOPackageMap: package handles by name, in the byte order of the names ---- */

/* Returns a new empty map. */
ZOLVY_API ZOPackageMap ZOPackageMap_new(void);

/* Frees the map, but not the packages that it names. */
ZOLVY_API void ZOPackageMap_delete(ZOPackageMap* map);

/* Returns the number of entries. */
ZOLVY_API int ZOPackageMap_size(ZOPackageMap* map);

/* Removes every entry and leaves the packages open. */
ZOLVY_API void ZOPackageMap_clear(ZOPackageMap* map);

/* Sets the entry of that name, replacing an earlier one. */
ZOLVY_API void ZOPackageMap_addEntry(ZOPackageMap* map, const char* name, ZOHandle package);

/* Copies one entry out. Unlike other getters it deletes the given string, which may be all zero, and puts a new one in
 * its place for the caller to free. An index outside the map does nothing. */
ZOLVY_API void ZOPackageMap_getEntry(ZOPackageMap* map, int index, ZOString* name, ZOHandle* package);

/* ---- ZOOptions: the options of a PDF export ---- */

/* Returns a new empty set of options. */
ZOLVY_API ZOOptions ZOOptions_new(void);

/* Sets an option, replacing an earlier value. It also works on a record that carries an error. */
ZOLVY_API void ZOOptions_setOption(ZOOptions* options, const char* key, const char* value);

/* Frees the options. */
ZOLVY_API void ZOOptions_delete(ZOOptions* options);

ZOLVY_END_DECLS

#endif
