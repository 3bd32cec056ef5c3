#pragma once

#include <string>
#include <string_view>

namespace ZolvyAccess {

/// A text as the writer takes it: ASCII escaped for a literal string; any other unchanged, to be written as UTF-16.
std::string escapePdfString(std::string_view text);

} // namespace ZolvyAccess
