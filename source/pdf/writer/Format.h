#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

// PDF syntax as text. A number is never written with an exponent or trailing zeros, whatever the locale; one that
// is not a number is written as 0, and one that no reader could hold as the largest that all can.

namespace ZolvyPdf {

void appendInteger(std::string& out, std::int64_t value);
/// Six decimals, or six significant digits for a value below 0.1.
void appendReal(std::string& out, double value);
/// Three decimals, which is enough for a position on a page.
void appendCoordinate(std::string& out, double value);
/// Lower-case digits, at least as many as asked for.
void appendHex(std::string& out, std::uint32_t value, int digits);

/// While one lives, this thread writes the numbers that are too large for a real of PDF/A as integers, if told to.
class PdfANumbers {
public:
    explicit PdfANumbers(bool pdfA);
    PdfANumbers(const PdfANumbers&) = delete;
    PdfANumbers& operator=(const PdfANumbers&) = delete;
    ~PdfANumbers();

private:
    bool outer_;
};

struct FormatArgument {
    FormatArgument(std::integral auto number) : value(static_cast<std::int64_t>(number)) {}
    FormatArgument(double number) : value(number) {}
    FormatArgument(const std::convertible_to<std::string_view> auto& text) : value(std::string_view(text)) {}

    std::variant<std::int64_t, double, std::string_view> value;
};

void appendFormatted(std::string& out, std::string_view pattern, std::initializer_list<FormatArgument> arguments);

/// Appends the pattern with its fields filled in: %d an integer of any type, %f a real, %g a coordinate, %s a text and
/// %% a percent sign. The type of an argument decides how it is written, so a mismatch is harmless.
void appendFormat(std::string& out, std::string_view pattern, const auto&... arguments)
{
    appendFormatted(out, pattern, {FormatArgument(arguments)...});
}

std::string formatted(std::string_view pattern, const auto&... arguments)
{
    std::string out;
    appendFormat(out, pattern, arguments...);
    return out;
}

} // namespace ZolvyPdf
