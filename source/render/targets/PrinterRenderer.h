#pragma once

#include <cairo.h>

namespace ZolvyAccess {

class ZAFixedPagePart;

/// Draws the page on a host's surface, one page unit to one of its units, and ends the page there. The surface is not
/// finished, so more pages can follow.
void printPage(cairo_surface_t* surface, ZAFixedPagePart& page);

} // namespace ZolvyAccess
