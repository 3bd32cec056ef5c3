/* Zolvy reads, edits, renders and writes XPS documents and converts them to PDF, PDF/A, SVG and TIFF.
 *
 * Handles
 *   A ZOHandle names a part of an open package and an ElementHandle an element of a part's markup. Both are plain
 *   values: copy them freely, pass them by pointer, never free them. They are views into the package and must not be
 *   used after ZOPackage_destroyPackage.
 *
 * Errors
 *   No function throws, prints or ends the process. A failure stores a code (zolvy/errors.h) in the error word of the
 *   record that the function was given and yields a neutral result: 0, nothing, or an empty record that carries the
 *   code too. Errors are sticky: a function given a null pointer, an empty record or one that already carries an error
 *   does nothing and returns its neutral result at once, and a record that it returns then is the empty one, whose
 *   error word is 0. So a run of calls needs only one check at its end, but of each handle of the run, first to last:
 *   the first code found names the failure, and the last handle alone may not show it. When
 *   ZOPackage_readPackageFromFile fails on a missing file, the package holds ERR_FILE_CANNOT_READ; the handles that
 *   ZOPackage_getDocument and ZODocument_getPage then give hold 0, and ZOPage_exportToSVG on that page writes nothing
 *   and leaves 0. The library never clears a handle's error; to go on, use a copy made earlier or fetch the handle
 *   again.
 *
 * Ownership
 *   A package lives from its opening or creation until ZOPackage_destroyPackage. Every record with a payload (ZOString,
 *   ZOVector, ...) is the caller's to free with its family's delete function, whether or not it carries an error.
 *   Buffers stay the caller's: input is copied before the call returns, output is complete when it returns.
 *
 * Strings and numbers
 *   All text and every path is UTF-8. Text comes out through a ZOString that the caller made; the library replaces its
 *   content. Text that a function writes into a part, and the name of a file that becomes a part's, must be text that
 *   XML can hold: well-formed UTF-8 whose only control characters are tab, line feed and carriage return, without
 *   U+FFFE and U+FFFF. Other text gives ERR_CANNOT_CONVERT_TO_UTF8 and changes nothing. In the values and text that
 *   functions write (not in markup that the caller hands over), tabs and line ends become character references where
 *   other XML readers would change them: all three in an attribute value, a carriage return in content. So every
 *   reader reads the text as it was set. Lengths on a page are in 1/96 inch. Numbers in markup use "." whatever the
 *   locale.
 *
 * Threads
 *   The library starts no threads and takes no locks, and its packages share some state: call it from one thread at a
 *   time. Callbacks run on the caller's thread, during the call they were passed to.
 */
#ifndef ZOLVY_ZOLVY_H
#define ZOLVY_ZOLVY_H

#include <zolvy/document.h>
#include <zolvy/elements.h>
#include <zolvy/errors.h>
#include <zolvy/handles.h>
#include <zolvy/navigator.h>
#include <zolvy/package.h>
#include <zolvy/page.h>
#include <zolvy/records.h>
#include <zolvy/rendering.h>
#include <zolvy/resources.h>
#include <zolvy/selections.h>
#include <zolvy/types.h>
#include <zolvy/utilities.h>

#endif
