/* The PDF writer as a cairo surface, and what Zolvy adds to cairo: CMYK colour, JPEG data and the standard 14 fonts.
 *
 * Hosts usually include <zolvy/cairo.h>, which gives the zolvy_cairo_ functions their standard names. These functions
 * follow cairo's conventions: a status of 0 is success, and errors stick to the surface, context or pattern. Texts,
 * tables, JPEG bytes and outline arrays are borrowed: keep them alive until the document is finished.
 */
#ifndef ZOLVY_PDF_WRITER_H
#define ZOLVY_PDF_WRITER_H

#include <cairo.h>
#include <zolvy/types.h>

ZOLVY_BEGIN_DECLS

struct FT_FaceRec_; /* what FreeType's FT_Face points to */

/* The colour space of JPEG data. */
enum PdfJpegKind { PDF_JPEG_RGB = 0, PDF_JPEG_GRAY = 1, PDF_JPEG_CMYK = 2, PDF_JPEG_INVERTED_CMYK = 3 };

/* The encoding of a standard-14 font. */
enum Base14FontKind { BASE14_END = 0, BASE14_ZAPF_DINGBATS = 1, BASE14_SYMBOL = 2, BASE14_TEXT = 3 };

/* A font that is named, not embedded. A table of these ends with a row of kind BASE14_END. */
typedef struct Base14FontEntry {
    int32_t kind;         /* a Base14FontKind */
    const char* family;   /* FreeType's family name, matched byte for byte */
    const char* style;    /* FreeType's style name, likewise */
    const char* baseFont; /* the standard font that stands in, such as "Times-Roman" */
    uint8_t enabled;      /* cleared by the writer when the font's encoding lacks a character */
} Base14FontEntry;

/* One item of the outline. Entry 0 is the root; links are indexes into the array, and -1 is none. */
typedef struct PdfOutlineEntry {
    int32_t parent, first, last, prev, next;
    int32_t count;              /* the items hidden while this one is closed, or -1 */
    const char* title;          /* escaped like a metadata text, or null */
    int32_t page;               /* counted from 0; -1 for an item that leads nowhere */
    double top;                 /* in points from the bottom of the page */
    double left, bottom, right; /* the caller's own */
} PdfOutlineEntry;

typedef void (*PdfOutlinesCallback)(void* userData);

/* --- Writer surfaces. Sizes are in points. Creation never returns null: ask the surface for its status. --- */

ZOLVY_API cairo_surface_t* zolvy_cairo_pdf_surface_create(const char* fileName, double width, double height);
ZOLVY_API cairo_surface_t* zolvy_cairo_pdf_surface_create_for_stream(cairo_write_func_t write, void* closure,
                                                                     double width, double height);

/* --- Settings of one document. A surface that is no writer surface gets CAIRO_STATUS_SURFACE_TYPE_MISMATCH. --- */

/* The size of the pages that follow. */
ZOLVY_API cairo_status_t zolvy_cairo_pdf_surface_set_size(cairo_surface_t* surface, double width, double height);
/* Non-zero writes PDF/A-1B. Set it before the first page. */
ZOLVY_API cairo_status_t cairo_pdf_surface_set_pdfa(cairo_surface_t* surface, int flag);

/* Metadata in UTF-8, or null for none. A pure ASCII text is the content of a PDF literal string: "\(" stands for "(".
 */
ZOLVY_API cairo_status_t cairo_pdf_surface_set_producer_string(cairo_surface_t* surface, const char* text);
ZOLVY_API cairo_status_t cairo_pdf_surface_set_creator_string(cairo_surface_t* surface, const char* text);
ZOLVY_API cairo_status_t cairo_pdf_surface_set_title_string(cairo_surface_t* surface, const char* text);
ZOLVY_API cairo_status_t cairo_pdf_surface_set_author_string(cairo_surface_t* surface, const char* text);
ZOLVY_API cairo_status_t cairo_pdf_surface_set_keywords_string(cairo_surface_t* surface, const char* text);
ZOLVY_API cairo_status_t cairo_pdf_surface_set_subject_string(cairo_surface_t* surface, const char* text);

/* The callback runs once, after the last page, and may call cairo_pdf_surface_set_outlines. */
ZOLVY_API void cairo_pdf_surface_set_outlines_callback(cairo_surface_t* surface, PdfOutlinesCallback callback,
                                                       void* userData);
/* A null array means no outline. */
ZOLVY_API void cairo_pdf_surface_set_outlines(cairo_surface_t* surface, const PdfOutlineEntry* entries, int count);

/* --- Settings of the whole process. --- */

/* Whether surfaces created from now on compress their page content. After either call, documents carry the time 0 in
 * place of the clock's, so that their bytes can be compared. Both return 1. */
ZOLVY_API int cairo_set_create_encoded_pdf(void);
ZOLVY_API int cairo_set_create_unencoded_pdf(void);

/* Installs the table that font faces created from now on are looked up in; null removes it. The surface is not used.
 * Returns the low byte of the flag, which has no other effect. */
ZOLVY_API int cairo_pdf_surface_set_embed_pdf14fonts(cairo_surface_t* surface, int embed, Base14FontEntry* table);
/* 1 once a page has shown a character that a standard font cannot encode. Its row is disabled by then: start the
 * document again with new font faces. */
ZOLVY_API int cairo_pdf_base14_error_state_get(void);
ZOLVY_API void cairo_pdf_base14_error_state_clear(void);

/* Up to six characters that precede the names of TrueType subsets, or null. Returns its argument. */
ZOLVY_API const char* cairo_font_set_subset_prefix(const char* prefix);

/* --- Additions to drawing. Colour values are clamped to [0, 1]; other surfaces see an RGB approximation. --- */

ZOLVY_API void cairo_set_source_cmyka(cairo_t* cr, double cyan, double magenta, double yellow, double black,
                                      double alpha);
ZOLVY_API void cairo_pattern_add_color_stop_cmyka(cairo_pattern_t* pattern, double offset, double cyan, double magenta,
                                                  double yellow, double black, double alpha);
/* Has the writer embed these bytes in place of the image's pixels. The kind is a PdfJpegKind. Any surface but an image
 * gives CAIRO_STATUS_SURFACE_TYPE_MISMATCH and stays as it is. */
ZOLVY_API cairo_status_t cairo_image_surface_set_jpeg_data(cairo_surface_t* surface, const unsigned char* data,
                                                           unsigned length, int kind);
/* cairo's function, which also looks the face up in the standard-14 table unless the last argument is non-zero. */
ZOLVY_API cairo_font_face_t* zolvy_cairo_ft_font_face_create_for_ft_face(struct FT_FaceRec_* face, int loadFlags,
                                                                         int neverStandard14);

/* --- cairo's own operations, which a writer surface must receive through us. On other surfaces they are cairo's. ---
 */

ZOLVY_API cairo_t* zolvy_cairo_create(cairo_surface_t* target);
ZOLVY_API void zolvy_cairo_destroy(cairo_t* cr);
ZOLVY_API cairo_status_t zolvy_cairo_status(cairo_t* cr);
ZOLVY_API void zolvy_cairo_save(cairo_t* cr);
ZOLVY_API void zolvy_cairo_restore(cairo_t* cr);
ZOLVY_API void zolvy_cairo_push_group(cairo_t* cr);
ZOLVY_API void zolvy_cairo_push_group_with_content(cairo_t* cr, cairo_content_t content);
ZOLVY_API cairo_pattern_t* zolvy_cairo_pop_group(cairo_t* cr);
ZOLVY_API void zolvy_cairo_pop_group_to_source(cairo_t* cr);
ZOLVY_API void zolvy_cairo_set_source(cairo_t* cr, cairo_pattern_t* source);
ZOLVY_API void zolvy_cairo_set_source_rgb(cairo_t* cr, double red, double green, double blue);
ZOLVY_API void zolvy_cairo_set_source_rgba(cairo_t* cr, double red, double green, double blue, double alpha);
ZOLVY_API void zolvy_cairo_set_source_surface(cairo_t* cr, cairo_surface_t* surface, double x, double y);
ZOLVY_API void zolvy_cairo_clip(cairo_t* cr);
ZOLVY_API void zolvy_cairo_clip_preserve(cairo_t* cr);
ZOLVY_API void zolvy_cairo_reset_clip(cairo_t* cr);
ZOLVY_API void zolvy_cairo_clip_extents(cairo_t* cr, double* x1, double* y1, double* x2, double* y2);
ZOLVY_API void zolvy_cairo_paint(cairo_t* cr);
ZOLVY_API void zolvy_cairo_paint_with_alpha(cairo_t* cr, double alpha);
ZOLVY_API void zolvy_cairo_mask(cairo_t* cr, cairo_pattern_t* pattern);
ZOLVY_API void zolvy_cairo_mask_surface(cairo_t* cr, cairo_surface_t* surface, double x, double y);
ZOLVY_API void zolvy_cairo_fill(cairo_t* cr);
ZOLVY_API void zolvy_cairo_fill_preserve(cairo_t* cr);
ZOLVY_API void zolvy_cairo_stroke(cairo_t* cr);
ZOLVY_API void zolvy_cairo_stroke_preserve(cairo_t* cr);
ZOLVY_API void zolvy_cairo_show_text(cairo_t* cr, const char* utf8);
ZOLVY_API void zolvy_cairo_show_glyphs(cairo_t* cr, const cairo_glyph_t* glyphs, int glyphCount);
ZOLVY_API void zolvy_cairo_show_text_glyphs(cairo_t* cr, const char* utf8, int utf8Length, const cairo_glyph_t* glyphs,
                                            int glyphCount, const cairo_text_cluster_t* clusters, int clusterCount,
                                            cairo_text_cluster_flags_t flags);
ZOLVY_API void zolvy_cairo_show_page(cairo_t* cr);
ZOLVY_API void zolvy_cairo_copy_page(cairo_t* cr);
ZOLVY_API void zolvy_cairo_surface_show_page(cairo_surface_t* surface);
ZOLVY_API void zolvy_cairo_surface_copy_page(cairo_surface_t* surface);
ZOLVY_API cairo_surface_t* zolvy_cairo_surface_create_similar(cairo_surface_t* other, cairo_content_t content,
                                                              int width, int height);
ZOLVY_API void zolvy_cairo_surface_get_font_options(cairo_surface_t* surface, cairo_font_options_t* options);
ZOLVY_API cairo_surface_type_t zolvy_cairo_surface_get_type(cairo_surface_t* surface);
ZOLVY_API cairo_status_t zolvy_cairo_surface_status(cairo_surface_t* surface);
ZOLVY_API void zolvy_cairo_surface_finish(cairo_surface_t* surface);
ZOLVY_API void zolvy_cairo_surface_destroy(cairo_surface_t* surface);

ZOLVY_END_DECLS

#endif
