/*
 * Checks that color texts are parsed into alpha and three channels and written back in a fitting
 * syntax. The tables compare both the numbers and the text from toColor, since the syntax read
 * influences the one written. Further tests change a parsed color, by hand or by flattening, and
 * then write it out.
 */
#include "markup/readers/ColorAdapter.h"

#include "support/Expect.h"

#include <gtest/gtest.h>

using namespace ZolvyAccess;

TEST(ColorAdapter, ReadsAndWritesEachSyntax)
{
    // An sc# channel is converted to sRGB and cut down to a 255th: 0.5 gives 187.5 and so 187,
    // which is written as 0.496933. With four inks, red is (1 - 0.2) * (1 - 0.1) = 0.72. Missing
    // ContextColor fields repeat the last one, and values out of range are clamped on writing at
    // the latest.
    const struct {
        const char* text;
        double alpha, red, green, blue;
        const char* written;
    } cases[] = {
        {"#FF8000", 1, 1, 128 / 255.0, 0, "#ff8000"},
        {"#80FF000a", 128 / 255.0, 1, 0, 10 / 255.0, "#80ff000a"},
        {"#FFFF0000", 1, 1, 0, 0, "#ff0000"},
        {"#FF8", 1, 1, 0, 0, "#ff0000"},
        {"#0gFFFFF", 1, 0, 1, 1, "#00ffff"},
        {"sc#1,0,0", 1, 1, 0, 0, "sc#1,0,0"},
        {"sc#0.5, 2, -1, 0.0003", 0.5, 1, 0, 0, "sc#0.5,1,0,0"},
        {"sc#0.5", 1, 187 / 255.0, 187 / 255.0, 187 / 255.0, "sc#0.496933,0.496933,0.496933"},
        {"sc#7,0.2140,0.2158605,0.999", 1, 127 / 255.0, 128 / 255.0, 254 / 255.0, "sc#0.212231,0.215861,0.991102"},
        {"ContextColor /p.icc 1,0.2,0.4,0.6,0.1", 1, 0.72, 0.54, 0.36, "ContextColor /p.icc 1,0.2,0.4,0.6,0.1"},
        {"ContextColor /p.icc\t0.5,0.1,0.2,0.4", 0.5, 0.1, 0.2, 0.4, "#7f193366"},
        {"ContextColor /p.icc 1,1e30", 1, 1e30, 1e30, 1e30, "#ffffff"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const ZAXColorAdapter color(c.text);
        EXPECT_DOUBLE_EQ(color.alpha, c.alpha);
        EXPECT_DOUBLE_EQ(color.red, c.red);
        EXPECT_DOUBLE_EQ(color.green, c.green);
        EXPECT_DOUBLE_EQ(color.blue, c.blue);
        EXPECT_EQ(color.toColor(), c.written);
    }
}

TEST(ColorAdapter, RefusesOtherSyntaxes)
{
    for (const char* text : {"", "rgb(1,2,3)", " #FF0000", "ContextColor ", "ContextColor /p.icc"})
        EXPECT_ERROR(ZAXColorAdapter{text}, ERR_OBJECT_PARSE_ERROR);
}

TEST(ColorAdapter, EveryLevelReadsBackAsWritten)
{
    for (const char* syntax : {"#000000", "sc#0,0,0"}) {
        ZAXColorAdapter color(syntax);
        for (int level = 0; level <= 255; ++level) {
            color.green = level / 255.0;
            // The comparison is exact. As sc# values are cut down on reading, a written number
            // rounded slightly too low would come back one level darker.
            EXPECT_EQ(ZAXColorAdapter(color.toColor()).green, color.green) << color.toColor();
        }
    }
}

TEST(ColorAdapter, FlattensOnWhite)
{
    // Alpha 128 leaves 127 parts of white, hence 7f. The sc# row blends in sRGB, where red becomes
    // 0.5, or 0.214041 when written. With four inks only alpha changes.
    const char* const cases[][2] = {
        {"#80FF0000", "#ff7f7f"},
        {"#00123456", "#ffffff"},
        {"sc#0.5,0,1,1", "sc#0.214041,1,1"},
        {"ContextColor /p.icc 0.5,0,1,1,0", "ContextColor /p.icc 1,0,1,1,0"},
    };
    for (const auto& [text, flattened] : cases) {
        ZAXColorAdapter color(text);
        color.flattenOnWhite();
        EXPECT_EQ(color.toColor(), flattened);
    }
}
