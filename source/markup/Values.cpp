/*
 * Converts attribute values to and from markup text. Both readers of longer texts call takeWord
 * repeatedly, which shortens the view from the front and copies nothing.
 */
#include "markup/Values.h"

#include "common/Numbers.h"
#include "common/Text.h"

namespace ZolvyAccess {

using namespace ZCommon;

namespace {

/// Drops white space and the word behind it from the text, and returns that word; empty at the end.
std::string_view takeWord(std::string_view& text)
{
    const auto start = std::find_if_not(text.begin(), text.end(), isBlank);
    const auto end = std::find_if(start, text.end(), isBlank);
    text = {end, text.end()};
    return {start, end};
}

} // namespace

std::string toText(double value)
{
    return formatFixed(value);
}

std::string toText(int value)
{
    return std::to_string(value);
}

std::string_view toText(bool value)
{
    return value ? "true" : "false";
}

bool parseBoolean(std::string_view text)
{
    return equalsIgnoreCase(text, "true");
}

size_t parseNumbers(std::string_view text, std::span<double> numbers)
{
    size_t count = 0;
    // The size is tested before each store, so "1 2 3" read into two numbers stores 1 and 2 and
    // returns 2.
    for (auto word = takeWord(text); !word.empty() && count < numbers.size(); word = takeWord(text))
        numbers[count++] = parseDouble(word);
    return count;
}

std::string_view staticResourceKey(std::string_view reference)
{
    if (const size_t brace = reference.find('{'); brace != std::string_view::npos)
        reference.remove_prefix(brace + 1);
    takeWord(reference);
    // From "{StaticResource key}" this takes "key}", and the brace is cut off below. In
    // "{StaticResource key }" the brace is a word of its own and is not reached.
    std::string_view key = takeWord(reference);
    if (key.ends_with('}'))
        key.remove_suffix(1);
    return key;
}

} // namespace ZolvyAccess
