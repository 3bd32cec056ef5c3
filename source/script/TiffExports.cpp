/*
 * Passes pixel pages from a script host to the TIFF code: written to a new file, appended to a
 * file or a memory buffer, or compared file against file. Each export builds its strings, spans
 * and page inside guardedCall, so that a failure in these conversions is handled there too.
 */
#include "common/ExportGuard.h"
#include "common/HostString.h"
#include "render/TiffComparison.h"
#include "render/TiffWriter.h"

#include <zolvy/zolvy.h>

#include <algorithm>

using namespace ZCommon;
using namespace ZolvyAccess;

namespace {

TiffPage pageOf(const void* rgb, int width, int height, double resolution)
{
    // A negative size becomes 0; cast directly, -1 would turn into 4294967295.
    return {rgb, static_cast<uint32_t>(std::max(width, 0)), static_cast<uint32_t>(std::max(height, 0)), resolution};
}

} // namespace

void ZOUtility_write_tiff(const void* rgb, const char* path, int width, int height, double resolution)
{
    guardedCall([&] { writeTiffFile(std::string(viewOf(path)), pageOf(rgb, width, height, resolution)); });
}

void ZOUtility_append_tiff(const void* rgb, const char* path, int width, int height, double resolution)
{
    guardedCall([&] { appendTiffFile(std::string(viewOf(path)), pageOf(rgb, width, height, resolution)); });
}

unsigned ZOUtility_append_tiff_mem(const void* rgb, void* buffer, unsigned capacity, unsigned size, int width,
                                   int height, double resolution)
{
    guardedCall([&] {
        // A null buffer gets an empty span, whatever capacity says.
        const std::span bytes(static_cast<uint8_t*>(buffer), buffer ? capacity : 0);
        // An append that throws never reaches the assignment, so size keeps the value passed in.
        size = static_cast<unsigned>(appendTiffToMemory(bytes, size, pageOf(rgb, width, height, resolution)));
    });
    return size;
}

int ZOUtility_tiff_diff(const char* name)
{
    // The result is inverted: 0 when guardedCall yields true, 1 when it yields false.
    return !guardedCall([&] {
        const std::string file(viewOf(name));
        return compareTiffFiles("../output/" + file, "../reference/" + file, "../output/diff_" + file);
    });
}
