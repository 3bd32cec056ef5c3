#pragma once

#include "common/Geometry.h"
#include "drawing/CairoRef.h"
#include "drawing/Color.h"
#include "drawing/Image.h"

#include <memory>
#include <span>
#include <string>
#include <variant>
#include <vector>

// What was drawn on a writer surface, as plain values. Coordinates are in device space unless they say otherwise.

namespace ZolvyDrawing {

using ZCommon::Box;
using ZCommon::Matrix;
using ZCommon::Point;

struct Path {
    static Path rectangle(const Box& box)
    {
        return {{CAIRO_PATH_MOVE_TO, CAIRO_PATH_LINE_TO, CAIRO_PATH_LINE_TO, CAIRO_PATH_LINE_TO, CAIRO_PATH_CLOSE_PATH},
                {{box.left, box.top}, {box.right, box.top}, {box.right, box.bottom}, {box.left, box.bottom}}};
    }

    std::vector<cairo_path_data_type_t> verbs;
    std::vector<Point> points;

    bool operator==(const Path&) const = default;

    /// Calls visit(verb, its points) for each element.
    void forEach(auto&& visit) const
    {
        const Point* next = points.data();
        for (const cairo_path_data_type_t verb : verbs) {
            const std::size_t count = verb == CAIRO_PATH_CURVE_TO ? 3 : verb == CAIRO_PATH_CLOSE_PATH ? 0 : 1;
            visit(verb, std::span(next, count));
            next += count;
        }
    }

    /// The box around all points, control points included.
    Box extents() const
    {
        Box box = points.empty() ? Box{} : Box::spanning(points[0], points[0]);
        for (const Point point : points)
            box = box.unitedWith(Box::spanning(point, point));
        return box;
    }
};

/// The intersection of a path with the clip before it. Operations under one clip share the object.
struct Clip {
    std::shared_ptr<const Clip> outer;
    Path path;
    cairo_fill_rule_t rule = CAIRO_FILL_RULE_WINDING;
    Box extents; ///< of the whole intersection
};

struct Gradient {
    struct Circle {
        Point center;
        double radius = 0;
    };

    bool radial = false;
    Circle start, end; ///< in pattern space; a linear gradient has no radii
    std::vector<DrawingColorStop> stops;
};

struct Recording;
using ImageRef = std::shared_ptr<const Image>;
using RecordingRef = std::shared_ptr<const Recording>;

/// A pattern as it was when it was used. One that only cairo can draw, such as a mesh, is kept as it is.
struct Source {
    std::variant<DrawingColor, Gradient, ImageRef, RecordingRef, PatternRef> paint;
    Matrix matrix; ///< from device space to pattern space
    cairo_extend_t extend = CAIRO_EXTEND_NONE;
    cairo_filter_t filter = CAIRO_FILTER_GOOD;

    bool repeats() const { return extend == CAIRO_EXTEND_REPEAT || extend == CAIRO_EXTEND_REFLECT; }
};

struct Paint {};

struct Mask {
    Source mask;
};

struct Fill {
    Path path;
    cairo_fill_rule_t rule = CAIRO_FILL_RULE_WINDING;
};

struct Stroke {
    Path path;
    Matrix ctm; ///< the space that the lengths below are in
    double width = 0;
    cairo_line_cap_t cap = CAIRO_LINE_CAP_BUTT;
    cairo_line_join_t join = CAIRO_LINE_JOIN_MITER;
    double miterLimit = 0;
    std::vector<double> dashes;
    double dashOffset = 0;
};

struct Text {
    FontFaceRef face;
    Matrix scale; ///< from the em square to device space, without translation
    std::vector<cairo_glyph_t> glyphs;
    std::string utf8;
    std::vector<cairo_text_cluster_t> clusters; ///< none, or covering exactly the text and the glyphs
    bool backward = false;                      ///< the clusters take the glyphs from the end
};

using Shape = std::variant<Paint, Mask, Fill, Stroke, Text>;

struct Operation {
    Shape shape;
    Source source;
    cairo_operator_t op = CAIRO_OPERATOR_OVER;
    std::shared_ptr<const Clip> clip;
};

/// The drawing on a page, in a group or on a similar surface. It never changes once a source refers to it.
struct Recording {
    Box bounds;
    cairo_content_t content = CAIRO_CONTENT_COLOR_ALPHA;
    bool isGroup = false;
    std::shared_ptr<const Clip> inheritedClip; ///< of a group: the clip in force when it was pushed
    std::vector<Operation> operations;
};

} // namespace ZolvyDrawing
