#pragma once

#include <zolvy/zolvy.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace ZolvyTest {

/// Red, green and blue bytes, top row first.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;

    Picture() = default;
    Picture(int width, int height) : width(width), height(height), rgb(size_t{3} * width * height) {}

    /// As 0xRRGGBB.
    uint32_t at(int x, int y) const;
    bool operator==(const Picture&) const = default;
};

/// The page as ZOPage_renderToImage draws it; a failure stays in the handle.
Picture renderPage(ZOHandle& page, int width, int height, bool antialias = true);

/// Transparency is put over white. Throws when the file cannot be read.
Picture readPng(const std::string& path);
void writePng(const Picture& picture, const std::string& path);

/// Whether no channel of the two 0xRRGGBB colours differs by more than the tolerance.
bool isNear(uint32_t color, uint32_t other, int tolerance);

/// Renderers differ along every edge, so pictures are compared in blocks of 8 x 8 pixels, but for the last row and
/// column. This is the number of blocks whose averages differ by more than 32, as a share of the reference's blocks
/// that differ so from white.
double differingShare(const Picture& picture, const Picture& reference);

/// Whether the differing share is at most `allowed`.
testing::AssertionResult matchesReference(const Picture& picture, const Picture& reference, double allowed = 0.10);

} // namespace ZolvyTest
