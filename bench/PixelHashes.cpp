// Prints a hash of the pixels of every page of the given packages, drawn in each way a host can ask for. A change
// that must not alter the output (one that only makes drawing faster) leaves every line of it as it was.

#include <zolvy/zolvy.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

namespace {

struct Drawing {
    std::string name;
    int width;
    int height;
    bool region;
    bool argb;
    bool antialias;
    bool wireframe = false;
};

/// Drawings of a page of the given size: at 96 dpi, as a thumbnail, at sizes of other shapes, and a part of it.
std::vector<Drawing> drawingsOf(double pageWidth, double pageHeight)
{
    const int width = static_cast<int>(std::lround(pageWidth)), height = static_cast<int>(std::lround(pageHeight));
    const int thumbnailWidth = std::max(1, static_cast<int>(std::lround(128 * pageWidth / pageHeight)));
    std::vector<Drawing> drawings;
    for (const bool antialias : {false, true}) {
        const std::string suffix = antialias ? " smooth" : " plain";
        drawings.push_back({"96dpi" + suffix, width, height, false, false, antialias});
        drawings.push_back({"thumbnail" + suffix, thumbnailWidth, 128, false, false, antialias});
        drawings.push_back({"333x517" + suffix, 333, 517, false, false, antialias});
        drawings.push_back({"region" + suffix, 401, 299, true, false, antialias});
        drawings.push_back({"7x5" + suffix, 7, 5, false, false, antialias});
    }
    drawings.push_back({"96dpi wireframe smooth", width, height, false, false, true, true});
    drawings.push_back({"96dpi argb", width, height, false, true, false});
    drawings.push_back({"region argb", 401, 299, true, true, false});
    return drawings;
}

uint64_t fnv1a(std::span<const unsigned char> bytes)
{
    uint64_t hash = 0xcbf29ce484222325;
    for (const unsigned char byte : bytes)
        hash = (hash ^ byte) * 0x100000001b3;
    return hash;
}

void hashPage(const char* path, unsigned number, ZOHandle& page)
{
    double pageWidth = 0, pageHeight = 0;
    ZOPage_getPageSize(&page, &pageWidth, &pageHeight);
    // The middle of the page, off centre and of another shape than the output.
    const double top = pageHeight * 0.23, left = pageWidth * 0.11, bottom = pageHeight * 0.71, right = pageWidth * 0.9;
    std::vector<unsigned char> pixels;
    for (const Drawing& drawing : drawingsOf(pageWidth, pageHeight)) {
        ZOHandle copy = page;
        const size_t size = size_t{drawing.argb ? 4u : 3u} * drawing.width * drawing.height;
        // Direct drawing keeps what it does not paint, so that has to be known.
        pixels.assign(size, 0x5A);
        if (drawing.argb && drawing.region)
            ZOPage_renderToImageDirectPartial(&copy, pixels.data(), drawing.width, drawing.height, top, left, bottom,
                                              right);
        else if (drawing.argb)
            ZOPage_renderToImageDirect(&copy, pixels.data(), drawing.width, drawing.height);
        else if (drawing.region)
            ZOPage_renderToImagePartial(&copy, pixels.data(), drawing.width, drawing.height, top, left, bottom, right,
                                        drawing.antialias, drawing.wireframe);
        else
            ZOPage_renderToImage(&copy, pixels.data(), drawing.width, drawing.height, drawing.antialias,
                                 drawing.wireframe);
        std::printf("%s\t%u\t%s\t%dx%d\t%016llx\t0x%04x\n", path, number, drawing.name.c_str(), drawing.width,
                    drawing.height, static_cast<unsigned long long>(fnv1a(pixels)), copy.error);
    }
    ZOPage_releaseMemoryFromImages(&page);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE.xps...\n", argv[0]);
        return 2;
    }
    for (const char* path : std::span(argv + 1, argv + argc)) {
        ZOHandle package = ZOPackage_readPackageFromFile(path);
        unsigned number = 0;
        for (unsigned d = 0; d < ZOPackage_getNumberOfDocuments(&package); ++d) {
            ZOHandle document = ZOPackage_getDocument(&package, d);
            for (unsigned p = 0; p < ZODocument_getNumberOfPages(&document); ++p) {
                ZOHandle page = ZODocument_getPage(&document, p);
                hashPage(path, ++number, page);
            }
        }
        if (number == 0)
            std::printf("%s\t-\t-\t-\t-\t0x%04x\n", path, package.error);
        ZOPackage_destroyPackage(&package);
    }
    return 0;
}
