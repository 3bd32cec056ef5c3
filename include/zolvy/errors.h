/* The codes that a record's error word can hold, and when each arises. The high byte names the area. A code that this
 * version does not give keeps its value, so that no other takes it. */
#ifndef ZOLVY_ERRORS_H
#define ZOLVY_ERRORS_H

enum ZOError {
    ERR_NONE = 0,

    /* The XML engine */
    ERR_XML_OUT_OF_MEMORY = 0x0101,          /* no memory for a part's text or tokens, or a text of 2 GiB or more */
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
    ERR_OUT_OF_MEMORY = 0x1002,          /* no memory, or a size beyond what memory or the library's limits allow */
    ERR_CANNOT_CONVERT_TO_UTF8 = 0x1003, /* text that is no valid Unicode, or that XML cannot hold */
    ERR_BUFFER_OVERFLOW = 0x1004,        /* the output does not fit the caller's buffer */
    ERR_GENERIC_ERROR = 0x1005,          /* a failure with no code of its own, such as no temporary file */
    ERR_INTERNAL_OVERFLOW = 0x1007,      /* a count exceeds its range or one of the library's limits */
    ERR_NO_NAVIGATOR = 0x1008,           /* a content-stream navigator could not be made */

    /* Files */
    ERR_FILE_CANNOT_READ = 0x1103,  /* a file cannot be opened or read: a missing file, a folder, one without access */
    ERR_FILE_CANNOT_WRITE = 0x1104, /* a file cannot be made or written, such as one in a missing folder */
    ERR_FILE_CORRUPT_READ = 0x1105, /* not given by this version */

    /* Opening a package */
    ERR_INIT_TOO_MANY_PARTS = 0x1201,         /* more than 65,536 entries or parts */
    ERR_INIT_DOCUMENTPART_NOT_FOUND = 0x1204, /* the sequence names a document, or a document a page, that is absent */
    ERR_INIT_UNKNOWN_PART = 0x1206,           /* a part of a type outside ZOPartType; the library makes none */
    ERR_INIT_CANNOT_FIND_SOURCE_OF_RELATIONSHIP = 0x1207, /* not given by this version */
    ERR_INIT_CANNOT_FIND_FILE = 0x1208,                   /* not given by this version */
    /* The content types, the document sequence or a document is not XML; later, a document without its root element,
     * or ZODocument_exportToPDF of a document that has no pages. */
    ERR_INIT_PARSE_ERROR = 0x1209,
    ERR_INIT_CANNOT_CREATE_RELATIONSHIP_NAME = 0x1210, /* not given by this version */

    /* The ZIP container */
    /* The file is no ZIP that can be read: not a ZIP at all, empty, or cut short, since the directory of a ZIP comes
     * last (a cut within the record that ends the directory, its last 22 bytes, can give another code or none). Also
     * an entry that is encrypted, compressed otherwise than by deflate, or whose data does not inflate. */
    ERR_ZIP_CANNOT_READ = 0x1301,
    /* An entry does not match the directory: another checksum or size, a header that disagrees, sizes that cannot be
     * true, or interleaved pieces that are missing. Entries are read when they are needed, so this can come later than
     * the opening, from the function that first reads the damaged part. */
    ERR_ZIP_CORRUPT_READ = 0x1302,
    ERR_ZIP_CANNOT_FIND_FILE = 0x1303, /* not given by this version */
    /* A package cannot be written: saving to a file that cannot be made or written gives this code, not
     * ERR_FILE_CANNOT_WRITE. */
    ERR_ZIP_CANNOT_WRITE = 0x1304,

    /* Reaching a part or its content */
    ERR_ACCESS_PART_ID_OUT_OF_RANGE = 0x1401, /* a part id that the package never gave out */
    /* A part that a handle, a name or a reference names is not in the package, or was removed: the empty handle given
     * as the second handle of a function, a FontUri that names no font, a page without relationships asked for its
     * resources, the target of a link. */
    ERR_ACCESS_PART_NOT_FOUND = 0x1402,
    ERR_ACCESS_TARGET_RELATIONSHIP_NOT_FOUND = 0x1403, /* not given by this version */
    ERR_ACCESS_CANNOT_CREATE = 0x1404,                 /* not given by this version */
    /* A part lacks the root element that the library needs: the content types, a resource dictionary, or a document
     * or sequence that a page or document is added to. */
    ERR_ACCESS_SYNTAX_ERROR = 0x1405,
    ERR_ACCESS_CANNOT_FIND_CONTENT_TYPES_PART = 0x1406, /* opening a package without [Content_Types].xml */
    ERR_ACCESS_UNKNOWN_PAGE = 0x1407,                   /* a page that is not one of the document's */
    ERR_ACCESS_CANNOT_ACCESS_EXTERNAL_FILE = 0x1409,    /* not given by this version */
    ERR_ACCESS_CANNOT_COPY_FILE = 0x1410,               /* not given by this version */
    ERR_ACCESS_UNKNOWN_DOCUMENT = 0x1411,               /* a document that is not one of the package's */
    ERR_ACCESS_PART_NAME_ALREADY_IN_USE = 0x1412,       /* a new part would take the name of one in the package */
    /* A font that cannot be read: bytes that are no font, or a font beyond the library's limits. */
    ERR_ACCESS_FONT_CANNOT_READ = 0x1413,
    ERR_ACCESS_FONT_ILLEGAL_UUID = 0x1415,    /* an obfuscated font whose name holds no GUID, its key */
    ERR_ACCESS_IMAGE_NOT_IN_MEMORY = 0x1416,  /* not given by this version */
    ERR_ACCESS_IMAGE_PNG_ERROR = 0x1417,      /* a damaged PNG or JPEG image, or a JPEG beyond the limits */
    ERR_ACCESS_IMAGE_TIFF_ERROR = 0x1418,     /* a damaged TIFF image, one beyond the limits or in JBIG */
    ERR_ACCESS_UNKNOWN_IMAGE_FORMAT = 0x1419, /* an image that is none of PNG, JPEG, TIFF and HD Photo */
    /* Markup that cannot be drawn, such as a resource that leads back to itself; also a page or an export that goes
     * beyond the library's limits of drawing work, nesting or segments (README, "Limits"). */
    ERR_ACCESS_MALFORMED_XPS = 0x1421,
    ERR_ACCESS_CANNOT_FIND_PACKAGE_RELATIONSHIP = 0x1423, /* opening a package without _rels/.rels */

    /* Writing a package */
    ERR_WRITE_CANNOT_DETERMINE_PART_DATA_SOURCE = 0x1501, /* the stored bytes of a part that has none are asked for */

    /* The object model */
    ERR_OBJECT_NO_CORE_PROPERTIES = 0x1601, /* the package has no core properties */
    /* The package has no document sequence; its handle is then good only for ZOPackage_destroyPackage. */
    ERR_OBJECT_NO_FIXED_DOCUMENT_SEQUENCE = 0x1602,
    ERR_OBJECT_DOCUMENT_NOT_FOUND = 0x1603, /* no document at that index; a PDF of a package without documents */
    ERR_OBJECT_NO_THUMBNAIL = 0x1604,       /* the package or page has no thumbnail */
    ERR_OBJECT_PAGE_NOT_FOUND = 0x1606, /* no page at that index; a PDF of a package whose first document has none */
    ERR_OBJECT_ATTRIBUTE_NOT_FOUND = 0x1608, /* an element lacks an attribute that has no default */
    ERR_OBJECT_NOT_FOUND = 0x1609,           /* no child element at that index, or no print ticket */
    ERR_OBJECT_PARSE_ERROR_ENUM = 0x1610,    /* an attribute's text is none of its words, or a value has no word */
    /* An element or a value that its family does not take: a child of the wrong kind, a colour in no syntax, a page
     * whose root is not FixedPage. */
    ERR_OBJECT_PARSE_ERROR = 0x1611,
    ERR_OBJECT_TYPE_MISMATCH = 0x1614,                 /* a handle or an element of another kind than the function's */
    ERR_OBJECT_RESOURCE_DICTIONARY_NOT_FOUND = 0x1615, /* a resource dictionary's Source names no part */

    /* A damaged HD Photo image gives this code minus the decoder's (negative) result. */
    ERR_ACCESS_IMAGE_HDPHOTO_ERROR = 0x8000
};

#endif
