/*
 * Lets a script host convert a document through a printer, split a colour string into its channels
 * and switch cairo's encoded PDF output on or off.
 */
#include "api/Records.h"
#include "markup/readers/ColorAdapter.h"
#include "script/PrinterConversion.h"

#include <zolvy/pdf_writer.h>

using namespace ZCommon;
using namespace ZolvyObjects;

int ZOUtility_convertToXPSViaPrinter(const char* document, const char* target, const char* printer,
                                     const char* printerOutput, int timeoutSeconds)
{
    // Any null argument gives the failure code 1 before a conversion is started.
    if (!document || !target || !printer || !printerOutput)
        return 1;
    const std::chrono::seconds timeout(timeoutSeconds);
    const bool converted = guardedCall([&] {
        return ZolvyRunner::convertViaPrinter(document, target, {printer, printerOutput}, timeout);
    });
    return converted ? 0 : 1;
}

void ZOUtility_getColorFromXPSString(const char* color, double* red, double* green, double* blue, double* alpha)
{
    guardedCall([&] {
        // The whole string is parsed before the first store, so a string that makes the parser
        // throw changes none of the four outputs.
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
