#pragma once

#include <algorithm>
#include <cstdint>

namespace ZolvyAccess {

/// The channels of a 32-bit pixel, each from 0 to 255.
struct Pixel {
    uint32_t red;
    uint32_t green;
    uint32_t blue;
    uint32_t alpha = 255;

    static constexpr Pixel fromWord(uint32_t argb)
    {
        return {argb >> 16 & 255, argb >> 8 & 255, argb & 255, argb >> 24};
    }

    static constexpr Pixel fromCmyk(uint32_t cyan, uint32_t magenta, uint32_t yellow, uint32_t black)
    {
        const auto light = [black](uint32_t ink) { return 255 - (ink * (255 - black) / 255 + black); };
        return {light(cyan), light(magenta), light(yellow)};
    }

    constexpr uint32_t toWord() const { return alpha << 24 | red << 16 | green << 8 | blue; }

    constexpr Pixel premultiplied() const
    {
        return {red * alpha / 255, green * alpha / 255, blue * alpha / 255, alpha};
    }

    constexpr Pixel unpremultiplied() const
    {
        if (alpha == 0 || alpha == 255)
            return *this;
        const auto restored = [this](uint32_t channel) { return std::min((channel * 255 + alpha / 2) / alpha, 255u); };
        return {restored(red), restored(green), restored(blue), alpha};
    }

    /// For a pixel that a file calls premultiplied: no channel may then exceed its alpha.
    constexpr Pixel clampedToAlpha() const
    {
        return {std::min(red, alpha), std::min(green, alpha), std::min(blue, alpha), alpha};
    }

    /// This premultiplied pixel composed over white.
    constexpr Pixel overWhite() const { return {red + 255 - alpha, green + 255 - alpha, blue + 255 - alpha}; }
};

} // namespace ZolvyAccess
