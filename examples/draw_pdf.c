/* Draws a page with plain cairo code on the library's PDF writer: a CMYK square, and an RGB ring over it.
 *
 *     draw_pdf OUT.pdf
 */
#include <zolvy/cairo.h>

#include <stdio.h>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;

    /* Sizes are in points. What is drawn through <zolvy/cairo.h> reaches the writer; paths are cairo's own. */
    cairo_surface_t* surface = cairo_pdf_surface_create(argv[1], 200, 200);
    cairo_pdf_surface_set_title_string(surface, "Drawn with cairo");
    cairo_t* cr = cairo_create(surface);

    cairo_set_source_cmyka(cr, 0, 0.6, 1, 0, 1);
    cairo_rectangle(cr, 40, 40, 120, 120);
    cairo_fill(cr);

    cairo_set_source_rgba(cr, 0.1, 0.2, 0.6, 0.8);
    cairo_set_line_width(cr, 8);
    cairo_arc(cr, 100, 100, 50, 0, 6.2831853);
    cairo_stroke(cr);

    cairo_show_page(cr);
    const cairo_status_t drawn = cairo_status(cr);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    const cairo_status_t written = cairo_surface_status(surface);
    cairo_surface_destroy(surface);

    const cairo_status_t status = drawn ? drawn : written;
    if (status)
        fprintf(stderr, "%s: %s\n", argv[1], cairo_status_to_string(status));
    return status != CAIRO_STATUS_SUCCESS;
}
