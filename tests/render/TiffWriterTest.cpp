/*
 * Stores small RGB pages as TIFF and checks that writing a file, appending to a file and appending
 * to a buffer all give the same bytes. The result is read back with the image decoder and with the
 * tiffinfo tool. The remaining tests make writes fail and check that earlier pages and existing
 * files keep their contents.
 */
#include "render/TiffWriter.h"

#include "render/images/ImageTIFF.h"
#include "support/Expect.h"
#include "support/Files.h"

#include <sys/resource.h>

using namespace ZolvyAccess;
using namespace ZolvyTest;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

constexpr uint8_t kPixels[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
// Both pages use all twelve bytes at three per pixel: 4 x 1 and 2 x 2.
constexpr TiffPage kWide{kPixels, 4, 1, 300}, kSquare{kPixels, 2, 2, 72};

TEST(TiffWriter, FilesAndBuffersTakePageAfterPage)
{
    const ScratchFolder folder;
    writeTiffFile(folder.write("written.tif", "replaced"), kSquare);
    appendTiffFile(folder.path("written.tif"), kWide);
    appendTiffFile(folder.path("appended.tif"), kSquare);
    appendTiffFile(folder.path("appended.tif"), kWide);
    std::vector<uint8_t> buffer(1000, 0xEE);
    // The inner call returns where the first page ends, which is the offset the second page starts
    // from.
    buffer.resize(appendTiffToMemory(buffer, appendTiffToMemory(buffer, 0, kSquare), kWide));

    const std::string file = folder.read("written.tif");
    EXPECT_EQ(folder.read("appended.tif"), file);
    EXPECT_EQ(std::string(buffer.begin(), buffer.end()), file);
    EXPECT_THAT(ZAImageTIFF(file).getPixels(), ElementsAre(0xFF010203, 0xFF040506, 0xFF070809, 0xFF0A0B0C));
    const std::string listing = runCommand("tiffinfo -D " + folder.path("written.tif")).output;
    for (const char* line : {"Image Width: 2 Image Length: 2", "Resolution: 72, 72 pixels/inch", "Rows/Strip: 2",
                             "Image Width: 4 Image Length: 1", "Resolution: 300, 300", "Compression Scheme: LZW"})
        EXPECT_THAT(listing, HasSubstr(line));
}

TEST(TiffWriter, APageThatDoesNotFitLeavesTheEarlierOnesIntact)
{
    std::vector<uint8_t> whole(1000);
    const size_t onePage = appendTiffToMemory(whole, 0, kSquare);
    const std::vector before(whole.begin(), whole.begin() + onePage);
    const size_t twoPages = appendTiffToMemory(whole, onePage, kWide);
    // Tries each capacity from no spare byte to one too few. Refusal shows as the old size coming
    // back.
    for (size_t capacity = onePage; capacity < twoPages; ++capacity) {
        std::vector<uint8_t> buffer = before;
        buffer.resize(capacity);
        ASSERT_EQ(appendTiffToMemory(buffer, onePage, kWide), onePage) << capacity;
        // Bytes past the first page may have been touched, so only that page is compared. It
        // matters because a TIFF directory holds the offset of the next one, which appending must
        // fill in.
        buffer.resize(onePage);
        ASSERT_EQ(buffer, before) << capacity;
    }
}

TEST(TiffWriter, AFailureIsReportedAndChangesNoFile)
{
    const ScratchFolder folder;
    const std::string text = folder.write("notes.txt", "not a picture");
    EXPECT_ERROR(appendTiffFile(text, kWide), ERR_FILE_CANNOT_WRITE);
    EXPECT_ERROR(writeTiffFile(text, {kPixels, 0, 1}), ERR_FILE_CANNOT_WRITE);
    EXPECT_ERROR(writeTiffFile(folder.path("missing/a.tif"), kWide), ERR_FILE_CANNOT_WRITE);
    EXPECT_ERROR(appendTiffFile("/dev/full", kWide), ERR_FILE_CANNOT_WRITE);
    EXPECT_ERROR(appendTiffFile(folder.path(), kWide), ERR_FILE_CANNOT_WRITE);
    EXPECT_EQ(folder.read("notes.txt"), "not a picture");

    // Past the process's file size limit a write would raise a signal that ends the process.
    rlimit limit;
    ::getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit drops; with the hard limit kept, the process may raise it again.
    const rlimit tight{100, limit.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &tight);
    const int32_t error = ZCommon::errorOf([&] { appendTiffFile(folder.path("large.tif"), kWide); });
    ::setrlimit(RLIMIT_FSIZE, &limit);
    EXPECT_EQ(error, ERR_FILE_CANNOT_WRITE);
}

} // namespace
