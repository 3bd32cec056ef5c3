#pragma once

// What the packages of these tests are made of.

#include "support/PackageBuilder.h"

#include <span>
#include <string>
#include <string_view>

namespace ZolvyTest {

/// The bytes of a package, made on demand.
struct Input {
    const char* name;
    const char* hardestJob; ///< the one that it is aimed at
    std::string (*zip)();
};

/// Of up to a megabyte each, made to exhaust time, memory or stack.
std::span<const Input> hostileInputs();
/// Large, but such as people really make.
std::span<const Input> honestInputs();

/// Otherwise inputs are made at about a hundredth of their size, which takes the same paths through the library.
inline bool isFullSize = true;

/// The text that many times. Each "$" becomes the number of the repetition, and each "@" a random one below 1000.
std::string times(int count, std::string_view text);

/// The same, but fewer times unless the inputs have their full size.
inline int scaled(int count)
{
    return isFullSize ? count : count / 100 + 2;
}
inline std::string many(int count, std::string_view text)
{
    return times(scaled(count), text);
}

/// Bytes that do not compress.
std::string noise(size_t size);

// Markup. Pages are 1000 x 1000.

inline constexpr char kFirstPage[] = "Documents/1/Pages/1.fpage";
inline constexpr char kFirstDocument[] = "Documents/1/FixedDocument.fdoc";
inline const std::string kWholePage = " Data='M0,0 H1000 V1000 H0 Z' ";

PackageBuilder onePage(std::string_view content, const std::vector<Entry>& resources = {});
/// One page, which its document lists that many times.
PackageBuilder listedOften(int count, std::string_view content, const std::vector<Entry>& resources = {});

std::string resources(const std::string& entries);
std::string nested(int depth, const std::string& attributes, const std::string& content);
std::string filledWith(const std::string& brush, const std::string& data = kWholePage);
std::string imageBrush(const std::string& source, const std::string& attributes = "Viewport='0,0,1000,1000'");
std::string visualBrush(const std::string& attributes, const std::string& content);
/// The attributes stand for the brush's own; the stops are added.
std::string gradient(const std::string& kind, const std::string& attributes, const std::string& stops = "");
std::string glyphs(const std::string& attributes, const std::string& font = "/font.ttf");
/// Brushes that each draw the one before ten times; the first draws the content. The page uses the last.
std::string fanOut(int levels, const std::string& content, const std::string& otherResources = "");

// Files

/// A PNG of one bit a pixel, whose rows repeat `bytes` over and over. The alpha is that of its second colour.
std::string bilevelPng(int width, int height, std::string_view bytes, char alpha = '\x80');

/// A TrueType font of these glyph descriptions, which maps no character.
std::string trueTypeFontOf(const std::vector<std::string>& glyphs);
/// One contour that runs from corner to corner, crossing itself.
std::string scribbledGlyph(int points);
std::string compositeGlyph(int component, int count);
/// A CFF font whose glyphs each make 10 ^ `depth` calls of subroutines before they draw a triangle.
std::string laboriousCffFont(int glyphCount, int depth);

} // namespace ZolvyTest
