/*
 * Checks how a glyph index list is split into entries. A reader hands out one entry at a time
 * until it is at its end, and each is printed with only the fields it gave, so that an absent
 * field differs from a zero.
 */
#include "markup/readers/IndicesAdapter.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace ZolvyAccess;

namespace {

/// Each entry in brackets, with a letter before each field that is present.
std::string described(std::string_view indices)
{
    std::ostringstream out;
    const auto print = [&](const char* label, const auto& field) {
        if (field)
            out << label << *field;
    };
    for (ZAXIndicesAdapter reader(indices); !reader.atEnd();) {
        const GlyphMapping entry = reader.next();
        out << '[';
        print("c", entry.clusterCodeUnits);
        print("g", entry.clusterGlyphs);
        print("i", entry.glyphIndex);
        print("a", entry.advance);
        print("u", entry.uOffset);
        print("v", entry.vOffset);
        out << ']';
    }
    return out.str();
}

} // namespace

TEST(IndicesAdapter, ReadsWhatEachEntryGives)
{
    // A semicolon separates entries, so ";" holds two empty ones but an empty text none. An empty
    // field is skipped, an unreadable one ends its entry, so that x,50 loses the 50 too, a fifth
    // field is dropped, and numbers too large stop at 2147483647.
    const char* const cases[][2] = {
        {"", ""},
        {";", "[][]"},
        {"10;-20;+30", "[i10][i-20][i30]"},
        {"(1:2)10,50.5;(2)7", "[c1g2i10a50.5][c2i7]"},
        {"10; ( 1 : 1 ) 20 , 5 , -1", "[i10][c1g1i20a5u-1]"},
        {"12,,5;12,;,50;,,,3;12,", "[i12u5][i12][a50][v3][i12]"},
        {"12,50,1,2,99;13", "[i12a50u1v2][i13]"},
        {"x,50;-,1;(", "[][][]"},
        {"(99999999999999999999)99999999999", "[c2147483647i2147483647]"},
    };
    for (const auto& [indices, expected] : cases)
        EXPECT_EQ(described(indices), expected) << indices;
}
