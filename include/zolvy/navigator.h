/* The raw markup of any XML part: as one text, or through a cursor that walks and edits it.
 * Names are compared as written, without resolving namespaces. Nothing here sets the package's modified flag. */
#ifndef ZOLVY_NAVIGATOR_H
#define ZOLVY_NAVIGATOR_H

#include <zolvy/types.h>

ZOLVY_BEGIN_DECLS

/* A cursor in a part's markup. It owns nothing, and stays valid across edits while the token it stands on lives. */
typedef struct ZOContentStreamNavigator {
    void* owner; /* the package */
    uint32_t partId;
    int32_t position; /* 0 is the document itself, whose child is the root element */
    int32_t error;
} ZOContentStreamNavigator;

/* ---- The whole text. The first three functions also work through a handle that carries an error. ---- */

/* Returns the size in bytes of the part's current text. */
ZOLVY_API int ZOXMLPartBased_getContentStreamLength(ZOHandle* part);

/* Writes that text, without a terminating zero, into the caller's buffer; ERR_BUFFER_OVERFLOW when it does not fit. */
ZOLVY_API void ZOXMLPartBased_getContentStream(ZOHandle* part, void* buffer, int capacity);

/* Replaces the text of the part's current version by a copy of the bytes. Text that does not parse, or that XML cannot
 * hold (zolvy.h), is an error and leaves the old text. Navigators, element handles and object ids of the part must be
 * fetched again. */
ZOLVY_API void ZOXMLPartBased_replaceContentStream(ZOHandle* part, const void* bytes, int length);

/* The same as ZOContentStreamNavigator_new. */
ZOLVY_API ZOContentStreamNavigator ZOXMLPartBased_getContentStreamNavigator(ZOHandle* part);

/* ---- Moving ---- */

/* Returns a navigator at position 0. On failure it carries ERR_NO_NAVIGATOR, and the part handle the cause. */
ZOLVY_API ZOContentStreamNavigator ZOContentStreamNavigator_new(ZOHandle* part);

/* Moves to a position, such as an object id, without checking it. Returns 1. */
ZOLVY_API int ZOContentStreamNavigator_toID(ZOContentStreamNavigator* navigator, int position);

/* Moves to a child element, counted from 0. Returns 1, or 0 when there is none. */
ZOLVY_API int ZOContentStreamNavigator_toChild(ZOContentStreamNavigator* navigator, int index);

/* Moves to the first child element of a name and returns 1. When none matches it returns 0 and is left on the LAST
 * child. With localNameOnly a child's prefix is ignored. */
ZOLVY_API int ZOContentStreamNavigator_toChildWithName(ZOContentStreamNavigator* navigator, const ZOString* name,
                                                       int caseSensitive, int localNameOnly);

/* Moves to the next sibling element. Returns 1, or 0 when there is none. */
ZOLVY_API int ZOContentStreamNavigator_toSibling(ZOContentStreamNavigator* navigator);

/* Moves to the parent. Returns 1, or 0 at position 0. */
ZOLVY_API int ZOContentStreamNavigator_toParent(ZOContentStreamNavigator* navigator);

/* Moves to an attribute's value and returns 1; ERR_PARSE when the element has no such attribute. */
ZOLVY_API int ZOContentStreamNavigator_toAttributeValue(ZOContentStreamNavigator* navigator, const ZOString* name);

/* ---- Reading. The three that fill a string also work through a navigator that carries an error. ---- */

/* Puts the element's name, with its prefix, into the caller's string. */
ZOLVY_API void ZOContentStreamNavigator_getName(ZOContentStreamNavigator* navigator, ZOString* name);

/* Returns 1 when the element's content starts with text, else 0. */
ZOLVY_API int ZOContentStreamNavigator_hasCharacterData(ZOContentStreamNavigator* navigator);

/* Puts that text, with entities decoded, into the caller's string; ERR_NAV_NO_CHARACTER_DATA when there is none. */
ZOLVY_API void ZOContentStreamNavigator_getCharacterData(ZOContentStreamNavigator* navigator, ZOString* text);

/* Returns the number of child elements; ERR_NAV_NO_CHILDS when the navigator is not on an element. */
ZOLVY_API int ZOContentStreamNavigator_getNumberOfChilds(ZOContentStreamNavigator* navigator);

/* Writes where the current token lay in the text as it was parsed, which later edits do not change. */
ZOLVY_API void ZOContentStreamNavigator_getNodeInfo(ZOContentStreamNavigator* navigator, int* offset, int* length);

/* Returns 1 when the element has the attribute, else 0. */
ZOLVY_API int ZOContentStreamNavigator_hasAttributeValue(ZOContentStreamNavigator* navigator, const ZOString* name);

/* Puts an attribute's value, with entities decoded, into the caller's string; ERR_NAV_ATTRIBUTE_NOT_FOUND without it.
 */
ZOLVY_API void ZOContentStreamNavigator_getAttributeValue(ZOContentStreamNavigator* navigator, const ZOString* name,
                                                          ZOString* value);

/* ---- Editing. Each returns 1 on success, else 0. Values are escaped; names and markup are taken as they are. Any of
 * them that XML cannot hold (zolvy.h) is ERR_CANNOT_CONVERT_TO_UTF8 and changes nothing. ---- */

/* Replaces the value of an attribute. A missing attribute gives 0 and no error. */
ZOLVY_API int ZOContentStreamNavigator_setAttributeValue(ZOContentStreamNavigator* navigator, const ZOString* name,
                                                         const ZOString* value);

/* Adds an attribute in front of the others, without looking for one of the same name. */
ZOLVY_API int ZOContentStreamNavigator_addAttribute(ZOContentStreamNavigator* navigator, const ZOString* name,
                                                    const ZOString* value);

/* Inserts an empty element before the child at a position, or last when there is no such child. With moveTo the
 * navigator ends on the new element; without, on the child that it went before, or where it was when it went last. */
ZOLVY_API int ZOContentStreamNavigator_insertChild(ZOContentStreamNavigator* navigator, const ZOString* name,
                                                   int position, int moveTo);

/* Appends markup as the last child. It is not parsed, so navigators see it only after the text is parsed again. */
ZOLVY_API int ZOContentStreamNavigator_insertAsChild(ZOContentStreamNavigator* navigator, const ZOString* markup);

/* The same with the text of the element, of any part or package, that another navigator stands on. */
ZOLVY_API int ZOContentStreamNavigator_insertAsChildWithNavigator(ZOContentStreamNavigator* navigator,
                                                                  ZOContentStreamNavigator* source);

ZOLVY_END_DECLS

#endif
