/*
 * Creates cairo faces for FreeType faces and marks each with its names and, on a match, its row in
 * the standard-14 table. The mark is user data of the cairo face, so it lives as long as that
 * face.
 */
#include "drawing/FontFaceMark.h"

#include "drawing/UserData.h"

#include <cairo-ft.h>

namespace ZolvyDrawing {

Base14FontEntry* pdfBase14Table = nullptr;

FontFaceRef createFontFace(FT_Face face, int loadFlags, bool neverStandard14)
{
    FontFaceRef fontFace(cairo_ft_font_face_create_for_ft_face(face, loadFlags));
    markFontFace(fontFace.get(), face, neverStandard14);
    return fontFace;
}

void markFontFace(cairo_font_face_t* fontFace, FT_Face face, bool neverStandard14)
{
    // FreeType may leave either name null, and a std::string cannot be built from null. The kind
    // starts as BASE14_END, so marking a face again also clears an earlier match.
    FontFaceMark mark{.family = face->family_name ? face->family_name : "",
                      .style = face->style_name ? face->style_name : ""};
    const Base14FontEntry* table = neverStandard14 ? nullptr : pdfBase14Table;
    // The table has no length; a row of kind BASE14_END must close it. The first usable row whose
    // family and style both match exactly wins.
    for (int row = 0; table && table[row].kind != BASE14_END; ++row) {
        const Base14FontEntry& entry = table[row];
        const bool usable = entry.enabled && entry.kind > BASE14_END && entry.kind <= BASE14_TEXT;
        if (usable && entry.family && entry.style && mark.family == entry.family && mark.style == entry.style) {
            mark.kind = Base14FontKind(entry.kind);
            mark.row = row;
            break;
        }
    }
    UserData<FontFaceMark>::attach(fontFace, std::move(mark));
}

const FontFaceMark* markOf(cairo_font_face_t* fontFace)
{
    return UserData<FontFaceMark>::of(fontFace);
}

FontOptionsPtr createUnhintedFontOptions()
{
    FontOptionsPtr options(cairo_font_options_create());
    cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_GRAY);
    return options;
}

} // namespace ZolvyDrawing
