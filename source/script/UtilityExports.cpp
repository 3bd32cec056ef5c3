#include "api/Records.h"
#include "markup/readers/ColorAdapter.h"
#include "script/PrinterConversion.h"

#include <zolvy/pdf_writer.h>

using namespace ZCommon;
using namespace ZolvyObjects;

int ZOUtility_convertToXPSViaPrinter(const char* document, const char* target, const char* printer,
                                     const char* printerOutput, int timeoutSeconds)
{
    const bool converted = document && target && printer && printerOutput && guardedCall([&] {
                               return ZolvyRunner::convertViaPrinter(document, target, {printer, printerOutput},
                                                                     std::chrono::seconds(timeoutSeconds));
                           });
    return converted ? 0 : 1;
}

void ZOUtility_getColorFromXPSString(const char* color, double* red, double* green, double* blue, double* alpha)
{
    guardedCall([&] {
        const ZolvyAccess::ZAXColorAdapter parsed(viewOf(color));
        store(red, parsed.red);
        store(green, parsed.green);
        store(blue, parsed.blue);
        store(alpha, parsed.alpha);
    });
}

void ZOUtility_enable_encoded_pdf()
{
    cairo_set_create_encoded_pdf();
}

void ZOUtility_disable_encoded_pdf()
{
    cairo_set_create_unencoded_pdf();
}
