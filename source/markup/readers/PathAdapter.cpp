#include "markup/readers/PathAdapter.h"

#include "common/Exception.h"
#include "markup/readers/Scanning.h"

#include <charconv>

namespace ZolvyAccess {

using namespace Scanning;

namespace {

constexpr bool isNumberStart(char c)
{
    return isDigit(c) || c == '-' || c == '+' || c == '.';
}

[[noreturn]] void failMalformed()
{
    throw ZAException(ERR_ACCESS_MALFORMED_XPS);
}

/// Takes the prefix that announces an integer's base, as C writes it.
int takeBase(std::string_view& text)
{
    const bool isHexadecimal =
        (text.starts_with("0x") || text.starts_with("0X")) && text.size() > 2 && ZCommon::hexDigitValue(text[2]) >= 0;
    if (!isHexadecimal)
        return text.starts_with('0') ? 8 : 10;
    text.remove_prefix(2);
    return 16;
}

} // namespace

char ZAXPathAdapter::readCommand()
{
    if (!skipWhitespace())
        return 0;
    if (!isNumberStart(rest_.front()))
        command_ = rest_.front();
    else if (command_ != 'Z' && command_ != 'z')
        return command_;
    // A repeated close has no argument that would move the scanner on, so it too takes a character.
    rest_.remove_prefix(1);
    return command_;
}

double ZAXPathAdapter::readNumber()
{
    skipToNumber();
    const std::optional<double> number = takeNumber(rest_);
    if (!number)
        failMalformed();
    return *number;
}

ZCommon::Point ZAXPathAdapter::readPoint()
{
    const double x = readNumber();
    if (!skipPast(rest_, ','))
        failMalformed();
    return {x, readNumber()};
}

ArcArguments ZAXPathAdapter::readArc()
{
    return {.size = readPoint(),
            .angle = readNumber(),
            .isLargeArc = readFlag(),
            .isClockwise = readFlag(),
            .end = readPoint()};
}

bool ZAXPathAdapter::skipWhitespace()
{
    return Scanning::skipWhitespace(rest_);
}

void ZAXPathAdapter::skipToNumber()
{
    if (!skipUntil(rest_, isNumberStart))
        failMalformed();
}

bool ZAXPathAdapter::readFlag()
{
    skipToNumber();
    if (!take(rest_, '-'))
        take(rest_, '+');
    const int base = takeBase(rest_);

    unsigned value = 1; // stays when the integer is too large, and such an integer is not zero
    const auto [end, error] = std::from_chars(rest_.data(), rest_.data() + rest_.size(), value, base);
    if (error == std::errc::invalid_argument)
        failMalformed();
    rest_.remove_prefix(static_cast<std::size_t>(end - rest_.data()));
    return value != 0;
}

} // namespace ZolvyAccess
