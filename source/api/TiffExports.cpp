// A whole package as one multi-page TIFF.

#include "api/Guard.h"
#include "api/Records.h"
#include "package/FixedDocumentPart.h"
#include "package/FixedDocumentSequencePart.h"
#include "package/FixedPagePart.h"
#include "package/TemporaryLoad.h"
#include "render/TiffWriter.h"
#include "render/targets/ImageRenderer.h"

using namespace ZCommon;
using namespace ZolvyAccess;
using namespace ZolvyObjects;

namespace {

// Lengths are in units of 1/96 inch: 816 units at 300 dots per inch give 816 * 300 / 96 = 2550
// pixels. Fractions are cut off, not rounded.
uint32_t toPixels(double length, double resolution)
{
    const double pixels = length * resolution / 96;
    // Written as a negation so that NaN fails too. The range must be checked before the cast,
    // since converting a double that does not fit into uint32_t is undefined.
    if (!(pixels > -1 && pixels < kLargestSurface + 1))
        throw ZAException(ERR_OUT_OF_MEMORY);
    if (pixels < 1)
        throw ZAException(ERR_FILE_CANNOT_WRITE);
    return static_cast<uint32_t>(pixels);
}

/// Draws each page of each document, and hands it to `write(TiffPage)`.
template <class Write>
void renderPages(ZAFixedDocumentSequencePart& sequence, double resolution, bool smooth, Write write)
{
    for (size_t i = 0; i < sequence.getDocumentCount(); ++i) {
        ZAFixedDocumentPart& document = sequence.getDocumentPart(i);
        for (size_t j = 0; j < document.getNumPages(); ++j) {
            ZAFixedPagePart& page = document.getPagePart(j);
            // Held until the end of this turn of the loop, so the markup outlasts measuring,
            // drawing and writing the page.
            const TemporaryLoad markup(&page);
            const PageSize size = page.getPageSize();
            const uint32_t width = toPixels(size.width, resolution);
            const uint32_t height = toPixels(size.height, resolution);

            // Starting with size_t keeps the product out of 32-bit arithmetic. The buffer is not
            // initialised, so renderToImage has to fill it.
            const auto rgb = std::make_unique_for_overwrite<uint8_t[]>(size_t{3} * width * height);
            page.renderToImage({.pixels = rgb.get(),
                                .width = static_cast<int>(width),
                                .height = static_cast<int>(height),
                                .smooth = smooth});
            // The pixels are only lent: they are freed when this turn ends, so `write` must not
            // keep the pointer.
            write(TiffPage{rgb.get(), width, height, resolution});
        }
    }
}

} // namespace

int ZOPackage_exportToTiff(ZOHandle* package, const char* path, double resolution)
{
    guarded<ZAFixedDocumentSequencePart>(package, [&](auto& sequence) {
        // The first page starts the file and later ones are appended to it. Without pages no file
        // is written, and a failure on a later page leaves the earlier ones in place.
        auto* write = writeTiffFile;
        renderPages(sequence, resolution, false, [&](const TiffPage& page) {
            write(std::string(viewOf(path)), page);
            write = appendTiffFile;
        });
    });
    return 0;
}

int ZOPackage_exportToTiffInMemory(ZOHandle* package, void* buffer, int capacity, double resolution)
{
    return guarded<ZAFixedDocumentSequencePart>(package, [&](auto& sequence) {
        size_t size = 0;
        renderPages(sequence, resolution, true, [&](const TiffPage& page) {
            // Takes the new size and keeps the old one to compare. A size that did not grow means
            // the page was not added, which is reported as an overflow.
            const size_t before = std::exchange(size, appendTiffToMemory(bufferOf(buffer, capacity), size, page));
            if (size == before)
                throw ZAException(ERR_BUFFER_OVERFLOW);
        });
        return size;
    });
}
