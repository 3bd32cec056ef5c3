/*
 * Ties cairo objects to C++ lifetimes. Reference-counted objects go into CairoRef, while paths and
 * font options, which have a single owner, go into a unique_ptr that calls cairo's destroy
 * function. The CairoRef constructor adopts a reference and share adds one: adopting a borrowed
 * pointer would release it once too often, and sharing a newly created one would leak it.
 */
#pragma once

#include <cairo.h>

#include <memory>
#include <utility>

namespace ZolvyDrawing {

/// One reference to a cairo object. A copy takes another.
template <class T, T* (*reference)(T*), void (*destroy)(T*)>
class CairoRef {
public:
    CairoRef() = default;
    /// Takes over the reference that a cairo_*_create function returned.
    explicit CairoRef(T* created) : object_(created) {}
    // An empty CairoRef can be copied and destroyed, because cairo's reference and destroy
    // functions accept null.
    CairoRef(const CairoRef& other) : object_(reference(other.object_)) {}
    CairoRef(CairoRef&& other) noexcept : object_(other.release()) {}
    ~CairoRef() { destroy(object_); }

    // Taking the parameter by value serves copies and moves alike; the old object is released when
    // the parameter dies.
    CairoRef& operator=(CairoRef other) noexcept
    {
        std::swap(object_, other.object_);
        return *this;
    }

    /// Takes a new reference to an object that someone else holds.
    static CairoRef share(T* borrowed) { return CairoRef(reference(borrowed)); }

    T* get() const { return object_; }
    T* release() { return std::exchange(object_, nullptr); }
    void reset(T* created = nullptr) { *this = CairoRef(created); }
    explicit operator bool() const { return object_ != nullptr; }

private:
    T* object_ = nullptr;
};

using ContextRef = CairoRef<cairo_t, cairo_reference, cairo_destroy>;
using SurfaceRef = CairoRef<cairo_surface_t, cairo_surface_reference, cairo_surface_destroy>;
using PatternRef = CairoRef<cairo_pattern_t, cairo_pattern_reference, cairo_pattern_destroy>;
using FontFaceRef = CairoRef<cairo_font_face_t, cairo_font_face_reference, cairo_font_face_destroy>;
using ScaledFontRef = CairoRef<cairo_scaled_font_t, cairo_scaled_font_reference, cairo_scaled_font_destroy>;

template <auto destroy>
struct CairoDeleter {
    void operator()(auto* object) const { destroy(object); }
};

using PathPtr = std::unique_ptr<cairo_path_t, CairoDeleter<cairo_path_destroy>>;
using FontOptionsPtr = std::unique_ptr<cairo_font_options_t, CairoDeleter<cairo_font_options_destroy>>;

} // namespace ZolvyDrawing
