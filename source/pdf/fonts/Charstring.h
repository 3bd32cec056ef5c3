#pragma once

#include "pdf/fonts/FontBytes.h"

#include <string>

namespace ZolvyPdf {

/// Appends a number in the one- and two-byte forms that Type 1 charstrings, CFF charstrings and CFF dictionaries
/// share. False when it needs a longer form, in which they differ.
inline bool appendShortOperand(std::string& data, int value)
{
    constexpr int kOneByteLimit = 107, kTwoByteLimit = 1131;
    if (value < -kTwoByteLimit || value > kTwoByteLimit)
        return false;
    if (value > kOneByteLimit)
        appendNumbers<2>(data, (247 << 8) + value - (kOneByteLimit + 1));
    else if (value < -kOneByteLimit)
        appendNumbers<2>(data, (251 << 8) - value - (kOneByteLimit + 1));
    else
        appendNumbers<1>(data, value + 139);
    return true;
}

/// The charstring operators for a move, a line and a curve, by OutlineStep::Kind; the same in both formats.
inline constexpr char kStepOperators[] = {21, 5, 8};
inline constexpr char kEndChar = 14;

} // namespace ZolvyPdf
