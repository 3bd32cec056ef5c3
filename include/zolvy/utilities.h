/* Batch scripts, and helpers that need no package. */
#ifndef ZOLVY_UTILITIES_H
#define ZOLVY_UTILITIES_H

#include <zolvy/types.h>

ZOLVY_BEGIN_DECLS

/* Runs an XML script (docs/scripts.md) and puts its log into the caller's string. The maps hold the packages of the
 * script's memory bindings; they and the callback may be null. A package that the script creates under a memory output
 * comes back in the output map and is the caller's to destroy. Returns 1 when every action succeeded, else 0: then the
 * log has a line that starts with "X ", or the string carries an error. Outputs are saved either way. The total that
 * the callback hears is the number of the script's actions less one, but only its document_replace_text actions call
 * it, each counting the pages of its document in hundredths as ZOPackage_addDocument does. */
ZOLVY_API int ZOUtility_runScript(const char* script, ZOPackageMap* inputs, ZOPackageMap* outputs,
                                  ZOProgressCallback progress, void* userData, ZOString* log);

/* Empties the vector and fills it with "Column 1", "Column 2", ..., one for each field of a CSV file's first row. A
 * file that cannot be opened has no columns. */
ZOLVY_API void ZOUtility_getCSVFileColumnNames(const char* path, ZOStringVector* names);

/* ---- TIFF. Pixels are RGB, three bytes each, in rows from the top; resolutions are in dots per inch. ---- */

/* Writes a TIFF file of one page. A failure is not reported. */
ZOLVY_API void ZOUtility_write_tiff(const void* rgb, const char* path, int width, int height, double resolution);

/* Appends a page to a TIFF file, which may be missing or empty. A failure is not reported. */
ZOLVY_API void ZOUtility_append_tiff(const void* rgb, const char* path, int width, int height, double resolution);

/* Appends a page to the TIFF of the given size (0 for none) in the caller's buffer and returns the new size. When the
 * page does not fit, the TIFF stays as it was and so does its size. */
ZOLVY_API unsigned ZOUtility_append_tiff_mem(const void* rgb, void* buffer, unsigned capacity, unsigned size, int width,
                                             int height, double resolution);

/* Compares ../output/NAME with ../reference/NAME. Returns 0 when every pixel is equal, and 1 otherwise or on failure.
 * Images of one size that differ leave a picture of the difference in ../output/diff_NAME. */
ZOLVY_API int ZOUtility_tiff_diff(const char* name);

/* ---- Printers, colours, fonts and PDF ---- */

/* Prints a document with lp on a printer that writes XPS to printerOutput, which is deleted first. It then blocks until
 * that file appears and moves it to the target. Returns 0 on success, 1 on failure or after the time-out. */
ZOLVY_API int ZOUtility_convertToXPSViaPrinter(const char* document, const char* target, const char* printer,
                                               const char* printerOutput, int timeoutSeconds);

/* Writes the channels, from 0 to 1, of a colour in any XPS syntax. A text that is no colour writes nothing. */
ZOLVY_API void ZOUtility_getColorFromXPSString(const char* color, double* red, double* green, double* blue,
                                               double* alpha);

/* Puts the path of the installed TrueType font with exactly this family and style (empty when there is none) into the
 * caller's string, which also takes any error. The first call lists the installed fonts and reports its progress: the
 * total is the number of files in the fonts folder, and the callback hears twice of each file, with its number. The
 * callback may be null. */
ZOLVY_API void ZOUtility_getSuitableFontForFamilyAndStyle(ZOString* path, const char* family, const char* style,
                                                          ZOProgressCallback progress, void* userData);

/* Returns 1 when the installed fonts have been listed and there are any, else 0. */
ZOLVY_API int ZOUtility_haveCachedFontList(void);

/* Compresses the content streams of every PDF written from now on, as is the default. */
ZOLVY_API void ZOUtility_enable_encoded_pdf(void);

/* Leaves the content streams of every PDF written from now on readable. */
ZOLVY_API void ZOUtility_disable_encoded_pdf(void);

ZOLVY_END_DECLS

#endif
