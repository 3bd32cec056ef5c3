#pragma once

#include "render/geometry/Outline.h"

#include <string_view>

namespace ZolvyAccess {

/// Fills an empty outline from a text such as "F1 M 0,0 L 10,0 10,10 Z". Faults in the text are no error: reading stops
/// at a character that is no command, and a command that lacks a number closes the figure and ends the text.
void buildAbbreviatedGeometry(std::string_view text, Outline& outline);

} // namespace ZolvyAccess
