#pragma once

// What the targets do to a package, through the public interface. A handle is taken by value, so that one operation's
// error does not stop the next.

#include "support/Host.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace ZolvyFuzz {

/// Ends the run with a finding unless the rule holds.
void require(bool holds, const char* rule);

/// Parts of an input are divided by a form feed, which XML never contains.
inline constexpr char kDivider = '\f';

/// How many things the first byte of the page target's input chooses from.
inline constexpr unsigned kPageOperations = 8;

/// Removes the text up to the divider, and the divider, from the front of the input.
std::string_view takeField(std::string_view& input, char divider = kDivider);

/// Removes the first byte; 0 when there is none.
unsigned takeByte(std::string_view& input);

enum class Style { Plain, Antialiased, Wireframe };
void render(ZOHandle page, Style style = Style::Plain);

using Options = std::initializer_list<std::pair<const char*, const char*>>;
void exportPdf(ZOHandle package, Options options = {});
void exportSvg(ZOHandle page);

/// What saves must open again, with as many pages.
void saveAndReopen(ZOHandle package);

} // namespace ZolvyFuzz
