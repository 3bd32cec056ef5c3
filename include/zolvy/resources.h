/* Images, fonts, core properties and thumbnails. */
#ifndef ZOLVY_RESOURCES_H
#define ZOLVY_RESOURCES_H

#include <zolvy/types.h>

ZOLVY_BEGIN_DECLS

/* ---- Images. Asking for a property of the pixels decodes the image, which then stays cached. ---- */

enum ZOImageFormat {
    ZO_IMAGE_UNKNOWN = 0,
    ZO_IMAGE_PNG = 1,
    ZO_IMAGE_TIFF = 2,
    ZO_IMAGE_JPEG = 3,
    ZO_IMAGE_HD_PHOTO = 4
};

enum ZOColorType {
    ZO_COLOR_GRAY = 0,
    ZO_COLOR_GRAY_ALPHA = 1,
    ZO_COLOR_PALETTE = 2,
    ZO_COLOR_RGB = 3,
    ZO_COLOR_RGBA = 4,
    ZO_COLOR_CMYK = 5
};

enum ZOBitDepth {
    ZO_BIT_DEPTH_8 = 3 /* every image is decoded to 8 bits a channel */
};

/* Returns an image handle for an id of the source's package. Nothing is checked, not even the source's error; a null
 * source gives the empty handle. */
ZOLVY_API ZOHandle ZOImage_new(const ZOHandle* source, unsigned short partId);

/* The same as ZOImage_new. */
ZOLVY_API ZOHandle ZOImage_new2(const ZOHandle* source, unsigned short partId);

/* Puts the last segment of the part's name into the caller's string. */
ZOLVY_API void ZOImage_getFileName(ZOHandle* image, ZOString* name);

/* Returns the size in bytes of the image as it is stored. */
ZOLVY_API int ZOImage_getImageSize(ZOHandle* image);

/* Copies the stored bytes into the caller's buffer and returns 1; 0, without an error, when they do not fit. */
ZOLVY_API int ZOImage_getImageData(ZOHandle* image, void* buffer, int capacity);

/* Copies the stored bytes to a file. Returns 1 on success, else 0. */
ZOLVY_API int ZOImage_writeImageToFile(ZOHandle* image, const char* path);

/* Returns a ZOImageFormat. */
ZOLVY_API int ZOImage_getFormat(ZOHandle* image);

/* Returns the width in pixels. */
ZOLVY_API int ZOImage_getWidthInPixels(ZOHandle* image);

/* Returns the height in pixels. */
ZOLVY_API int ZOImage_getHeightInPixels(ZOHandle* image);

/* Returns the horizontal resolution in dots per inch; 96 when the image states none. */
ZOLVY_API double ZOImage_getXResolution(ZOHandle* image);

/* Returns the vertical resolution in dots per inch; 96 when the image states none. */
ZOLVY_API double ZOImage_getYResolution(ZOHandle* image);

/* Returns the ZOColorType of the decoded pixels, which need not be that of the file. */
ZOLVY_API int ZOImage_getColorType(ZOHandle* image);

/* Returns a ZOBitDepth, not a number of bits. */
ZOLVY_API int ZOImage_getBitDepth(ZOHandle* image);

/* ---- Fonts ---- */

/* Returns a font handle for an id of the source's package. The id is not looked up; a source that is null, empty or
 * carries an error gives the empty handle. */
ZOLVY_API ZOHandle ZOFont_new(const ZOHandle* source, unsigned short partId);

/* Puts the last segment of the part's name into the caller's string. */
ZOLVY_API void ZOFont_getFileName(ZOHandle* font, ZOString* name);

/* Puts the family name into the caller's string; "unknown" when the font has none. */
ZOLVY_API void ZOFont_getFontFamilyName(ZOHandle* font, ZOString* name);

/* Puts the style name into the caller's string; "unknown" when the font has none. */
ZOLVY_API void ZOFont_getFontStyleName(ZOHandle* font, ZOString* name);

/* Returns 1 when the font has a glyph for every character of the text, else 0. */
ZOLVY_API int ZOFont_hasGlyphsFor(ZOHandle* font, const char* text);

/* Returns the font's restricted mark, which nothing sets: 0, also for a font that a document lists as restricted. */
ZOLVY_API int ZOFont_isRestricted(ZOHandle* font);

/* Writes the font to a file, plain also when the package stores it obfuscated. */
ZOLVY_API void ZOFont_writeToFile(ZOHandle* font, const char* path);

/* Replaces the font's data by a file's and sets the modified flag. Returns 1 on success; on failure, such as a file
 * that is no font, it returns 0 and stores no error. */
ZOLVY_API int ZOFont_replaceWithFile(ZOHandle* font, const char* path);

/* ---- Core properties. A handle of another part and an unknown property id are ignored without an error. ---- */

enum ZOCoreProperty {
    ZO_PROPERTY_CATEGORY = 0,
    ZO_PROPERTY_CONTENT_STATUS = 1,
    ZO_PROPERTY_CONTENT_TYPE = 2,
    ZO_PROPERTY_CREATED = 3,
    ZO_PROPERTY_CREATOR = 4,
    ZO_PROPERTY_DESCRIPTION = 5,
    ZO_PROPERTY_IDENTIFIER = 6,
    ZO_PROPERTY_KEYWORDS = 7,
    ZO_PROPERTY_LANGUAGE = 8,
    ZO_PROPERTY_LAST_MODIFIED_BY = 9,
    ZO_PROPERTY_LAST_PRINTED = 10,
    ZO_PROPERTY_MODIFIED = 11,
    ZO_PROPERTY_REVISION = 12,
    ZO_PROPERTY_SUBJECT = 13,
    ZO_PROPERTY_TITLE = 14,
    ZO_PROPERTY_VERSION = 15
};

/* Returns a core-properties handle for an id of the source's package. The id is not looked up; a source that is null,
 * empty or carries an error gives the empty handle. */
ZOLVY_API ZOHandle ZOCoreProperties_new(const ZOHandle* source, unsigned short partId);

/* Sets a ZOCoreProperty, adding it when it is absent. */
ZOLVY_API void ZOCoreProperties_setProperty(ZOHandle* properties, int propertyId, const char* value);

/* Puts a ZOCoreProperty into the caller's string and returns 1; 0, with the string unchanged, when it is absent. */
ZOLVY_API int ZOCoreProperties_getProperty(ZOHandle* properties, int propertyId, ZOString* value);

/* ---- Thumbnails ---- */

/* Returns the size in bytes of the thumbnail as it is stored. */
ZOLVY_API int ZOThumbnail_getImageSize(ZOHandle* thumbnail);

/* Copies the stored bytes into the caller's buffer and returns 1; 0, without an error, when they do not fit. */
ZOLVY_API int ZOThumbnail_getImageData(ZOHandle* thumbnail, void* buffer, int capacity);

/* Returns 1 when a document or page has a thumbnail, else 0. */
ZOLVY_API int ZOPartWithResources_hasThumbnail(ZOHandle* part);

/* Returns the thumbnail of a document or page; ERR_OBJECT_NO_THUMBNAIL, in both handles, when there is none. */
ZOLVY_API ZOHandle ZOPartWithResources_getThumbnail(ZOHandle* part);

ZOLVY_END_DECLS

#endif
