#pragma once

#include "common/Geometry.h"
#include "drawing/CairoRef.h"
#include "drawing/Color.h"

#include <span>
#include <string_view>

// The operations of a cairo context that must go through us, because a writer surface records them for its writer. On
// any other surface each is cairo's function of the same name. Paths, matrices, line styles, fonts and patterns are
// set with cairo directly; colours with drawing/Color.h; pages and tiles come from drawing/WriterSurface.h.
// Recording may throw bad_alloc.

namespace ZolvyDrawing {

/// On a writer surface the context's text is unhinted.
ContextRef createContext(cairo_surface_t* target);

/// Whether the context draws on a writer surface, or on a group or similar surface of one.
bool isRecorded(cairo_t* cr);

/// The context's status, or else its target's.
cairo_status_t contextStatus(cairo_t* cr);

void save(cairo_t* cr);
void restore(cairo_t* cr) noexcept;

/// Saves the context's state for the length of a scope.
class SavedState {
public:
    explicit SavedState(cairo_t* cr) : cr_(cr) { save(cr); }
    SavedState(const SavedState&) = delete;
    SavedState& operator=(const SavedState&) = delete;
    ~SavedState() { restore(cr_); }

private:
    cairo_t* cr_;
};

void pushGroup(cairo_t* cr, cairo_content_t content = CAIRO_CONTENT_COLOR_ALPHA);
PatternRef popGroup(cairo_t* cr) noexcept;
void popGroupToSource(cairo_t* cr);

void setSource(cairo_t* cr, cairo_pattern_t* source);
void setSourceSurface(cairo_t* cr, cairo_surface_t* surface, double x, double y);

void clip(cairo_t* cr);
void clipPreserve(cairo_t* cr);
void resetClip(cairo_t* cr);
/// In user space. It ends at the edges of a page, rounded outward to whole points.
ZCommon::Box clipExtents(cairo_t* cr) noexcept;

void paint(cairo_t* cr);
void paintWithAlpha(cairo_t* cr, double alpha);
void mask(cairo_t* cr, cairo_pattern_t* pattern);
void maskSurface(cairo_t* cr, cairo_surface_t* surface, double x, double y);
void fill(cairo_t* cr);
void fillPreserve(cairo_t* cr);
void stroke(cairo_t* cr);
void strokePreserve(cairo_t* cr);

void showGlyphs(cairo_t* cr, std::span<const cairo_glyph_t> glyphs);

/// Shows glyphs with the text they stand for, which makes it searchable; only worth building when isRecorded. Clusters
/// that do not cover exactly the text and the glyphs are left out. With `backward` they take the glyphs from the end.
void showTextGlyphs(cairo_t* cr, std::string_view utf8, std::span<const cairo_glyph_t> glyphs,
                    std::span<const cairo_text_cluster_t> clusters, bool backward = false);

/// Shows text at the current point by the font's own character map, and moves the point past it.
void showText(cairo_t* cr, const char* utf8);

} // namespace ZolvyDrawing
