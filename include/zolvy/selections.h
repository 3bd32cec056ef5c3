/* Copies of what is selected on a page. They do not follow later changes, and changing them does not change the page.
 * Each is the caller's to free with its family's delete function. */
#ifndef ZOLVY_SELECTIONS_H
#define ZOLVY_SELECTIONS_H

#include <zolvy/types.h>

ZOLVY_BEGIN_DECLS

/* ---- ZOSelection: selected objects, in the order of their ids ---- */

/* Returns a new copy of the page's selected objects. A failure is stored in the page and in the result. */
ZOLVY_API ZOSelection ZOSelection_new(ZOHandle* page);

/* Frees the list. */
ZOLVY_API void ZOSelection_delete(ZOSelection* selection);

/* Returns the number of objects. */
ZOLVY_API int ZOSelection_getNumberOfSelectedObjects(ZOSelection* selection);

/* Returns one object's id; 0 for an index past the end. */
ZOLVY_API int ZOSelection_getSelectedObjectID(ZOSelection* selection, unsigned index);

/* Writes one object's element handle; an index past the end writes nothing. */
ZOLVY_API void ZOSelection_getSelectedObject(ZOSelection* selection, unsigned index, ElementHandle* object);

/* Returns 1 when the list holds the object, else 0. */
ZOLVY_API int ZOSelection_hasObject(ZOSelection* selection, int objectId);

/* Removes the entry at an index (not an object id) from this copy; an index outside the list removes nothing. */
ZOLVY_API void ZOSelection_removeObjectFromSelection(ZOSelection* selection, int index);

/* Frees the target's list, gives it a copy of the source's and clears its error. A failure is stored in the source. */
ZOLVY_API void ZOSelection_copy(ZOSelection* target, ZOSelection* source);

/* ---- ZOTextSelection: selected stretches of text, at most one for each Glyphs element ----
 * A transform is xx, yx, xy, yy, x0, y0 and leads from the run to the page; a box is top, left, bottom, right of the
 * whole run, before that transform. */

/* Returns a new empty list. */
ZOLVY_API ZOTextSelection ZOTextSelection_new(void);

/* Frees the list. */
ZOLVY_API void ZOTextSelection_delete(ZOTextSelection* selection);

/* Returns the number of stretches. */
ZOLVY_API int ZOTextSelection_getNumberOfSelections(ZOTextSelection* selection);

/* Writes one stretch's object id, six numbers of transform and four of box; an index past the end writes nothing. */
ZOLVY_API void ZOTextSelection_getSelection(ZOTextSelection* selection, unsigned index, int* objectId,
                                            double* transform, double* box);

/* Returns the selected text of one stretch as a new string, which the caller frees. */
ZOLVY_API ZOString ZOTextSelection_getSelectedTextPart(ZOTextSelection* selection, unsigned index);

/* Appends a stretch: the bytes from first up to last of a copy of the text. */
ZOLVY_API void ZOTextSelection_addSelection(ZOTextSelection* selection, int objectId, double xx, double yx, double xy,
                                            double yy, double x0, double y0, double top, double left, double bottom,
                                            double right, const ZOString* text, int first, int last);

/* Frees the target's list and gives it a copy of the source's. */
ZOLVY_API void ZOTextSelection_copy(ZOTextSelection* target, ZOTextSelection source);

ZOLVY_END_DECLS

#endif
