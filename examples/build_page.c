/* Builds a page from nothing, a sunset behind hills, and saves it.
 *
 *     build_page sunset.xps
 */
#include <zolvy/zolvy.h>

#include <stdio.h>

/* Gives an element a text through one of its family's setters. */
static void setText(void (*set)(ElementHandle*, ZOString), ElementHandle* element, const char* value)
{
    ZOString text = ZOString_newWithCString(value);
    set(element, text);
    ZOString_delete(&text);
}

/* Each function below returns 0 or an error code. An error stays in the handle through which it happened and turns all
 * later calls on it into no-ops, so one look at each handle at the end is enough. The position -1 appends. */

static int32_t firstError(const ElementHandle* handles, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        if (handles[i].error != ERR_NONE)
            return handles[i].error;
    }
    return ERR_NONE;
}

static int32_t addShape(ElementHandle* page, const char* outline, const char* colour)
{
    ElementHandle path = ZAXFixedPage_createPath(page, -1);
    setText(ZAXPath_setData, &path, outline);
    setText(ZAXPath_setFill, &path, colour);
    return path.error;
}

static int32_t addSky(ElementHandle* page)
{
    ElementHandle path = ZAXFixedPage_createPath(page, -1);
    setText(ZAXPath_setData, &path, "M 0,0 H 600 V 400 H 0 Z");

    /* A fill that is more than a colour is a child element: Path.Fill, holding a brush. */
    ElementHandle fill = ZAXPath_createPathFill(&path, -1);
    ElementHandle brush = ZAXCP_Brush_createLinearGradientBrush(&fill, -1);
    ZAXLinearGradientBrush_setMappingMode(&brush, ZAX_MAPPING_MODE_ABSOLUTE);
    setText(ZAXLinearGradientBrush_setStartPoint, &brush, "0,0");
    setText(ZAXLinearGradientBrush_setEndPoint, &brush, "0,320");

    ElementHandle stops = ZAXLinearGradientBrush_createLinearGradientBrushGradientStops(&brush, -1);
    ElementHandle top = ZAXCP_GradientStops_createGradientStop(&stops, -1);
    setText(ZAXGradientStop_setColor, &top, "#2B3A77");
    ZAXGradientStop_setOffset(&top, 0);
    ElementHandle horizon = ZAXCP_GradientStops_createGradientStop(&stops, -1);
    setText(ZAXGradientStop_setColor, &horizon, "#FF9A56");
    ZAXGradientStop_setOffset(&horizon, 1);

    const ElementHandle used[] = {path, fill, brush, stops, top, horizon};
    return firstError(used, sizeof used / sizeof *used);
}

static int32_t addPage(ZOHandle* package)
{
    ZOHandle document = ZOPackage_getDocument(package, 0);
    ZOHandle pagePart = ZODocument_createPage(&document);
    ElementHandle page = ZOPage_getFixedPage(&pagePart);
    if (document.error || pagePart.error)
        return document.error ? document.error : pagePart.error;

    ZAXFixedPage_intialize(&page, 600, 400);
    int32_t error = page.error ? page.error : addSky(&page);
    if (!error)
        error = addShape(&page, "M 240,270 A 60,60 0 0 1 360,270 A 60,60 0 0 1 240,270 Z", "#FFE9A8");
    if (!error)
        error = addShape(&page, "M 0,290 C 120,220 220,330 340,300 S 520,230 600,270 V 400 H 0 Z", "#23304D");
    return error;
}

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: %s OUTPUT.xps\n", argv[0]);
        return 2;
    }

    ZOHandle package = ZOPackage_create(1, argv[1]);
    int32_t error = addPage(&package);
    if (!error) {
        ZOPackage_writePackageToFile(&package, argv[1]);
        error = package.error;
    }
    ZOPackage_destroyPackage(&package);

    if (error)
        fprintf(stderr, "%s: error 0x%04x\n", argv[1], (unsigned)error);
    return error != ERR_NONE;
}
