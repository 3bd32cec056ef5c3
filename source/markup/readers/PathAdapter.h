#pragma once

#include "common/Geometry.h"

#include <string_view>

namespace ZolvyAccess {

/// The arguments of the A and a commands.
struct ArcArguments {
    ZCommon::Point size;
    double angle = 0; ///< degrees
    bool isLargeArc = false;
    bool isClockwise = false;
    ZCommon::Point end;
};

/// Scans abbreviated geometry such as "F1 M 0,0 L 10,0 10,10 Z". The caller takes a command, then its arguments.
/// An argument that is missing throws ERR_ACCESS_MALFORMED_XPS. The text must outlive the scanner.
class ZAXPathAdapter {
public:
    explicit ZAXPathAdapter(std::string_view text) : rest_(text) {}

    /// Moves past the next character and returns it, command or not; before a number the last command repeats.
    /// Returns 0 at the end of the text, and for a number that no command precedes.
    char readCommand();

    /// Skips whatever stands before the next number.
    double readNumber();

    /// The two numbers of a point must have a comma between them.
    ZCommon::Point readPoint();

    ArcArguments readArc();

    /// Returns whether text remains.
    bool skipWhitespace();

private:
    void skipToNumber();
    bool readFlag();

    std::string_view rest_;
    char command_ = 0;
};

} // namespace ZolvyAccess
