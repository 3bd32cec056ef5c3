#pragma once

#include <cairo.h>

#include <optional>
#include <span>
#include <vector>

namespace ZolvyDrawing {

struct Cmyk {
    double cyan = 0, magenta = 0, yellow = 0, black = 0;

    bool operator==(const Cmyk&) const = default;
};

/// A colour as the PDF writer sees it, not premultiplied. A CMYK colour also has the red, green and blue that the
/// markup's own conversion gives, for the places where an export cannot use inks.
struct DrawingColor {
    double red = 0, green = 0, blue = 0, alpha = 1;
    std::optional<Cmyk> cmyk;

    static DrawingColor fromCmyk(const Cmyk& inks, double alpha);

    bool isOpaque() const { return alpha >= 0xFF00 / 65535.0; }
};

struct DrawingColorStop {
    double offset = 0;
    DrawingColor color;
};

/// The colour that lies `share` of the way from one to the other; in inks when both have them.
DrawingColor mixed(const DrawingColor& a, const DrawingColor& b, double share);

/// The mean of a gradient from offset 0 to 1. There is at least one stop.
DrawingColor averageColor(std::span<const DrawingColorStop> stops);

/// Values are clamped to [0, 1]. Ordinary surfaces draw red as 1 - cyan - black, and green and blue likewise.
void setSourceCmyka(cairo_t* cr, double cyan, double magenta, double yellow, double black, double alpha);

/// Values are clamped to [0, 1]. Ordinary surfaces draw red as 1 - cyan, and so on: they ignore black.
void addColorStopCmyka(cairo_pattern_t* gradient, double offset, double cyan, double magenta, double yellow,
                       double black, double alpha);

void setSourceRgba(cairo_t* cr, double red, double green, double blue, double alpha);

/// The colour of a solid pattern.
DrawingColor colorOf(cairo_pattern_t* solid);

/// The stops of a gradient, by offset.
std::vector<DrawingColorStop> stopsOf(cairo_pattern_t* gradient);

} // namespace ZolvyDrawing
