/*
 * Exercises the small records that callers hold themselves: strings, vectors of ids or strings,
 * and maps of handles. Each is a plain struct whose payload is made and freed by calls, with an
 * error field that blocks reading but not deletion. Reads beyond the end give 0 or leave the
 * output as it was.
 */
#include "support/Expect.h"
#include "support/Host.h"

using namespace ZolvyTest;
using testing::ElementsAre;

TEST(Records, AStringIsEmptyRatherThanNull)
{
    OwnedString fresh = ZOString_new();
    EXPECT_STREQ(ZOString_c_str(&fresh), "");
    EXPECT_EQ(OwnedString(nullptr).text(), "");

    OwnedString text("Grüße");
    // Counts bytes, not letters: the ü and the ß take two each in UTF-8, so five letters give 7.
    EXPECT_EQ(ZOString_size(&text), 7);
}

TEST(Records, OneThatCarriesAnErrorIsRefusedButStillFreed)
{
    // Not held in the owning wrappers, because the test itself deletes them and inspects what is
    // left.
    ZOString string = ZOString_newWithCString("text");
    ZOVector vector = ZOVector_new({});
    ZOVector_addPartID(&vector, 7);
    string.error = vector.error = ERR_GENERIC_ERROR;

    EXPECT_EQ(ZOString_c_str(&string), nullptr);
    EXPECT_EQ(ZOVector_getPartIDAtIndex(&vector, 0), 0);

    ZOString_delete(&string);
    ZOVector_delete(&vector);
    EXPECT_EQ(string.payload, nullptr);
    EXPECT_EQ(vector.payload, nullptr);
    EXPECT_EQ(vector.error, ERR_GENERIC_ERROR);
    // Deleting again is allowed, since the first call set the payload to null.
    ZOVector_delete(&vector);
}

TEST(Records, AStringVectorLeavesTheOutStringAlonePastItsEnd)
{
    OwnedStringVector vector = ZOStringVector_new();
    ZOStringVector_pushBack(&vector, "a");
    ZOStringVector_pushBack(&vector, "b");

    OwnedString out("old");
    ZOStringVector_getString(&vector, 2, &out);
    EXPECT_EQ(out.text(), "old");
    ZOStringVector_getString(&vector, 1, &out);
    EXPECT_EQ(out.text(), "b");

    ZOStringVector_clear(&vector);
    EXPECT_EQ(ZOStringVector_getSize(&vector), 0);
}

TEST(Records, AddingAVectorSkipsKnownIdsAndCopyingKeepsTheOwner)
{
    // Only its address is used, as an owner that can be recognised later.
    int package = 0;
    OwnedVector target(ZOHandle{&package});
    OwnedVector source;
    ZOVector_addPart(&target, {nullptr, 5});
    for (const unsigned short id : {3, 5, 3})
        ZOVector_addPartID(&source, id);

    // The target holds 5. From 3, 5, 3 it takes the first 3 and skips the rest, which gives 5, 3.
    ZOVector_add(&target, *source);
    ZOVector_add(&target, *target);
    EXPECT_THAT(target.ids(), ElementsAre(5, 3));
    EXPECT_EQ(ZOVector_getPartIDAtIndex(&target, 2), 0);

    ZOVector_copy(&target, *source);
    // Copying onto itself must not empty the vector. Unlike adding, a copy keeps duplicates.
    ZOVector_copy(&target, *target);
    EXPECT_THAT(target.ids(), ElementsAre(3, 5, 3));
    EXPECT_EQ(target->owner, &package);
}

TEST(Records, APackageMapHoldsOneHandleForEachNameInByteOrder)
{
    OwnedPackageMap map = ZOPackageMap_new();
    ZOPackageMap_addEntry(&map, "a", {nullptr, 1});
    ZOPackageMap_addEntry(&map, "B", {nullptr, 2});
    ZOPackageMap_addEntry(&map, "a", {nullptr, 3});
    EXPECT_EQ(ZOPackageMap_size(&map), 2);

    OwnedString name = ZOString{};
    ZOHandle handle{};
    ZOPackageMap_getEntry(&map, 0, &name, &handle);
    // Byte order puts capitals first: "B" is 0x42 and "a" is 0x61.
    EXPECT_EQ(name.text(), "B");
    // Index 1 has to come first: 2 and -1 are out of range and leave the values it wrote,
    // including the 3 that replaced 1.
    for (const int index : {1, 2, -1}) {
        ZOPackageMap_getEntry(&map, index, &name, &handle);
        EXPECT_EQ(name.text(), "a");
        EXPECT_EQ(handle.partId, 3u);
    }
}
