/*
 * These tests check that guardedCall turns whatever is thrown into an error code, on both the
 * handle passed in and the one returned, and how exceptions describe themselves.
 */
#include "common/ExportGuard.h"
#include "support/Expect.h"

#include <zolvy/types.h>

#include <vector>

namespace ZCommon {
namespace {

TEST(ExportGuard, TurnsEveryExceptionIntoACode)
{
    EXPECT_ERROR(throw ZolvyXML::XMLException(ERR_PARSE), ERR_PARSE);
    EXPECT_ERROR(throw std::bad_alloc(), ERR_OUT_OF_MEMORY);
    // The vector throws std::length_error here, not std::bad_alloc, and the code must be the same.
    EXPECT_ERROR(std::vector<int>().reserve(SIZE_MAX), ERR_OUT_OF_MEMORY);
    EXPECT_ERROR(throw 7, ERR_GENERIC_ERROR);
}

TEST(ExportGuard, KeepsTheFirstErrorInBothRecords)
{
    int owner = 0;
    ZOHandle parent{&owner};
    const ZOHandle child = guardedCall(&parent, []() -> ZOHandle { throw ZException(ERR_OBJECT_NOT_FOUND); });
    EXPECT_EQ(child.owner, nullptr);
    EXPECT_EQ(child.error, ERR_OBJECT_NOT_FOUND);

    ZOHandle empty{};
    // A handle with an error, one without an owner and a null pointer all keep the function from
    // running, so 0 comes back instead of 1.
    for (ZOHandle* unusable : {&parent, &empty, static_cast<ZOHandle*>(nullptr)})
        EXPECT_EQ(guardedCall(unusable, [] { return 1; }), 0);
    EXPECT_EQ(parent.error, ERR_OBJECT_NOT_FOUND);
    EXPECT_EQ(empty.error, ERR_NONE);
}

TEST(Exception, DescribesItselfByNameAndCode)
{
    EXPECT_EQ(ZException(ERR_PARSE).getDescription(), "Exception thrown: \n\tERR_PARSE (0x0201)");
    EXPECT_EQ(ZException(0x1ABCD, "detail").getDescription(), "Exception thrown: \n\tdetail (0x1abcd)");
}

} // namespace
} // namespace ZCommon
