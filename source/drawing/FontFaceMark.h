#pragma once

#include "drawing/CairoRef.h"

#include <zolvy/pdf_writer.h>

#include <string>

namespace ZolvyDrawing {

/// The process-wide standard-14 table, or null. It is its installer's.
extern Base14FontEntry* pdfBase14Table;

/// What a font face knew when it was marked.
struct FontFaceMark {
    Base14FontKind kind = BASE14_END; ///< BASE14_END: the face stands for no standard font
    int row = 0;                      ///< its row of the table
    std::string family, style;        ///< FreeType's names

    bool isStandard14() const { return kind != BASE14_END; }
};

/// cairo's face for a FreeType face, marked. The caller sees to it that the FreeType face lives as long as cairo's.
FontFaceRef createFontFace(FT_FaceRec_* face, int loadFlags, bool neverStandard14);

/// Looks the face up among the enabled rows of the table. cairo hands out the same face again for the same FreeType
/// face, old mark included, so whoever keeps a face from one document to the next marks it anew.
void markFontFace(cairo_font_face_t* fontFace, FT_FaceRec_* face, bool neverStandard14);

/// Null for a face that was never marked.
const FontFaceMark* markOf(cairo_font_face_t* fontFace);

/// The options of text on writer surfaces: outlines and metrics as designed, without hinting.
FontOptionsPtr createUnhintedFontOptions();

} // namespace ZolvyDrawing
