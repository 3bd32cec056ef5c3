/*
 * Takes glyph entries one at a time off the front of a single view, rest_, which each step
 * shortens. next() tries an optional cluster, an optional index and up to three offsets in that
 * order, then drops the remainder up to the semicolon, so that a malformed entry does not spill
 * into the one after it.
 */
#include "markup/readers/IndicesAdapter.h"

#include "markup/readers/Scanning.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace ZolvyAccess {

using namespace Scanning;

namespace {

/// Takes a run of digits; a number too large for an int reads as the largest one.
std::optional<int> takeCount(std::string_view& text)
{
    if (text.empty() || !isDigit(text.front()))
        return std::nullopt;
    std::int64_t value = 0;
    // Clamping at each digit keeps the 64-bit product from overflowing, however long the run is.
    for (; !text.empty() && isDigit(text.front()); text.remove_prefix(1))
        value = std::min<std::int64_t>(value * 10 + (text.front() - '0'), INT_MAX);
    return static_cast<int>(value);
}

std::optional<int> takeSignedCount(std::string_view& text)
{
    // Works on a copy, so a sign without digits after it stays in the text.
    std::string_view digits = text;
    const bool isNegative = take(digits, '-');
    if (!isNegative)
        take(digits, '+');
    const std::optional<int> count = takeCount(digits);
    if (!count)
        return std::nullopt;
    text = digits;
    return isNegative ? -*count : *count;
}

} // namespace

GlyphMapping ZAXIndicesAdapter::next()
{
    GlyphMapping mapping;
    skipWhitespace(rest_);
    if (take(rest_, '('))
        readCluster(mapping);
    mapping.glyphIndex = takeSignedCount(rest_);
    readOffsets(mapping);
    // A closing semicolon leaves one more entry to read: "5;" gives index 5 and then an empty
    // mapping.
    atEnd_ = !skipPast(rest_, ';');
    return mapping;
}

void ZAXIndicesAdapter::readCluster(GlyphMapping& mapping)
{
    skipWhitespace(rest_);
    mapping.clusterCodeUnits = takeCount(rest_);
    skipWhitespace(rest_);
    if (take(rest_, ':')) {
        skipWhitespace(rest_);
        // A colon with no number after it means 0 glyphs; without a colon the field stays absent.
        mapping.clusterGlyphs = takeCount(rest_).value_or(0);
    }
    skipUntil(rest_, [](char c) { return c != ')' && !isBlank(c); });
}

void ZAXIndicesAdapter::readOffsets(GlyphMapping& mapping)
{
    for (std::optional<double>* field : {&mapping.advance, &mapping.uOffset, &mapping.vOffset}) {
        skipWhitespace(rest_);
        if (!take(rest_, ','))
            return;
        *field = takeNumber(rest_);
    }
}

} // namespace ZolvyAccess
