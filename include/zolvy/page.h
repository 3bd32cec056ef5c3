/* A page: its markup and resources, selecting and editing on it, and its versions.
 *
 * The objects of a page are its Glyphs, Path and Canvas elements; an object's id is the position of its ElementHandle.
 * Selecting by point or rectangle uses the boxes that the last rendering into pixels recorded. Edits change the current
 * version in place and leave the package's modified flag alone: call ZOPage_checkpoint first to be able to undo them.
 * A function that returns a handle or record stores a failure both in it and in the page handle. */
#ifndef ZOLVY_PAGE_H
#define ZOLVY_PAGE_H

#include <zolvy/types.h>

ZOLVY_BEGIN_DECLS

/* A rectangle in page units. */
typedef struct ZOBoundingBox {
    double top;
    double left;
    double bottom;
    double right;
} ZOBoundingBox;

/* ---- Identity and markup ---- */

/* Returns a page handle for an id of the source's package. The id is not looked up; a source that is null, empty or
 * carries an error gives the empty handle. */
ZOLVY_API ZOHandle ZOPage_new(const ZOHandle* source, unsigned short partId);

/* Returns the document that holds the page. */
ZOLVY_API ZOHandle ZOPage_getDocument(ZOHandle* page);

/* Returns the page's index in its document, from 0. */
ZOLVY_API int ZOPage_getPageNumber(ZOHandle* page);

/* Writes the page's Width and Height. */
ZOLVY_API void ZOPage_getPageSize(ZOHandle* page, double* width, double* height);

/* Returns the FixedPage element. */
ZOLVY_API ElementHandle ZOPage_getFixedPage(ZOHandle* page);

/* The same as ZOPage_getFixedPage: it creates nothing. */
ZOLVY_API ElementHandle ZOPage_createFixedPage(ZOHandle* page);

/* Returns the page's StoryFragments element; ERR_ACCESS_PART_NOT_FOUND when it has none. */
ZOLVY_API ElementHandle ZOPage_getStoryFragments(ZOHandle* page);

/* Writes the element handle of an object. */
ZOLVY_API void ZOPage_getObject(ZOHandle* page, int objectId, ElementHandle* object);

/* Puts the text of all the Glyphs elements of the page's markup, those in its own resources and brushes too, into the
 * caller's string, in the order of the markup and joined with nothing between them: no blank or line end marks where
 * one ends. It is their UnicodeString, with references decoded and without the "{}" that escapes a leading brace; an
 * element without one adds nothing. */
ZOLVY_API void ZOPage_getContent(ZOHandle* page, ZOString* text);

/* ---- Resources ---- */

/* Returns an image handle for the part of that name anywhere in the package, whatever its type. An unknown name stores
 * ERR_ACCESS_PART_NOT_FOUND in the page only and gives the empty handle. */
ZOLVY_API ZOHandle ZOPage_getImage(ZOHandle* page, const char* partName);

/* The same with a font handle. */
ZOLVY_API ZOHandle ZOPage_getFont(ZOHandle* page, const char* partName);

/* Appends the ids of the images related to the page, duplicates included, and returns the vector's new size; but 0,
 * whatever the vector holds, for a page without relationships. */
ZOLVY_API int ZOPage_getImages(ZOHandle* page, ZOVector images);

/* The same for fonts. */
ZOLVY_API int ZOPage_getFonts(ZOHandle* page, ZOVector fonts);

/* Copies an image of this or another package, makes the copy a resource of the page and returns it. The copy
 * keeps the file name: ERR_ACCESS_PART_NAME_ALREADY_IN_USE when the document has an image of that name. */
ZOLVY_API ZOHandle ZOPage_addImage(ZOHandle* page, ZOHandle image);

/* The same for a font. */
ZOLVY_API ZOHandle ZOPage_addFont(ZOHandle* page, ZOHandle font);

/* Copies an image file into the package as a resource of the page, sets the modified flag and returns the image.
 * An image of that name and content is used again; one with other content makes the new name differ. */
ZOLVY_API ZOHandle ZOPage_addImageFile(ZOHandle* page, const char* path);

/* The same for a font file. */
ZOLVY_API ZOHandle ZOPage_addFontFile(ZOHandle* page, const char* path);

/* The same for the installed font with exactly this family and style. */
ZOLVY_API ZOHandle ZOPage_addFontWithFamilyAndStyle(ZOHandle* page, const char* family, const char* style);

/* Copies every part that another page is related to and relates the copies to this page. A null page does nothing;
 * a name in use fails as in ZOPage_addImage, and then nothing is added. */
ZOLVY_API void ZOPage_copyResourcesFrom(ZOHandle* page, ZOHandle* otherPage);

/* Lets go of the decoded pixels of the whole package's images, and unloads the page's markup unless that would lose an
 * edit or a version. Element handles into a page that was unloaded must be fetched again. */
ZOLVY_API void ZOPage_releaseMemoryFromImages(ZOHandle* page);

/* ---- Selecting objects ---- */

/* Deselects every object. */
ZOLVY_API void ZOPage_clearSelection(ZOHandle* page);

/* Selects an object, or deselects it when select is 0. The id is not checked. */
ZOLVY_API void ZOPage_selectObject(ZOHandle* page, int objectId, int select);

/* Deselects the object when it is selected and selects it otherwise. */
ZOLVY_API void ZOPage_swapSelection(ZOHandle* page, int objectId);

/* Selects every object that has a box. A page without boxes is rendered first; older boxes are used as they are. */
ZOLVY_API void ZOPage_selectAll(ZOHandle* page);

/* Selects by a rectangle in the pixels of a rendering of the given size. With toggle, the objects inside it change
 * their state; without, the selection becomes the objects inside it or, with intersect, those that it touches. */
ZOLVY_API void ZOPage_selectMarquee(ZOHandle* page, int top, int left, int bottom, int right, int renderWidth,
                                    int renderHeight, int toggle, int intersect);

/* The same in page units; a page without boxes is rendered first. */
ZOLVY_API void ZOPage_selectXPSMarquee(ZOHandle* page, double top, double left, double bottom, double right, int toggle,
                                       int intersect);

/* Returns the id of the object at a pixel of a rendering of the given size; 0 for none, and before the page is rendered
   or its package exported to PDF. */
ZOLVY_API int ZOPage_findObjectAt(ZOHandle* page, int x, int y, int renderWidth, int renderHeight);

/* Returns the box recorded for an object; all zero when it has none. */
ZOLVY_API ZOBoundingBox ZOPage_getBoundingBox(ZOHandle* page, int objectId);

/* Returns a copy of the selected objects, which the caller frees with ZOSelection_delete. */
ZOLVY_API ZOSelection ZOPage_getCopyOfSelection(ZOHandle* page);

/* Returns the objects of the paragraph, by the page's story fragments, that holds an object. The caller frees the list
 * with ZOSelection_delete. */
ZOLVY_API ZOSelection ZOPage_getObjectsInParagraph(ZOHandle* page, int objectId);

/* ---- Selecting text ---- */

/* Makes one occurrence of a text the text selection. Occurrences count from 0, and only the first in each Glyphs
 * element counts; ASCII letters match in either case. Returns 1 when it was found, else 0 with the selection as it was.
 */
ZOLVY_API int ZOPage_findAndSelectText(ZOHandle* page, const char* search, int occurrence);

/* Makes the first occurrence in each Glyphs element the text selection. Returns 1 when any was found, else 0. An empty
 * text selects all the page's text, and returns 0. */
ZOLVY_API int ZOPage_findAndSelectTextAll(ZOHandle* page, const char* search);

/* Selects text as a drag between two corners, in page units, does in an editor: the runs that the rectangle touches,
 * cut where a corner lies within their line. */
ZOLVY_API void ZOPage_selectTextMarquee(ZOHandle* page, double top, double left, double bottom, double right);

/* Returns a copy of the text selection, which the caller frees with ZOTextSelection_delete. */
ZOLVY_API ZOTextSelection ZOPage_getTextSelection(ZOHandle* page);

/* Returns the lowest id among the objects with selected text; 0 when there is none. */
ZOLVY_API int ZOPage_getIDForTextSelection(ZOHandle* page);

/* Returns 1 when any text is selected, else 0. */
ZOLVY_API int ZOPage_hasTextSelection(ZOHandle* page);

/* Deselects all text. */
ZOLVY_API void ZOPage_clearTextSelection(ZOHandle* page);

/* ---- Editing ---- */

/* Moves an object, and its box, by a distance in page units. Its RenderTransform, however it was given, becomes a plain
 * attribute. An element that is no object is ERR_OBJECT_TYPE_MISMATCH. */
ZOLVY_API void ZOPage_moveObject(ZOHandle* page, int objectId, double dx, double dy);

/* Deselects an object and deletes its element. Its box stays until the next rendering. */
ZOLVY_API void ZOPage_removeObject(ZOHandle* page, int objectId);

/* Replaces a text inside one Glyphs element, whether or not its font has the glyphs. A null or empty search text
 * stands for the element's whole text; a null replacement changes nothing. The element's Indices become empty. A
 * replacement that is not UTF-8, or holds a character that XML forbids, is ERR_CANNOT_CONVERT_TO_UTF8. */
ZOLVY_API void ZOPage_replaceText(ZOHandle* page, int objectId, const char* search, const char* replacement);

/* Writes where a Glyphs element's corners lie on the page (top left, top right, bottom right, bottom left) and its font
 * size there. */
ZOLVY_API void ZOPage_getTextProperties(ZOHandle* page, int objectId, double* x1, double* y1, double* x2, double* y2,
                                        double* x3, double* y3, double* x4, double* y4, double* fontSize);

/* Returns 1 when the object is a Path whose Data is a rectangle parallel to the axes, else 0. */
ZOLVY_API int ZOPage_isRectangularObject(ZOHandle* page, int objectId);

/* Returns 1 when the object's own colours leave nothing visible, else 0. Opacity, masks and resources do not count. */
ZOLVY_API int ZOPage_isTransparentObject(ZOHandle* page, int objectId);

/* Drops the page's opacities, masks and invisible paths and blends its translucent colours onto white, whatever lies
 * under them. An invisible path that is a resource, has a Name or is a link stays. Always returns 0. */
ZOLVY_API int ZOPage_flattenTransparency(ZOHandle* page);

/* Parses the page's text afresh and makes it use its resources under their canonical names, in the folders of its
 * document, copying them there if need be. Markup taken from another package thereby finds what
 * ZOPage_copyResourcesFrom has brought along. Object ids and element handles of the page must be fetched again. */
ZOLVY_API void ZOPage_normalizeContentStream(ZOHandle* page);

/* Appends the content of a page of this or another package, with its resources, and returns the appended element. */
ZOLVY_API ElementHandle ZOPage_copyPageOnTop(ZOHandle* page, ZOHandle otherPage);

/* ---- Versions ---- */

/* Keeps the page as it is for ZOPage_undo to return to, and forgets whatever could be redone. */
ZOLVY_API void ZOPage_checkpoint(ZOHandle* page);

/* Steps back one version. Returns 1, or 0 at the first version; either way it clears both selections. */
ZOLVY_API int ZOPage_undo(ZOHandle* page);

/* Steps forward one version and leaves the selections. Returns 1, or 0 at the newest version. */
ZOLVY_API int ZOPage_redo(ZOHandle* page);

ZOLVY_END_DECLS

#endif
