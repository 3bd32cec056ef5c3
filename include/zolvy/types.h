/* The records that cross the interface, and the constants that stand in them. */
#ifndef ZOLVY_TYPES_H
#define ZOLVY_TYPES_H

#include <stdint.h>

#define ZOLVY_API __attribute__((visibility("default")))

#ifdef __cplusplus
#define ZOLVY_BEGIN_DECLS extern "C" {
#define ZOLVY_END_DECLS }
#else
#define ZOLVY_BEGIN_DECLS
#define ZOLVY_END_DECLS
#endif

/* The sorts of parts in a package. A ZOHandle's tag is one of them. */
enum ZOPartType {
    ZO_PART_OTHER = 0,
    ZO_PART_FIXED_DOCUMENT_SEQUENCE = 1, /* the tag of a package handle */
    ZO_PART_FIXED_DOCUMENT = 2,
    ZO_PART_FIXED_PAGE = 3,
    ZO_PART_THUMBNAIL = 4,
    ZO_PART_CORE_PROPERTIES = 5,
    ZO_PART_EXTENDED_PROPERTIES = 6,
    ZO_PART_CONTENT_TYPES = 7,
    ZO_PART_PRINT_TICKET = 8,
    ZO_PART_FONT = 9,
    ZO_PART_IMAGE = 10,
    ZO_PART_RELATIONSHIPS = 11,
    ZO_PART_PACKAGE_RELATIONSHIPS = 12,
    ZO_PART_STORY_FRAGMENTS = 13,
    ZO_PART_DOCUMENT_STRUCTURE = 14,
    ZO_PART_RESOURCE_DICTIONARY = 15,
    ZO_PART_COLOR_PROFILE = 16,
    ZO_PART_REQUIRED_RESOURCE = 17
};

/* Names one part of an open package. It owns nothing; all zero is the empty handle. */
typedef struct ZOHandle {
    void* owner;     /* the package */
    uint32_t partId; /* 0 to 65,535 */
    int32_t tag;     /* a ZOPartType */
    int32_t error;
} ZOHandle;

/* Names one element of a part's markup. It owns nothing; all zero is the empty handle. */
typedef struct ElementHandle {
    void* owner;      /* the part's XML document */
    int32_t kind;     /* an ElementKind */
    int32_t position; /* stays the same while other elements come and go; on a page it is the object id */
    int32_t error;
} ElementHandle;

/* The records below own their payload until their family's delete function frees it. */

/* A UTF-8 text. */
typedef struct ZOString {
    void* payload;
    int32_t error;
} ZOString;

/* A list of texts. */
typedef struct ZOStringVector {
    void* payload;
    int32_t error;
} ZOStringVector;

/* A list of part ids of one package. */
typedef struct ZOVector {
    void* owner;
    void* payload;
    int32_t error;
} ZOVector;

/* Package handles by name: the inputs and outputs of a script. */
typedef struct ZOPackageMap {
    void* payload;
    int32_t error;
} ZOPackageMap;

/* Texts by key: the options of a PDF export. */
typedef struct ZOOptions {
    void* payload;
    int32_t error;
} ZOOptions;

/* A copy of a page's selected objects. */
typedef struct ZOSelection {
    void* payload;
    int32_t error;
} ZOSelection;

/* A copy of a page's selected stretches of text. */
typedef struct ZOTextSelection {
    void* payload;
    int32_t error;
} ZOTextSelection;

/* Hears of a long operation's progress, on the caller's thread and only during the call; it cannot stop the operation.
 * Each call tells how far the operation has come, as current out of total: total is 100, so that current is a share in
 * hundredths, unless the function says otherwise. The PDF exports and ZOPackage_addDocument call it before each page,
 * with the share of the pages done, and once more with 100 at the end: a document of 4 pages gives 0, 25, 50, 75 and
 * 100. A PDF export that has to start again (docs/pdf-options.md) counts from 0 again. */
typedef void (*ZOProgressCallback)(void* userData, int32_t current, int32_t total);

#endif
