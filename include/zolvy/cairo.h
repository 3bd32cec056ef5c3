/* Include this in place of <cairo.h> to draw on Zolvy's PDF writer with ordinary cairo code.
 *
 * Exporting a name that cairo has would replace cairo's function for the whole process, so ours carry the prefix
 * zolvy_, and this header maps the standard names to them. Every file that draws on a writer surface must include it:
 * what reaches such a surface through cairo's own functions does not appear in the document.
 */
#ifndef ZOLVY_CAIRO_H
#define ZOLVY_CAIRO_H

/* cairo's declarations must be read before their names are mapped. */
#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <zolvy/pdf_writer.h>

#define cairo_clip zolvy_cairo_clip
#define cairo_clip_extents zolvy_cairo_clip_extents
#define cairo_clip_preserve zolvy_cairo_clip_preserve
#define cairo_copy_page zolvy_cairo_copy_page
#define cairo_create zolvy_cairo_create
#define cairo_destroy zolvy_cairo_destroy
#define cairo_fill zolvy_cairo_fill
#define cairo_fill_preserve zolvy_cairo_fill_preserve
#define cairo_ft_font_face_create_for_ft_face zolvy_cairo_ft_font_face_create_for_ft_face
#define cairo_mask zolvy_cairo_mask
#define cairo_mask_surface zolvy_cairo_mask_surface
#define cairo_paint zolvy_cairo_paint
#define cairo_paint_with_alpha zolvy_cairo_paint_with_alpha
#define cairo_pdf_surface_create zolvy_cairo_pdf_surface_create
#define cairo_pdf_surface_create_for_stream zolvy_cairo_pdf_surface_create_for_stream
#define cairo_pdf_surface_set_size zolvy_cairo_pdf_surface_set_size
#define cairo_pop_group zolvy_cairo_pop_group
#define cairo_pop_group_to_source zolvy_cairo_pop_group_to_source
#define cairo_push_group zolvy_cairo_push_group
#define cairo_push_group_with_content zolvy_cairo_push_group_with_content
#define cairo_reset_clip zolvy_cairo_reset_clip
#define cairo_restore zolvy_cairo_restore
#define cairo_save zolvy_cairo_save
#define cairo_set_source zolvy_cairo_set_source
#define cairo_set_source_rgb zolvy_cairo_set_source_rgb
#define cairo_set_source_rgba zolvy_cairo_set_source_rgba
#define cairo_set_source_surface zolvy_cairo_set_source_surface
#define cairo_show_glyphs zolvy_cairo_show_glyphs
#define cairo_show_page zolvy_cairo_show_page
#define cairo_show_text zolvy_cairo_show_text
#define cairo_show_text_glyphs zolvy_cairo_show_text_glyphs
#define cairo_status zolvy_cairo_status
#define cairo_stroke zolvy_cairo_stroke
#define cairo_stroke_preserve zolvy_cairo_stroke_preserve
#define cairo_surface_copy_page zolvy_cairo_surface_copy_page
#define cairo_surface_create_similar zolvy_cairo_surface_create_similar
#define cairo_surface_destroy zolvy_cairo_surface_destroy
#define cairo_surface_finish zolvy_cairo_surface_finish
#define cairo_surface_get_font_options zolvy_cairo_surface_get_font_options
#define cairo_surface_get_type zolvy_cairo_surface_get_type
#define cairo_surface_show_page zolvy_cairo_surface_show_page
#define cairo_surface_status zolvy_cairo_surface_status

#endif
