/* The library itself, and what every ZOHandle can do whatever part it names. */
#ifndef ZOLVY_HANDLES_H
#define ZOLVY_HANDLES_H

#include <zolvy/types.h>

ZOLVY_BEGIN_DECLS

/* Writes the five numbers of the library's version. A null pointer is skipped. */
ZOLVY_API void ZOLibrary_GetVersion(int* major, int* minor, int* revision, int* build, int* variant);

/* Has no effect: temporary files always go to the system's temporary folder. */
ZOLVY_API void ZOLibrary_SetTempFolder(const char* folder);

/* Returns the empty handle, which names nothing and which every function refuses. */
ZOLVY_API ZOHandle ZOHandler_empty(void);

/* The same as ZOHandler_empty. */
ZOLVY_API ZOHandle ZOXHandler_empty(void);

/* Returns a handle with the source's package and the given id and tag. Nothing is checked, not even the source's error,
 * so this is the way to a fresh handle after a failure. A null source gives the empty handle. */
ZOLVY_API ZOHandle ZOHandler_new(const ZOHandle* source, unsigned short partId, int tag);

/* Returns 1 when the handle is free of error and names a live part whose type is its tag, else 0. Stores no error. */
ZOLVY_API int ZOHandler_doesExist(const ZOHandle* handle);

/* Returns 1 when the part is XML that has been loaded, 0 while its data is still in the container or in a file. */
ZOLVY_API int ZOHandler_isInMemory(ZOHandle* handle);

/* Puts the part's name into the caller's string. */
ZOLVY_API void ZOHandler_getPartName(ZOHandle* handle, ZOString* name);

ZOLVY_END_DECLS

#endif
