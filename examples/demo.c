/* Turns each page of a document into pictures in the current folder, page-N.tif and page-N.svg, and all of it into
 * document.pdf.
 *
 *     demo [FILE.xps]
 *
 * Without a file it makes a document of its own, and saves that as demo.xps.
 */
#include <zolvy/zolvy.h>

#include <stdio.h>

/* Page sizes come in units of 1/96 inch, so each unit becomes 1.5 pixels. */
enum { DOTS_PER_INCH = 144, PAGE_UNITS_PER_INCH = 96, LONGEST_SIDE = 8000 };

/* The font's name goes in at each %s. */
static const char OWN_PAGE[] =
    "<FixedPage xmlns='http://schemas.microsoft.com/xps/2005/06' Width='640' Height='360' xml:lang='en'>"
    " <Path Data='M0,0 H640 V360 H0 Z'><Path.Fill>"
    "  <LinearGradientBrush MappingMode='Absolute' StartPoint='0,0' EndPoint='0,300'>"
    "   <LinearGradientBrush.GradientStops>"
    "    <GradientStop Color='#1B2A52' Offset='0'/><GradientStop Color='#B4536B' Offset='0.65'/>"
    "    <GradientStop Color='#F6B26B' Offset='1'/>"
    "   </LinearGradientBrush.GradientStops>"
    "  </LinearGradientBrush>"
    " </Path.Fill></Path>"
    " <Path Data='M350,240 A130,130 0 1 1 610,240 A130,130 0 1 1 350,240 Z'><Path.Fill>"
    "  <RadialGradientBrush MappingMode='Absolute' Center='480,240' GradientOrigin='480,240' RadiusX='130' "
    "RadiusY='130'>"
    "   <RadialGradientBrush.GradientStops>"
    "    <GradientStop Color='#FFF6D5' Offset='0.33'/><GradientStop Color='#80FFD98A' Offset='0.35'/>"
    "    <GradientStop Color='#00FFD98A' Offset='1'/>"
    "   </RadialGradientBrush.GradientStops>"
    "  </RadialGradientBrush>"
    " </Path.Fill></Path>"
    " <Path Data='M0,270 C120,200 220,300 340,265 S540,250 640,280 V360 H0 Z' Fill='#3A2A55' Opacity='0.85'/>"
    " <Path Data='M0,320 Q170,270 340,315 Q500,355 640,300 V360 H0 Z' Fill='#1C1733'/>"
    " <Path Data='M52,176 H330' Stroke='#FFE9C2' StrokeThickness='3' StrokeDashArray='0 3' StrokeDashCap='Round'/>"
    " <Glyphs FontUri='/%s' FontRenderingEmSize='72' OriginX='48' OriginY='112' Fill='#FFFFFF'"
    "  StyleSimulations='BoldSimulation' UnicodeString='Zolvy'/>"
    " <Glyphs FontUri='/%s' FontRenderingEmSize='20' OriginX='50' OriginY='154' Fill='#FFE9C2'"
    "  UnicodeString='reads, edits and draws XPS documents'/>"
    "</FixedPage>";

/* Each function below returns 0 or an error code. An error stays in its handle and turns later calls on that into
 * no-ops, so one look at the end is enough. */

static int32_t addOwnPage(ZOHandle* package)
{
    ZOHandle document = ZOPackage_getDocument(package, 0);
    ZOHandle page = ZODocument_createPage(&document);
    ZOHandle font = ZOPage_addFontWithFamilyAndStyle(&page, "Liberation Sans", "Regular");
    ZOString fontName = ZOString_newWithCString("");
    ZOHandler_getPartName(&font, &fontName);

    const char* name = fontName.error ? "" : ZOString_c_str(&fontName);
    /* The name goes in twice and replaces the two placeholders, so the 1024 spare bytes leave room
       for a name of up to 514 characters. */
    char markup[sizeof OWN_PAGE + 1024];
    /* The markup serves as the format string, so a percent sign added to it has to be doubled. */
    const int length = snprintf(markup, sizeof markup, OWN_PAGE, name, name);
    ZOString_delete(&fontName);
    /* snprintf returns the length it would have needed. Without this test, a cut text would be
       passed on with a length beyond the end of the buffer. */
    if (length >= (int)sizeof markup)
        return ERR_BUFFER_OVERFLOW;

    ZOXMLPartBased_replaceContentStream(&page, markup, length);
    ZOPackage_writePackageToFile(package, "demo.xps");
    return document.error ? document.error : page.error ? page.error : package->error;
}

/* Adding 0.5 before the cast rounds to the nearest pixel: 640 units give 960.5 and so 960. The
   limits are applied while the value is still a double, since casting one that does not fit an int
   is undefined. Each side is limited by itself. */
static int toPixels(double length)
{
    const double pixels = length * DOTS_PER_INCH / PAGE_UNITS_PER_INCH + 0.5;
    return pixels < 1 ? 1 : pixels > LONGEST_SIDE ? LONGEST_SIDE : (int)pixels;
}

static int32_t drawPage(ZOHandle* page, unsigned number)
{
    /* Enough for any 32-bit number: ten digits make a name of 19 characters. */
    char tiff[32];
    char svg[32];
    snprintf(tiff, sizeof tiff, "page-%u.tif", number);
    snprintf(svg, sizeof svg, "page-%u.svg", number);

    double width = 0;
    double height = 0;
    ZOPage_getPageSize(page, &width, &height);
    ZOPage_renderToTiff(page, tiff, toPixels(width), toPixels(height), DOTS_PER_INCH, 1);
    ZOPage_exportToSVG(page, svg);
    /* Done before the next page is fetched, so that the memory for images need not add up over a
       long document. */
    ZOPage_releaseMemoryFromImages(page);
    /* The error of any call above would still be in the handle, so this line appears only if both
       files were written. */
    if (!page->error)
        printf("wrote %s and %s\n", tiff, svg);
    return page->error;
}

static int32_t drawPages(ZOHandle* package)
{
    /* Counts on across documents, so that no page overwrites an earlier picture: after a first
       document of three pages, the second starts with page-4. */
    unsigned number = 0;
    for (unsigned d = 0; d < ZOPackage_getNumberOfDocuments(package); ++d) {
        ZOHandle document = ZOPackage_getDocument(package, d);
        for (unsigned p = 0; p < ZODocument_getNumberOfPages(&document); ++p) {
            ZOHandle page = ZODocument_getPage(&document, p);
            const int32_t error = page.error ? page.error : drawPage(&page, ++number);
            if (error)
                return error;
        }
        /* The inner loop may end without drawing a page, and only the handle tells an empty
           document from a failed one. */
        if (document.error)
            return document.error;
    }
    return package->error;
}

/* The carriage return redraws the same line, and the line feed comes only at the end: 3 of 12
   shows 25%, 12 of 12 shows 100% and closes the line. The total divides, so it must not be 0. */
static void showProgress(void* fileName, int32_t current, int32_t total)
{
    printf("\rwriting %s: %3d%%%s", (const char*)fileName, (int)(100 * current / total), current == total ? "\n" : "");
    /* Without a line feed, a buffered stdout would hold the text back. */
    fflush(stdout);
}

static int32_t writePdf(ZOHandle* package)
{
    char fileName[] = "document.pdf";
    /* The name is passed twice, as the file to write and as the pointer that showProgress gets
       back. */
    ZOPackage_exportToPDF(package, fileName, showProgress, fileName);
    return package->error;
}

int main(int argc, char** argv)
{
    ZOHandle package = argc > 1 ? ZOPackage_readPackageFromFile(argv[1]) : ZOPackage_create(1, "demo.xps");
    /* From here on each step runs only if none before it failed, so the variable keeps the first
       error, and keeps it past the destruction of the package. */
    int32_t error = package.error;
    if (!error && argc == 1)
        error = addOwnPage(&package);
    if (!error)
        error = drawPages(&package);
    if (!error)
        error = writePdf(&package);
    ZOPackage_destroyPackage(&package);

    if (error)
        fprintf(stderr, "demo: error 0x%04X (see zolvy/errors.h)\n", (unsigned)error);
    /* Returns 1 rather than the code itself, as POSIX systems keep only the low 8 bits of an exit
       status and 0x0100 would look like success. */
    return error != 0;
}
