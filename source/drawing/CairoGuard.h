#pragma once

#include "drawing/WriterSurface.h"

namespace ZolvyDrawing {

/// Runs the body of an export that follows cairo's conventions: an exception becomes the writer's lasting status.
void guarded(cairo_surface_t* surface, auto&& body) noexcept
{
    try {
        body();
    } catch (...) {
        if (const SurfaceRecord* record = recordOf(surface))
            record->writer->fail(statusOfCurrentException());
    }
}

void guarded(cairo_t* cr, auto&& body) noexcept
{
    guarded(cairo_get_target(cr), body);
}

/// What a creation returns when memory runs out: cairo's static surface for that status.
inline cairo_surface_t* outOfMemorySurface() noexcept
{
    // cairo has no name for it, but gives it for any status that lacks a static surface of its own.
    return cairo_get_target(cairo_create(nullptr));
}

} // namespace ZolvyDrawing
