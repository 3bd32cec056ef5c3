/*
 * Carries out operations on packages and pages for the fuzz targets, and cuts their inputs into
 * fields. Exporting to PDF and saving share one static buffer, so a result there lasts until the
 * next of these calls. What they write is checked by require, which ends the process when a rule
 * is broken.
 */
#include "Operations.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <unistd.h>

namespace ZolvyFuzz {
namespace {

using namespace ZolvyTest;

constexpr int kBufferSize = 4 << 20;
char buffer[kBufferSize];

} // namespace

void require(bool holds, const char* rule)
{
    if (holds)
        return;
    // Written to the descriptor, because stderr is a trap during a run.
    dprintf(STDERR_FILENO, "finding: it is not so that %s\n", rule);
    std::abort();
}

std::string_view takeField(std::string_view& input, char divider)
{
    // Without a divider the whole input is the field, and the minimum below keeps the removal
    // within bounds: "ab" leaves nothing, "ab\fc" leaves "c".
    const std::string_view field = input.substr(0, input.find(divider));
    input.remove_prefix(std::min(field.size() + 1, input.size()));
    return field;
}

unsigned takeByte(std::string_view& input)
{
    if (input.empty())
        return 0;
    const auto byte = static_cast<unsigned char>(input.front());
    input.remove_prefix(1);
    return byte;
}

void render(ZOHandle page, Style style)
{
    constexpr int kWidth = 97, kHeight = 80;
    std::vector<char> rgb(3 * kWidth * kHeight);
    ZOPage_renderToImage(&page, rgb.data(), kWidth, kHeight, style == Style::Antialiased, style == Style::Wireframe);
}

void exportPdf(ZOHandle package, Options options)
{
    OwnedOptions map = ZOOptions_new();
    for (const auto& [key, value] : options)
        ZOOptions_setOption(&map, key, value);
    int size = 0;
    const bool tooLarge =
        ZOPackage_exportToPDFWithOptionsInMemory(&package, buffer, kBufferSize, &size, nullptr, nullptr, *map);
    // A file that did not fit the buffer is cut off, so its end proves nothing.
    if (package.error == ERR_NONE && !tooLarge)
        require(std::string_view(buffer, size).ends_with("%%EOF\n"), "a PDF without an error is whole");
}

void exportSvg(ZOHandle page)
{
    ZOPage_exportToSVG(&page, "/dev/null");
}

void saveAndReopen(ZOHandle package)
{
    unsigned size = 0;
    if (!ZOPackage_writePackageToBuffer(&package, buffer, kBufferSize, &size))
        return;
    const int pages = ZOPackage_getNumberOfPages(&package);
    OwnedPackage saved(std::string_view(buffer, size));
    require(saved->error == ERR_NONE, "a saved package opens");
    // The page count is compared only if the original handle has no error.
    require(package.error != ERR_NONE || ZOPackage_getNumberOfPages(&saved) == pages, "saving keeps the pages");
}

} // namespace ZolvyFuzz
