/* The codes that a record's error word can hold. The high byte names the area. */
#ifndef ZOLVY_ERRORS_H
#define ZOLVY_ERRORS_H

enum ZOError {
    ERR_NONE = 0,

    /* The XML engine */
    ERR_XML_OUT_OF_MEMORY = 0x0101,          /* no memory for a part's text or tokens */
    ERR_PARSE = 0x0201,                      /* the markup is not XML */
    ERR_PARSE_INTERNAL_OVERFLOW = 0x0203,    /* nested deeper than 255, or a name prefix over 255 bytes */
    ERR_PARSE_BUILTIN_ENTITY = 0x0205,       /* a reference lacks its closing semicolon */
    ERR_NAV_OUT_OF_TABLE = 0x0301,           /* the element no longer exists */
    ERR_NAV_NO_CHILDS = 0x0302,              /* the position is not that of an element */
    ERR_NAV_ATTRIBUTE_NOT_FOUND = 0x0304,    /* no such attribute */
    ERR_NAV_NO_CHARACTER_DATA = 0x0305,      /* the element holds no text */
    ERR_STRING_INDEX_OUT_OF_BOUNDS = 0x0401, /* an empty value was read */
    ERR_INDEX_OUT_OF_BOUNDS = 0x0402,        /* a position lies outside the markup */

    /* General */
    ERR_OUT_OF_MEMORY = 0x1002,          /* no memory, or a size that cannot be met */
    ERR_CANNOT_CONVERT_TO_UTF8 = 0x1003, /* invalid Unicode */
    ERR_BUFFER_OVERFLOW = 0x1004,        /* the output does not fit the caller's buffer */
    ERR_GENERIC_ERROR = 0x1005,          /* a failure with no code of its own */
    ERR_INTERNAL_OVERFLOW = 0x1007,      /* a count exceeds its range or one of the library's limits */
    ERR_NO_NAVIGATOR = 0x1008,           /* a content-stream navigator could not be made */

    /* Files */
    ERR_FILE_CANNOT_READ = 0x1103,
    ERR_FILE_CANNOT_WRITE = 0x1104,
    ERR_FILE_CORRUPT_READ = 0x1105,

    /* Opening a package */
    ERR_INIT_TOO_MANY_PARTS = 0x1201,
    ERR_INIT_DOCUMENTPART_NOT_FOUND = 0x1204,
    ERR_INIT_UNKNOWN_PART = 0x1206,
    ERR_INIT_CANNOT_FIND_SOURCE_OF_RELATIONSHIP = 0x1207,
    ERR_INIT_CANNOT_FIND_FILE = 0x1208,
    ERR_INIT_PARSE_ERROR = 0x1209,
    ERR_INIT_CANNOT_CREATE_RELATIONSHIP_NAME = 0x1210,

    /* The ZIP container */
    ERR_ZIP_CANNOT_READ = 0x1301,
    ERR_ZIP_CORRUPT_READ = 0x1302,
    ERR_ZIP_CANNOT_FIND_FILE = 0x1303,
    ERR_ZIP_CANNOT_WRITE = 0x1304,

    /* Reaching a part or its content */
    ERR_ACCESS_PART_ID_OUT_OF_RANGE = 0x1401,
    ERR_ACCESS_PART_NOT_FOUND = 0x1402,
    ERR_ACCESS_TARGET_RELATIONSHIP_NOT_FOUND = 0x1403,
    ERR_ACCESS_CANNOT_CREATE = 0x1404,
    ERR_ACCESS_SYNTAX_ERROR = 0x1405,
    ERR_ACCESS_CANNOT_FIND_CONTENT_TYPES_PART = 0x1406,
    ERR_ACCESS_UNKNOWN_PAGE = 0x1407,
    ERR_ACCESS_CANNOT_ACCESS_EXTERNAL_FILE = 0x1409,
    ERR_ACCESS_CANNOT_COPY_FILE = 0x1410,
    ERR_ACCESS_UNKNOWN_DOCUMENT = 0x1411,
    ERR_ACCESS_PART_NAME_ALREADY_IN_USE = 0x1412,
    ERR_ACCESS_FONT_CANNOT_READ = 0x1413,
    ERR_ACCESS_FONT_ILLEGAL_UUID = 0x1415,
    ERR_ACCESS_IMAGE_NOT_IN_MEMORY = 0x1416,
    ERR_ACCESS_IMAGE_PNG_ERROR = 0x1417,
    ERR_ACCESS_IMAGE_TIFF_ERROR = 0x1418,
    ERR_ACCESS_UNKNOWN_IMAGE_FORMAT = 0x1419,
    ERR_ACCESS_MALFORMED_XPS = 0x1421,
    ERR_ACCESS_CANNOT_FIND_PACKAGE_RELATIONSHIP = 0x1423,

    /* Writing a package */
    ERR_WRITE_CANNOT_DETERMINE_PART_DATA_SOURCE = 0x1501,

    /* The object model */
    ERR_OBJECT_NO_CORE_PROPERTIES = 0x1601,
    ERR_OBJECT_NO_FIXED_DOCUMENT_SEQUENCE = 0x1602,
    ERR_OBJECT_DOCUMENT_NOT_FOUND = 0x1603,
    ERR_OBJECT_NO_THUMBNAIL = 0x1604,
    ERR_OBJECT_PAGE_NOT_FOUND = 0x1606,
    ERR_OBJECT_ATTRIBUTE_NOT_FOUND = 0x1608,
    ERR_OBJECT_NOT_FOUND = 0x1609,
    ERR_OBJECT_PARSE_ERROR_ENUM = 0x1610,
    ERR_OBJECT_PARSE_ERROR = 0x1611,
    ERR_OBJECT_TYPE_MISMATCH = 0x1614,
    ERR_OBJECT_RESOURCE_DICTIONARY_NOT_FOUND = 0x1615,

    /* A damaged HD Photo image gives this code minus the decoder's (negative) result. */
    ERR_ACCESS_IMAGE_HDPHOTO_ERROR = 0x8000
};

#endif
