/*
 * Reads a colour in one of three notations, chosen by its prefix, and writes it back as text. Each
 * reader fills in red, green and blue; sc# values are converted from linear to sRGB on the way in
 * and back on the way out. The flags isScRgb and isCmyk, set while reading, choose the notation
 * that toColor writes, and a colour with neither comes out in hexadecimal.
 */
#include "markup/readers/ColorAdapter.h"

#include "common/Exception.h"
#include "common/Numbers.h"
#include "markup/readers/Scanning.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace ZolvyAccess {

using namespace Scanning;

namespace {

constexpr std::string_view kScRgbPrefix = "sc#";
constexpr std::string_view kContextColor = "ContextColor";
constexpr std::string_view kHexDigits = "0123456789abcdef";

double hexPairToUnit(std::string_view text, std::size_t at)
{
    // A pair that is cut short counts as 0, as does one with a character that is no hexadecimal
    // digit.
    if (at + 2 > text.size())
        return 0;
    const int high = ZCommon::hexDigitValue(text[at]);
    const int low = ZCommon::hexDigitValue(text[at + 1]);
    return high < 0 || low < 0 ? 0 : (16 * high + low) / 255.0;
}

double sRgbToLinear(double value)
{
    // The sRGB curve, with a straight piece near black: 0.5 becomes about 0.214.
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

/// Encodes a linear channel as sRGB, rounding down onto the 8-bit grid.
double linearToSRGBByte(double linear)
{
    // Linear values are written with six digits, so each step begins half a unit of the sixth digit early:
    // whichever way a step's own value was rounded, it reads back as that step.
    static const auto thresholds = [] {
        // Entry k - 1 holds where step k begins. The entries must ascend for the binary search
        // below.
        std::array<double, 255> steps;
        for (std::size_t k = 1; k < 255; ++k) {
            const double exact = sRgbToLinear(static_cast<double>(k) / 255);
            steps[k - 1] = exact - 0.5 * std::pow(10, std::floor(std::log10(exact)) - 5);
        }
        steps.back() = 1;
        return steps;
    }();
    // The number of thresholds not above the value is the step: 0.5 gives 187, a negative value 0,
    // and 1 or more 255.
    return static_cast<double>(std::ranges::upper_bound(thresholds, linear) - thresholds.begin()) / 255;
}

void readHexadecimal(ZAXColorAdapter& color, std::string_view digits)
{
    // Eight digits start with alpha. Once that pair is dropped, the colour pairs stand at the same
    // offsets as in six digits.
    if (digits.size() == 8) {
        color.alpha = hexPairToUnit(digits, 0);
        digits.remove_prefix(2);
    }
    color.red = hexPairToUnit(digits, 0);
    color.green = hexPairToUnit(digits, 2);
    color.blue = hexPairToUnit(digits, 4);
}

void readScRgb(ZAXColorAdapter& color, std::string_view numbers)
{
    const NumberFields<4> fields(numbers);
    // Four numbers put alpha first, so the colour starts at index 1. Only alpha is clamped here,
    // as linearToSRGBByte bounds the others.
    const std::size_t first = fields.count == 4 ? 1 : 0;
    if (first == 1)
        color.alpha = std::clamp(fields.values[0], 0.0, 1.0);
    color.red = linearToSRGBByte(fields.orLast(first));
    color.green = linearToSRGBByte(fields.orLast(first + 1));
    color.blue = linearToSRGBByte(fields.orLast(first + 2));
    color.isScRgb = true;
}

std::string_view profileUriOf(std::string_view text)
{
    const std::size_t start = kContextColor.size() + 1;
    for (const char separator : {' ', '\t', '\n', '\r'}) {
        // Searching from start + 1 gives the URI at least one character. Text that ends before or
        // within the URI has no separator left and fails.
        if (const std::size_t end = text.find(separator, start + 1); end != std::string_view::npos)
            return text.substr(start, end - start);
    }
    throw ZAException(ERR_OBJECT_PARSE_ERROR);
}

void readContextColor(ZAXColorAdapter& color, std::string_view text)
{
    color.profileUri = profileUriOf(text);
    // Needs the length of profileUri, which therefore has to be set first. Alpha precedes the
    // channels, hence five numbers for CMYK.
    const NumberFields<5> fields(text.substr(kContextColor.size() + 1 + color.profileUri.size()));
    color.alpha = fields.values[0];
    color.channels = {fields.orLast(1), fields.orLast(2), fields.orLast(3), fields.values[4]};
    color.isCmyk = fields.count == 5;

    // Estimates the colour without the profile: with black 0.2, cyan 0.5 gives red 0.8 * 0.5 =
    // 0.4.
    const auto shown = [&](double channel) { return color.isCmyk ? (1 - color.channels[3]) * (1 - channel) : channel; };
    color.red = shown(color.channels[0]);
    color.green = shown(color.channels[1]);
    color.blue = shown(color.channels[2]);
}

std::string commaSeparated(std::initializer_list<double> numbers)
{
    std::string text;
    for (const double number : numbers)
        text += (text.empty() ? "" : ",") + ZCommon::formatGeneral(number);
    return text;
}

// Rounds down: 0.5 is 127.5 of 255 and gives "7f". Values outside 0 to 1 are brought to the nearer
// end.
std::string hexPair(double value)
{
    // The margin keeps a value that arithmetic left a hair below a step from dropping a whole one.
    const auto byte = static_cast<std::size_t>(value > 0 ? std::min(value, 1.0) * 255 + 1e-9 : 0);
    return {kHexDigits[byte / 16], kHexDigits[byte % 16]};
}

} // namespace

ZAXColorAdapter::ZAXColorAdapter(std::string_view text)
{
    if (text.starts_with('#'))
        readHexadecimal(*this, text.substr(1));
    else if (text.starts_with(kScRgbPrefix))
        readScRgb(*this, text.substr(kScRgbPrefix.size()));
    else if (text.starts_with(kContextColor))
        readContextColor(*this, text);
    else
        throw ZAException(ERR_OBJECT_PARSE_ERROR);
}

void ZAXColorAdapter::flattenOnWhite()
{
    if (alpha == 1)
        return;
    // Alpha 0.5 turns black into 0.5 in each channel. Alpha is reset only afterwards, since each
    // channel needs the old one.
    for (double* channel : {&red, &green, &blue})
        *channel = 1 - alpha * (1 - *channel);
    alpha = 1;
}

std::string ZAXColorAdapter::toColor() const
{
    const bool isOpaque = alpha == 1;
    if (isScRgb) {
        return std::string(kScRgbPrefix) + (isOpaque ? "" : commaSeparated({alpha}) + ",") +
               commaSeparated({sRgbToLinear(red), sRgbToLinear(green), sRgbToLinear(blue)});
    }
    if (isCmyk) {
        // The channels go out as read, since red, green and blue are only estimates.
        return std::string(kContextColor) + " " + profileUri + " " +
               commaSeparated({alpha, channels[0], channels[1], channels[2], channels[3]});
    }
    return "#" + (isOpaque ? "" : hexPair(alpha)) + hexPair(red) + hexPair(green) + hexPair(blue);
}

} // namespace ZolvyAccess
