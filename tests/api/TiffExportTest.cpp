/*
 * Exports a package of two small coloured pages to TIFF, to a file and to memory, and checks the
 * result with libtiff's command-line tool. Both ways must give the same description, page by page.
 * The other checks cover a folder that doesn't exist, a buffer one byte short and resolutions that
 * give impossible pixel sizes.
 */
#include "support/Expect.h"
#include "support/Files.h"
#include "support/Host.h"
#include "support/PackageBuilder.h"

#include <cmath>

using namespace ZolvyTest;

namespace {

std::string filledPage(const std::string& color, double width, double height)
{
    // The 9 by 9 square is larger than the pages used here, so every pixel gets the colour.
    return pageMarkup("<Path Data='M 0,0 H 9 V 9 H 0 Z' Fill='" + color + "'/>", width, height);
}

/// The first document has no pages.
std::string twoPages()
{
    return PackageBuilder()
        .nextDocument()
        .rawPage(filledPage("#FF0000", 4, 2))
        .nextDocument()
        .rawPage(filledPage("#0000FF", 2.9, 2))
        .zip();
}

/// Each page's size, resolution and first row, as libtiff's own tool reads them.
std::string describe(const std::string& path)
{
    // The first grep keeps each match and the line after it: the width with the resolution, and
    // the strip heading with its first row. The second removes the headings and grep's "--"
    // separators.
    return runCommand("tiffinfo -d " + path + " | grep -E -A1 'Image Width|Strip 0' | grep -vE 'Strip|--'").output;
}

// Page units are 1/96 inch, so 48 dpi halves them: 4 by 2 becomes 2 by 1 pixels, and 2.9 by 2
// becomes 1.45 by 1, which ends as 1 by 1.
constexpr char kTwoPagesAt48Dpi[] = "  Image Width: 2 Image Length: 1\n"
                                    "  Resolution: 48, 48 pixels/inch\n"
                                    " ff 00 00 ff 00 00\n"
                                    "  Image Width: 1 Image Length: 1\n"
                                    "  Resolution: 48, 48 pixels/inch\n"
                                    " 00 00 ff\n";

} // namespace

TEST(TiffExport, EveryPageGoesIntoAFileThatIsMadeAnew)
{
    const ScratchFolder folder;
    OwnedPackage package(twoPages());
    // The second run would leave four pages if it appended to the file.
    for (int run = 0; run < 2; ++run)
        ZOPackage_exportToTiff(&package, folder.path("a.tif").c_str(), 48);
    EXPECT_EQ(package->error, 0);
    EXPECT_EQ(describe(folder.path("a.tif")), kTwoPagesAt48Dpi);

    ZOPackage_exportToTiff(&package, folder.path("missing/a.tif").c_str(), 48);
    EXPECT_EQ(package->error, ERR_FILE_CANNOT_WRITE);
}

TEST(TiffExport, EveryPageGoesIntoABufferThatIsLargeEnough)
{
    const ScratchFolder folder;
    OwnedPackage package(twoPages());
    std::string buffer(10'000, '\0');
    const int size = ZOPackage_exportToTiffInMemory(&package, buffer.data(), buffer.size(), 48);
    EXPECT_EQ(describe(folder.write("a.tif", buffer.substr(0, size))), kTwoPagesAt48Dpi);

    // The exact size is enough; one byte less gives 0 and an error.
    EXPECT_EQ(ZOPackage_exportToTiffInMemory(&package, buffer.data(), size, 48), size);
    EXPECT_EQ(ZOPackage_exportToTiffInMemory(&package, buffer.data(), size - 1, 48), 0);
    EXPECT_EQ(package->error, ERR_BUFFER_OVERFLOW);
}

TEST(TiffExport, PixelSizesThatOverflowAreOutOfMemory)
{
    const ScratchFolder folder;
    // At 2e6 the first page is about 83,333 by 41,667 pixels: each side fits an int, but the
    // product, some 3.5 billion, doesn't. The second value makes a single side too large.
    for (const double resolution : {2e6, 96.0 * (1ULL << 31), 1e300, -96.0, double{NAN}}) {
        // A new package each time, so an error from the previous resolution can't satisfy the
        // check.
        OwnedPackage package(twoPages());
        ZOPackage_exportToTiff(&package, folder.path("a.tif").c_str(), resolution);
        EXPECT_EQ(package->error, ERR_OUT_OF_MEMORY) << resolution;
    }
    // The sizes are refused without leaving a file behind.
    EXPECT_THAT(folder.list(), testing::IsEmpty());
}
