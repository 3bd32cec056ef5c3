/*
 * Feeds short texts to the CSV reader and compares the column count and all rows, which pins down
 * how the separator is chosen, how quotes work and where the text ends.
 */
#include "script/CsvReader.h"

#include <gtest/gtest.h>

using namespace std::literals;
using ZolvyRunner::CsvReader;

TEST(CsvReader, ReadsRowsWithTheSeparatorOfTheFirst)
{
    using Rows = std::vector<std::vector<std::string>>;
    const struct {
        const char* name;
        // A view keeps its length, so the case with zero bytes reaches the reader whole instead of
        // ending at the first one.
        std::string_view text;
        size_t columns;
        Rows rows;
    } cases[] = {
        {"empty", "", 0, {}},
        {"one field", "a\nb,c", 1, {{"a"}, {"b", "c"}}},
        {"semicolons", "a;b;c\nd,e;f\n", 3, {{"a", "b", "c"}, {"d,e", "f"}}},
        {"a tie goes to the comma", "a,b;c", 2, {{"a", "b;c"}}},
        {"a quoted comma does not count", "\"a,b\";c", 2, {{"a,b", "c"}}},
        {"every line end", "a\rb\nc\r\nd", 1, {{"a"}, {"b"}, {"c"}, {"d"}}},
        {"a blank line is one empty field", "a\n\nb", 1, {{"a"}, {""}, {"b"}}},
        {"quotes keep separators and line ends", "\"a,\r\nb\",c", 2, {{"a,\r\nb", "c"}}},
        {"a doubled quote is a quote", R"("a ""b""","","""")", 3, {{"a \"b\"", "", "\""}}},
        {"quoting may start inside a field", R"(a"b,c"d,e)", 2, {{"ab,cd", "e"}}},
        {"byte-order marks go, except in quotes", "\uFEFFa,b\uFEFF,\"\uFEFF\"", 3, {{"a", "b", "\uFEFF"}}},
        {"what only starts like a mark stays", "\uFB01,\xEF", 2, {{"\uFB01", "\xEF"}}},
        {"a zero byte ends a field, and the text where one would start", "a\0b\n\0c"sv, 2, {{"a", "b"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CsvReader reader(c.text);
        // Counting looks at the first row without using it up: the rows read afterwards still
        // begin with it.
        EXPECT_EQ(reader.scanColumns(), c.columns);
        Rows rows;
        // An empty row means the end. A blank line does not stop the loop, since it yields one
        // empty field.
        for (auto row = reader.readRow(); !row.empty(); row = reader.readRow())
            rows.push_back(row);
        EXPECT_EQ(rows, c.rows);
    }
}
