/* Compiles only while the public header is C99 and its records are what hosts in other languages take them for. */
#include <zolvy/zolvy.h>

#include <stddef.h>

#define WORD_AT(Record, field, pointers, words)                                                                        \
    typedef char place_of_##Record##_##field[offsetof(Record, field) == (pointers) * sizeof(void*) + (words)*4 &&      \
                                                     sizeof(((Record*)0)->field) == 4                                  \
                                                 ? 1                                                                   \
                                                 : -1]
#define SIZES(Record, on32Bits, on64Bits)                                                                              \
    typedef char size_of_##Record[sizeof(Record) == (sizeof(void*) == 4 ? (on32Bits) : (on64Bits)) ? 1 : -1]

SIZES(ZOHandle, 16, 24);
WORD_AT(ZOHandle, partId, 1, 0);
WORD_AT(ZOHandle, tag, 1, 1);
WORD_AT(ZOHandle, error, 1, 2);

SIZES(ElementHandle, 16, 24);
WORD_AT(ElementHandle, kind, 1, 0);
WORD_AT(ElementHandle, position, 1, 1);
WORD_AT(ElementHandle, error, 1, 2);

SIZES(ZOContentStreamNavigator, 16, 24);
WORD_AT(ZOContentStreamNavigator, partId, 1, 0);
WORD_AT(ZOContentStreamNavigator, position, 1, 1);
WORD_AT(ZOContentStreamNavigator, error, 1, 2);

SIZES(ZOVector, 12, 24);
WORD_AT(ZOVector, error, 2, 0);

#define PAYLOAD_AND_ERROR(Record)                                                                                      \
    SIZES(Record, 8, 16);                                                                                              \
    WORD_AT(Record, error, 1, 0)

PAYLOAD_AND_ERROR(ZOString);
PAYLOAD_AND_ERROR(ZOStringVector);
PAYLOAD_AND_ERROR(ZOPackageMap);
PAYLOAD_AND_ERROR(ZOOptions);
PAYLOAD_AND_ERROR(ZOSelection);
PAYLOAD_AND_ERROR(ZOTextSelection);

SIZES(ZOBoundingBox, 32, 32);
