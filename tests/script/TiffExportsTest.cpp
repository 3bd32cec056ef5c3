/*
 * Checks how a TIFF is compared with its reference, by the returned value and by the diff_ picture
 * left behind. The test works inside output, so the bare name a.tif is held against
 * ../reference/a.tif.
 */
#include "render/images/ImageTIFF.h"
#include "support/Expect.h"
#include "support/Files.h"

#include <zolvy/zolvy.h>

#include <filesystem>

using namespace ZolvyTest;
using testing::ElementsAre;

namespace {

TEST(TiffExports, DiffTellsWhereARenderingLeftItsReference)
{
    const ScratchFolder folder;
    for (const char* name : {"output", "reference"})
        std::filesystem::create_directory(folder.path(name));
    const auto outerFolder = std::filesystem::current_path();
    std::filesystem::current_path(folder.path("output"));

    const uint8_t reference[] = {10, 20, 30, 40, 50, 60}, changed[] = {10, 20, 30, 44, 46, 68};
    ZOUtility_append_tiff(reference, "../reference/a.tif", 2, 1, 96);
    EXPECT_EQ(ZOUtility_tiff_diff("a.tif"), 1) << "no output";

    ZOUtility_write_tiff(reference, "a.tif", 1, 2, 96);
    EXPECT_EQ(ZOUtility_tiff_diff("a.tif"), 1) << "another size";
    EXPECT_FALSE(std::filesystem::exists("diff_a.tif"));

    ZOUtility_write_tiff(changed, "a.tif", 2, 1, 96);
    EXPECT_EQ(ZOUtility_tiff_diff("a.tif"), 1);
    // The equal first pixel is expected white; the second, off by 4, -4 and 8, is tinted.
    EXPECT_THAT(ZolvyAccess::ZAImageTIFF(folder.read("output/diff_a.tif")).getPixels(),
                ElementsAre(0xFFFFFFFF, 0xFFFFFBFB));

    std::string buffer(500, '\0');
    EXPECT_EQ(ZOUtility_append_tiff_mem(reference, buffer.data(), 100, 0, 2, 1, 96), 0u) << "does not fit";
    // The returned length cuts the buffer down, so the file gets no trailing zero bytes.
    buffer.resize(ZOUtility_append_tiff_mem(reference, buffer.data(), 500, 0, 2, 1, 96));
    folder.write("output/a.tif", buffer);
    EXPECT_EQ(ZOUtility_tiff_diff("a.tif"), 0);
    EXPECT_FALSE(std::filesystem::exists("diff_a.tif"));

    // The scratch folder is removed when the test ends, so the process has to leave it first.
    std::filesystem::current_path(outerFolder);
}

} // namespace
