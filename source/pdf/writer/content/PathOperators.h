#pragma once

#include "pdf/writer/Frame.h"

namespace ZolvyPdf {

/// Writes clips, fills and strokes into a content stream. Line styles are written only when they change.
class PathOperators {
public:
    PathOperators(std::string& out, const Matrix& toPdf) : out_(out), toPdf_(toPdf) {}

    void clip(const Clip& clip);
    void fill(const Fill& fill);
    void stroke(const Stroke& stroke);

    /// To be called when the graphics state has been restored.
    void forgetLineStyle() { style_.reset(); }

private:
    struct LineStyle {
        double width;
        cairo_line_cap_t cap;
        cairo_line_join_t join;
        double miterLimit;
        bool dashed;
    };

    /// False when the dashes leave nothing to draw.
    bool writeLineStyle(const Stroke& stroke, double scale);

    std::string& out_;
    Matrix toPdf_;
    std::optional<LineStyle> style_;
};

} // namespace ZolvyPdf
