/*
 * Turns numbers and patterns into PDF text at the end of a string. appendFormatted walks through a
 * pattern and hands each argument to the writer for its type. Reals are first brought into range
 * by writable, then written with fixed decimals and stripped of trailing zeros. A flag for each
 * thread, which PdfANumbers sets and restores, decides whether large reals are rounded to
 * integers.
 */
#include "pdf/writer/Format.h"

#include "common/Numbers.h"
#include "pdf/writer/PdfALimits.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <utility>

namespace ZolvyPdf {
namespace {

constexpr double kLargestNumber = 2147483647;
constexpr int kMostDecimals = 18;

thread_local bool roundsLargeReals = false;

double writable(double value)
{
    // A NaN fails this comparison too and so reaches the test below. Infinities are clamped.
    if (std::abs(value) <= PdfALimits::kLargestReal)
        return value;
    value = std::isnan(value) ? 0 : std::clamp(value, -kLargestNumber, kLargestNumber);
    return roundsLargeReals ? std::round(value) : value;
}

void appendTrimmed(std::string& out, std::string_view number)
{
    // The number must have a decimal point, or the zeros of 100 would go as well. 0.500000 becomes
    // 0.5, and 3.000000 becomes 3.
    number = number.substr(0, number.find_last_not_of('0') + 1);
    if (number.ends_with('.'))
        number.remove_suffix(1);
    out += number == "-0" ? "0" : number;
}

/// `unit` is 10 to the power of `decimals`.
template <int decimals, std::int64_t unit>
void appendFixed(std::string& out, double value)
{
    // Most numbers are far from a tie, where rounding the scaled value gives the same digits as exact arithmetic.
    const double scaled = std::abs(value) * unit;
    // The cast relies on writable having limited the value. A scaled value such as 0.5, from
    // 0.0005 at three decimals, is too near a tie and takes the exact way.
    const auto rounded = static_cast<std::int64_t>(scaled + 0.5);
    if (scaled > 1e12 || std::abs(scaled - static_cast<double>(rounded)) > 0.499)
        return appendTrimmed(out, ZCommon::formatFixed(value, decimals));

    char text[24];
    char* end = text;
    // A value that rounds to zero gets no sign.
    if (value < 0 && rounded != 0)
        *end++ = '-';
    end = std::to_chars(end, text + 16, rounded / unit).ptr;
    if (const std::int64_t fraction = rounded % unit) {
        // The leading 1 keeps the fraction's own leading zeros; the point then takes its place.
        char* const point = end;
        // For 2.05 at three decimals the fraction is 50, so 1050 is written after the 2. The point
        // replaces its 1, which gives 2.050 and then 2.05.
        end = std::to_chars(point, std::end(text), unit + fraction).ptr;
        *point = '.';
        while (end[-1] == '0')
            --end;
    }
    out.append(text, end - text);
}

} // namespace

// Keeping the former setting lets these objects nest.
PdfANumbers::PdfANumbers(bool pdfA) : outer_(std::exchange(roundsLargeReals, pdfA)) {}

PdfANumbers::~PdfANumbers()
{
    roundsLargeReals = outer_;
}

void appendInteger(std::string& out, std::int64_t value)
{
    char text[24];
    out.append(text, std::to_chars(text, std::end(text), value).ptr - text);
}

void appendReal(std::string& out, double value)
{
    value = writable(value);
    if (std::abs(value) >= 0.1 || value == 0)
        return appendFixed<6, 1000000>(out, value);

    // Counts the zeros after the point to find where the significant digits start. 0.00123456789
    // has two, so it gets eight decimals: 0.00123457. If all 18 decimals are zeros, the result is
    // 0.
    const std::string longest = ZCommon::formatFixed(value, kMostDecimals);
    const std::size_t firstDecimal = longest.find('.') + 1;
    const std::size_t zeros = std::min(longest.find_first_not_of('0', firstDecimal), longest.size()) - firstDecimal;
    appendTrimmed(out, ZCommon::formatFixed(value, std::min(static_cast<int>(zeros) + 6, kMostDecimals)));
}

void appendCoordinate(std::string& out, double value)
{
    appendFixed<3, 1000>(out, writable(value));
}

void appendHex(std::string& out, std::uint32_t value, int digits)
{
    // Widens the field if the value needs it: 0x1ff has 9 bits and takes 3 digits even if 2 were
    // asked for. More than 8 digits would shift too far for 32 bits.
    for (digits = std::max(digits, static_cast<int>(std::bit_width(value) + 3) / 4); digits-- > 0;)
        out += "0123456789abcdef"[value >> (4 * digits) & 15];
}

void appendFormatted(std::string& out, std::string_view pattern, std::initializer_list<FormatArgument> arguments)
{
    const FormatArgument* next = arguments.begin();
    for (std::size_t field; (field = pattern.find('%')) != pattern.npos && field + 1 < pattern.size();) {
        out += pattern.substr(0, field);
        const char letter = pattern[field + 1];
        pattern.remove_prefix(field + 2);
        // A field with no argument left becomes a percent sign too, and its letter is dropped.
        if (letter == '%' || next == arguments.end()) {
            out += '%';
            continue;
        }
        const auto& value = next++->value;
        if (const auto* integer = std::get_if<std::int64_t>(&value))
            appendInteger(out, *integer);
        else if (const auto* real = std::get_if<double>(&value))
            letter == 'g' ? appendCoordinate(out, *real) : appendReal(out, *real);
        else
            out += std::get<std::string_view>(value);
    }
    // What remains has no complete field, though it may end in a lone percent sign.
    out += pattern;
}

} // namespace ZolvyPdf
