#pragma once

#include "pdf/writer/Frame.h"

#include <map>
#include <unordered_map>

namespace ZolvyPdf {

/// Measures the operations of one page, each at most once.
class Extents {
public:
    /// A box, within the frame of its recording, outside which the operation changes nothing.
    Box of(const Operation& operation, const Box& frame);

private:
    Box measure(const Operation& operation, const Box& frame);
    Box ofText(const Text& text);
    Box ofSource(const Source& source, const Box& frame);

    std::unordered_map<const Operation*, Box> operations_;
    std::unordered_map<const Recording*, Box> recordings_;
    std::map<std::pair<cairo_font_face_t*, unsigned long>, Box> glyphs_; ///< in ems
};

/// The box around two boxes, of which an empty one does not count.
Box around(const Box& a, const Box& b);

/// The outlines of the glyphs. They are loaded at a moderate size and then scaled, so any size is safe.
Path outlinesOf(const Text& text);

} // namespace ZolvyPdf
