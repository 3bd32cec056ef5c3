#pragma once

#include <cairo.h>

#include <memory>
#include <new>

namespace ZolvyDrawing {

/// Hangs one T on a cairo object, which then owns it. The type is the key.
template <class T>
class UserData {
public:
    static T* of(cairo_t* cr) { return static_cast<T*>(cairo_get_user_data(cr, &key_)); }
    static T* of(cairo_surface_t* surface) { return static_cast<T*>(cairo_surface_get_user_data(surface, &key_)); }
    static T* of(cairo_pattern_t* pattern) { return static_cast<T*>(cairo_pattern_get_user_data(pattern, &key_)); }
    static T* of(cairo_font_face_t* face) { return static_cast<T*>(cairo_font_face_get_user_data(face, &key_)); }

    /// Replaces any earlier T. Throws bad_alloc when cairo refuses, as it does for the objects of failed creations.
    template <class Object>
    static T& attach(Object* object, T value)
    {
        auto data = std::make_unique<T>(std::move(value));
        if (set(object, data.get()) != CAIRO_STATUS_SUCCESS)
            throw std::bad_alloc();
        return *data.release();
    }

    /// The object's T, made on first use.
    template <class Object>
    static T& ensure(Object* object)
    {
        T* data = of(object);
        return data ? *data : attach(object, T{});
    }

private:
    static void destroy(void* data) { delete static_cast<T*>(data); }

    static auto set(cairo_t* cr, T* data) { return cairo_set_user_data(cr, &key_, data, destroy); }
    static auto set(cairo_surface_t* on, T* data) { return cairo_surface_set_user_data(on, &key_, data, destroy); }
    static auto set(cairo_pattern_t* on, T* data) { return cairo_pattern_set_user_data(on, &key_, data, destroy); }
    static auto set(cairo_font_face_t* on, T* data) { return cairo_font_face_set_user_data(on, &key_, data, destroy); }

    static inline cairo_user_data_key_t key_{};
};

} // namespace ZolvyDrawing
