#include "render/painting/RecordingKeeper.h"

namespace ZolvyAccess {
namespace {

constexpr cairo_user_data_key_t kIsKept{};

} // namespace

RecordingKeeper::~RecordingKeeper()
{
    // The outer ones first, or cairo would make copies of the inner ones for them.
    for (; !recordings_.empty(); recordings_.pop_back()) {
        while (cairo_surface_get_reference_count(recordings_.back().get()) > 1)
            cairo_surface_destroy(recordings_.back().get());
    }
}

void RecordingKeeper::keep(cairo_pattern_t* pattern)
{
    cairo_surface_t* surface = nullptr;
    if (cairo_pattern_get_surface(pattern, &surface) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_RECORDING ||
        cairo_surface_get_user_data(surface, &kIsKept))
        return;
    if (cairo_surface_set_user_data(surface, &kIsKept, this, nullptr) == CAIRO_STATUS_SUCCESS)
        recordings_.push_back(ZolvyDrawing::SurfaceRef::share(surface));
}

} // namespace ZolvyAccess
