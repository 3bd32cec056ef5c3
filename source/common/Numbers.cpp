/*
 * Covers the numbers that the inline `takeDouble` hands over, and all formatting, with charconv
 * because it ignores the locale. `parseInt` builds on `parseDouble`, which can lead back to
 * `overflows` and from there to `parseInt` for the exponent; that ends because `parseInt` passes
 * on only digits and signs, which hold no further exponent.
 */
#include "common/Numbers.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace ZCommon {
namespace {

/// Of an unsigned number that no double can hold: whether it is too large, rather than too small.
bool overflows(std::string_view number)
{
    const std::string_view mantissa = number.substr(0, number.find_first_of("eE"));
    const auto point = static_cast<int64_t>(std::min(mantissa.find('.'), mantissa.size()));
    const auto firstDigit = static_cast<int64_t>(mantissa.find_first_of("123456789"));
    const int64_t exponent = mantissa.size() < number.size() ? parseInt(number.substr(mantissa.size() + 1)) : 0;
    // This is the decimal magnitude: "1e400" gives 1 - 0 + 400 = 401, too large; "0.001e-400"
    // gives 1 - 4 - 400 = -403, too small.
    return point - firstDigit + exponent > 0;
}

std::string format(double value, std::chars_format style, int precision)
{
    constexpr int kMaxPrecision = 40;
    // The longest fixed text is a sign, 309 whole digits, a point and 40 decimals, 351 characters
    // of the 356 here.
    char text[std::numeric_limits<double>::max_exponent10 + kMaxPrecision + 8];
    const auto result = std::to_chars(text, std::end(text), value, style, std::min(precision, kMaxPrecision));
    return {text, result.ptr};
}

} // namespace

std::optional<double> Detail::takeLongDouble(std::string_view& text)
{
    const bool negative = text.front() == '-';
    // `from_chars` accepts no plus sign, so either sign is skipped here and a minus applied at the
    // end.
    const char* const first = text.data() + (negative || text.front() == '+');
    const char* const end = text.data() + text.size();

    double magnitude = 0;
    const auto [next, error] = std::from_chars(first, end, magnitude);
    if (error == std::errc::result_out_of_range)
        magnitude = overflows({first, next}) ? HUGE_VAL : 0;
    text = {next, end};
    return negative ? -magnitude : magnitude;
}

double parseDouble(std::string_view text)
{
    text = trimBlanks(text);
    return takeDouble(text).value_or(0);
}

int32_t parseInt(std::string_view text)
{
    text = trimBlanks(text);
    return saturateToInt(parseDouble(text.substr(0, text.find_first_not_of("0123456789+-"))));
}

std::string formatFixed(double value, int decimals)
{
    return format(value, std::chars_format::fixed, decimals);
}

std::string formatGeneral(double value, int digits)
{
    return format(value, std::chars_format::general, digits);
}

} // namespace ZCommon
