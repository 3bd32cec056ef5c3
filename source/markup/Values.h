#pragma once

// Attribute values to and from their text in the markup.

#include "common/Exception.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace ZolvyAccess {

/// The words of an enumeration, in the order of its values. ValueTypes.h gives them for each.
template <class Enumeration>
inline constexpr auto kWords = nullptr;

template <class Type>
concept EnumerationType = std::is_enum_v<Type>;

/// The value of exactly that word. Fails with ERR_OBJECT_PARSE_ERROR_ENUM.
template <EnumerationType Enumeration>
Enumeration parseWord(std::string_view text)
{
    const auto& words = kWords<Enumeration>;
    const auto found = std::find(words.begin(), words.end(), text);
    if (found == words.end())
        throw ZAException(ERR_OBJECT_PARSE_ERROR_ENUM);
    return static_cast<Enumeration>(found - words.begin());
}

/// Fails with ERR_OBJECT_PARSE_ERROR_ENUM for a value that has no word, which a host can pass.
template <EnumerationType Enumeration>
std::string_view toText(Enumeration value)
{
    const auto& words = kWords<Enumeration>;
    if (static_cast<size_t>(value) >= words.size())
        throw ZAException(ERR_OBJECT_PARSE_ERROR_ENUM);
    return words[static_cast<size_t>(value)];
}

/// With six decimals.
std::string toText(double value);
std::string toText(int value);
std::string_view toText(bool value);

/// True for "true" in any letter case, false for everything else.
bool parseBoolean(std::string_view text);

/// Reads numbers separated by white space until `numbers` is full, and returns how many it stored. A word that does not
/// begin with a number counts as 0.
size_t parseNumbers(std::string_view text, std::span<double> numbers);

/// Whether a value that may be either is a reference to a resource rather than a colour, matrix or geometry.
inline bool isResourceReference(std::string_view text)
{
    return text.starts_with('{');
}

/// The key in "{StaticResource key}", as a part of `reference`; empty when there is none.
std::string_view staticResourceKey(std::string_view reference);

} // namespace ZolvyAccess
