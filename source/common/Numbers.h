#pragma once

// Numbers to and from text, always with "." whatever locale the host has set.

#include "common/Text.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ZCommon {

namespace Detail {
std::optional<double> takeLongDouble(std::string_view& text);
} // namespace Detail

/// Reads the longest decimal number (sign, digits, fraction, exponent) at the very front of the text and drops it from
/// the text; none leaves the text as it is. Beyond a double's range the result is infinite or 0; it is never NaN.
inline std::optional<double> takeDouble(std::string_view& text)
{
    // Up to 15 digits fit a double exactly, as does their power of ten, so one division rounds correctly.
    constexpr size_t kExactDigits = 15;
    static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const char* next = text.data();
    const char* const end = next + text.size();
    uint64_t mantissa = 0;
    const auto takeDigits = [&] {
        const char* const first = next;
        for (; next != end && isDigit(*next); ++next)
            mantissa = mantissa * 10 + static_cast<unsigned>(*next - '0');
        return static_cast<size_t>(next - first);
    };

    const bool negative = next != end && *next == '-';
    if (negative || (next != end && *next == '+'))
        ++next;
    const size_t wholeDigits = takeDigits();
    size_t decimals = 0;
    if (next != end && *next == '.') {
        ++next;
        decimals = takeDigits();
    }
    if (wholeDigits + decimals == 0)
        return std::nullopt;
    if (wholeDigits + decimals > kExactDigits || (next != end && (*next == 'e' || *next == 'E')))
        return Detail::takeLongDouble(text);

    text = {next, end};
    const double magnitude = static_cast<double>(static_cast<int64_t>(mantissa)) / kPowersOfTen[decimals];
    return negative ? -magnitude : magnitude;
}

/// The number that the text begins with, after any blanks; 0 when there is none.
double parseDouble(std::string_view text);

/// The decimal integer that the text begins with, after any blanks, held to 32 bits; 0 when there is none.
int32_t parseInt(std::string_view text);

/// As printf's "%f" and "%.Nf" write it.
std::string formatFixed(double value, int decimals = 6);

/// As printf's "%g" and "%.Ng" write it.
std::string formatGeneral(double value, int digits = 6);

/// Truncates towards zero and holds the result to 32 bits; NaN gives 0.
constexpr int32_t saturateToInt(double value)
{
    if (value >= INT32_MAX)
        return INT32_MAX;
    if (value <= INT32_MIN)
        return INT32_MIN;
    return value == value ? static_cast<int32_t>(value) : 0;
}

} // namespace ZCommon
