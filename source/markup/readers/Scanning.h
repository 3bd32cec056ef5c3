#pragma once

// The steps that all the readers are made of. Each takes what it reads off the front of the text.

#include "common/Numbers.h"
#include "common/Text.h"

#include <array>
#include <optional>
#include <string_view>

namespace ZolvyAccess::Scanning {

using ZCommon::isBlank;
using ZCommon::isDigit;

/// Skips up to the first character that passes the test, and returns whether there is one.
template <class Test>
constexpr bool skipUntil(std::string_view& text, Test test)
{
    while (!text.empty() && !test(text.front()))
        text.remove_prefix(1);
    return !text.empty();
}

/// Returns whether text remains.
constexpr bool skipWhitespace(std::string_view& text)
{
    return skipUntil(text, [](char c) { return !isBlank(c); });
}

/// Takes the character if it comes next.
constexpr bool take(std::string_view& text, char expected)
{
    if (!text.starts_with(expected))
        return false;
    text.remove_prefix(1);
    return true;
}

/// Takes everything up to and including the separator; all of the text when there is none.
constexpr bool skipPast(std::string_view& text, char separator)
{
    skipUntil(text, [=](char c) { return c == separator; });
    return take(text, separator);
}

/// Takes white space, and then a decimal number if one follows.
inline std::optional<double> takeNumber(std::string_view& text)
{
    skipWhitespace(text);
    return ZCommon::takeDouble(text);
}

/// The first N of a comma-separated list of numbers. One that does not parse is 0.
template <std::size_t N>
struct NumberFields {
    explicit NumberFields(std::string_view text)
    {
        do
            values[count++] = last = takeNumber(text).value_or(0);
        while (count < N && skipPast(text, ','));
    }

    /// A missing field repeats the last one present.
    double orLast(std::size_t index) const { return index < count ? values[index] : last; }

    std::array<double, N> values{};
    std::size_t count = 0;
    double last = 0;
};

} // namespace ZolvyAccess::Scanning
