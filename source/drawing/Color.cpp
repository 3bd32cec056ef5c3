/*
 * Keeps CMYK inks beside cairo patterns, which themselves hold just red, green, blue and alpha.
 * The setters give cairo an RGB approximation and attach the inks to the pattern as user data;
 * colorOf and stopsOf read the pattern back and prefer the inks where they find some. A gradient's
 * inks are found again by offset and rank, so writing and reading must count ranks alike. mixed
 * and averageColor then work on colours that were read back.
 */
#include "drawing/Color.h"

#include "drawing/CairoRef.h"
#include "drawing/UserData.h"

#include <algorithm>
#include <map>

namespace ZolvyDrawing {
namespace {

/// The inks of a gradient's CMYK stops, by offset and by rank among the stops at that offset. Unlike an index, that
/// pair stays the same when more stops are added.
struct StopInks {
    // Two stops at 0.5 have the keys (0.5, 0) and (0.5, 1). A later stop at 0.2 shifts their
    // indices but not these keys.
    std::map<std::pair<double, int>, Cmyk> inks;
};

/// Not-a-number becomes 0.
double unit(double value)
{
    return value > 0 ? std::min(value, 1.0) : 0.0;
}

int stopCount(cairo_pattern_t* gradient)
{
    // Stays 0 when the pattern is not a gradient, as cairo then leaves it untouched.
    int count = 0;
    cairo_pattern_get_color_stop_count(gradient, &count);
    return count;
}

int countStopsAt(cairo_pattern_t* gradient, double offset)
{
    int found = 0;
    double other = 1;
    // cairo keeps the stops sorted by offset, so walking back from the last one can end at the
    // first smaller offset.
    for (int i = stopCount(gradient); i-- > 0 && other >= offset;) {
        cairo_pattern_get_color_stop_rgba(gradient, i, &other, nullptr, nullptr, nullptr, nullptr);
        found += other == offset;
    }
    return found;
}

} // namespace

DrawingColor DrawingColor::fromCmyk(const Cmyk& inks, double alpha)
{
    const double light = 1 - inks.black;
    // Cyan 0.5 with black 0.2 gives red 0.8 * 0.5 = 0.4, whereas setSourceCmyka hands cairo 1 -
    // 0.5 - 0.2 = 0.3.
    return {light * (1 - inks.cyan), light * (1 - inks.magenta), light * (1 - inks.yellow), alpha, inks};
}

DrawingColor mixed(const DrawingColor& a, const DrawingColor& b, double share)
{
    const auto mix = [share](double from, double to) { return from + (to - from) * share; };
    if (a.cmyk && b.cmyk)
        return DrawingColor::fromCmyk({mix(a.cmyk->cyan, b.cmyk->cyan), mix(a.cmyk->magenta, b.cmyk->magenta),
                                       mix(a.cmyk->yellow, b.cmyk->yellow), mix(a.cmyk->black, b.cmyk->black)},
                                      mix(a.alpha, b.alpha));
    return {mix(a.red, b.red), mix(a.green, b.green), mix(a.blue, b.blue), mix(a.alpha, b.alpha)};
}

DrawingColor averageColor(std::span<const DrawingColorStop> stops)
{
    DrawingColor average = stops.front().color;
    for (size_t i = 1; i < stops.size(); ++i) {
        // `average` covers the range from 0 to the previous stop and is now extended to this one,
        // weighted by length. With stops at 0, 0.5 and 1, the first step has share 1 and the
        // second 1 - 0.5 / 1 = 0.5. Skipping offset 0 avoids a division by zero.
        if (stops[i].offset > 0)
            average = mixed(average, mixed(stops[i - 1].color, stops[i].color, 0.5),
                            1 - stops[i - 1].offset / stops[i].offset);
    }
    // The last colour fills the rest: a last stop at 0.8 gives it a share of 0.2.
    return mixed(average, stops.back().color, 1 - stops.back().offset);
}

void setSourceCmyka(cairo_t* cr, double cyan, double magenta, double yellow, double black, double alpha)
{
    const Cmyk inks{unit(cyan), unit(magenta), unit(yellow), unit(black)};
    // Much ink can make a component negative, as 1 - 0.8 - 0.5; cairo clamps it to 0.
    const PatternRef solid(cairo_pattern_create_rgba(1 - inks.cyan - inks.black, 1 - inks.magenta - inks.black,
                                                     1 - inks.yellow - inks.black, unit(alpha)));
    UserData<Cmyk>::attach(solid.get(), inks);
    cairo_set_source(cr, solid.get());
}

void addColorStopCmyka(cairo_pattern_t* gradient, double offset, double cyan, double magenta, double yellow,
                       double black, double alpha)
{
    const Cmyk inks{unit(cyan), unit(magenta), unit(yellow), unit(black)};
    offset = unit(offset);
    cairo_pattern_add_color_stop_rgba(gradient, offset, 1 - inks.cyan, 1 - inks.magenta, 1 - inks.yellow, unit(alpha));
    // cairo puts a new stop behind those at the same offset, so its rank is their count, itself
    // included, less one. Stops without inks take up ranks too.
    if (cairo_pattern_status(gradient) == CAIRO_STATUS_SUCCESS)
        UserData<StopInks>::ensure(gradient).inks[{offset, countStopsAt(gradient, offset) - 1}] = inks;
}

void setSourceRgba(cairo_t* cr, double red, double green, double blue, double alpha)
{
    // cairo would keep a current pattern of the same colour, and its inks with it.
    if (UserData<Cmyk>::of(cairo_get_source(cr)))
        cairo_set_source(cr, PatternRef(cairo_pattern_create_rgba(red, green, blue, alpha)).get());
    else
        cairo_set_source_rgba(cr, red, green, blue, alpha);
}

DrawingColor colorOf(cairo_pattern_t* solid)
{
    DrawingColor color;
    cairo_pattern_get_rgba(solid, &color.red, &color.green, &color.blue, &color.alpha);
    const Cmyk* inks = UserData<Cmyk>::of(solid);
    return inks ? DrawingColor::fromCmyk(*inks, color.alpha) : color;
}

std::vector<DrawingColorStop> stopsOf(cairo_pattern_t* gradient)
{
    std::vector<DrawingColorStop> stops(stopCount(gradient));
    const StopInks* attached = UserData<StopInks>::of(gradient);
    int rank = 0;
    for (int i = 0; i < std::ssize(stops); ++i) {
        auto& [offset, color] = stops[i];
        cairo_pattern_get_color_stop_rgba(gradient, i, &offset, &color.red, &color.green, &color.blue, &color.alpha);
        offset = unit(offset);
        // Counts up within a run of equal offsets and restarts at 0 after it, which yields the
        // ranks that addColorStopCmyka stored.
        rank = i > 0 && stops[i - 1].offset == offset ? rank + 1 : 0;
        if (attached)
            if (const auto found = attached->inks.find({offset, rank}); found != attached->inks.end())
                color = DrawingColor::fromCmyk(found->second, color.alpha);
    }
    return stops;
}

} // namespace ZolvyDrawing
