/*
 * Runs the library's file writers over files that already exist and checks what becomes of the
 * file, its other names and its folder. The fixture builds one package with a picture and a font,
 * takes handles from it and wraps each export in a Writer that returns an error code. Two tests
 * run all writers, first making a reference with expectedOf and then writing to a target with a
 * hard link or in a folder closed to new names. The last test saves a large package over the file
 * it is still being read from.
 */
#include "support/Files.h"
#include "support/Fonts.h"
#include "support/Host.h"
#include "support/Images.h"
#include "support/PackageBuilder.h"

#include <zolvy/cairo.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>

using namespace ZolvyTest;
namespace fs = std::filesystem;

namespace {

// Markup names the parts with the leading slash, while the builder is given the names without it,
// hence kPicture + 1, which is "Resources/a.png".
constexpr char kPicture[] = "/Resources/a.png";
constexpr char kFont[] = "/Resources/f.ttf";

std::string content()
{
    // The page draws both the picture and the text, so the page exports have to deal with an image
    // and a font.
    return std::string("<Path Data='M 0,0 H 50 V 50 H 0 Z'><Path.Fill><ImageBrush ImageSource='") + kPicture +
           "' Viewbox='0,0,4,4' Viewport='0,0,50,50' ViewboxUnits='Absolute' ViewportUnits='Absolute'/></Path.Fill>"
           "</Path><Glyphs FontUri='" +
           kFont + "' FontRenderingEmSize='20' OriginX='5' OriginY='90' Fill='#000000' UnicodeString='Files'/>";
}

/// cairo numbers the surfaces and images of an SVG document in the order in which the process makes them.
std::string comparable(const std::string& bytes)
{
    // Only XML output is normalised; the other formats have to match byte for byte.
    if (!bytes.starts_with("<?xml"))
        return bytes;
    // "surface12" and "surface40" both become "surface", so two exports of the same page compare
    // equal.
    static const std::regex running("(image|surface)[0-9]+");
    return std::regex_replace(bytes, running, "$1");
}

/// Every way in which the library writes a file, each giving the error that it reports.
class FileTargets : public testing::Test {
protected:
    struct Writer {
        const char* name;
        std::function<int32_t(const char* path)> write;
        /// What the file holds before; appending needs a TIFF.
        std::string old = std::string(3 << 20, 'o');
    };

    FileTargets()
    {
        // A PDF carries the time unless the host chose how it is encoded, and a second may pass after the reference.
        ZOUtility_enable_encoded_pdf();
        ZOHandle document = package_.document();
        OwnedVector images(*package_);
        ZODocument_getImages(&document, *images);
        // The picture is the only image in the package, so the first id is the one wanted.
        image_ = ZOImage_new(&package_, images.ids().at(0));
        page_ = package_.page();
        font_ = ZOPage_getFont(&page_, kFont);
    }

    // The writers capture this and use the fixture's handles, so they must not outlive it. As a
    // handle keeps its first error, a failure in one writer also shows in later writers that use
    // the same handle.
    std::vector<Writer> writers()
    {
        const auto onPackage = [this](auto write) {
            return [this, write](const char* path) {
                write(&package_, path);
                return package_->error;
            };
        };
        const auto onPage = [this](auto write) {
            return [this, write](const char* path) {
                write(&page_, path);
                return page_.error;
            };
        };
        // The TIFF utilities report nothing: their files tell.
        const auto tiffUtility = [this](auto write) {
            return [this, write](const char* path) {
                write(pixels_.data(), path, 2, 1, 96);
                return ERR_NONE;
            };
        };
        const std::string script =
            "<job><file ref='out' type='output' path='@'/><script><actions>"
            "<action ver='1' id='package_create'><out ref='out'/></action></actions></script></job>";
        return {
            {"package", onPackage(ZOPackage_writePackageToFile)},
            {"PDF", onPackage([](ZOHandle* package, const char* path) {
                 ZOPackage_exportToPDF(package, path, nullptr, nullptr);
             })},
            {"TIFF of all pages",
             onPackage([](ZOHandle* package, const char* path) { ZOPackage_exportToTiff(package, path, 24); })},
            {"TIFF of a page",
             onPage([](ZOHandle* page, const char* path) { ZOPage_renderToTiff(page, path, 20, 20, 24, 0); })},
            {"SVG", onPage(ZOPage_exportToSVG)},
            {"image",
             [this](const char* path) {
                 ZOImage_writeImageToFile(&image_, path);
                 return image_.error;
             }},
            {"font",
             [this](const char* path) {
                 ZOFont_writeToFile(&font_, path);
                 return font_.error;
             }},
            {"TIFF utility", tiffUtility(ZOUtility_write_tiff)},
            {"appending TIFF utility", tiffUtility(ZOUtility_append_tiff), tiffOfTwoPixels()},
            {"script output",
             [script](const char* path) {
                 // The job is copied for each call, so the captured script keeps its '@' for the
                 // next path.
                 std::string job = script;
                 job.replace(job.find('@'), 1, path);
                 OwnedString log;
                 return ZOUtility_runScript(job.c_str(), nullptr, nullptr, nullptr, nullptr, &log) == 1
                            ? ERR_NONE
                            : ERR_GENERIC_ERROR;
             }},
            {"PDF surface",
             [](const char* path) {
                 cairo_surface_t* surface = zolvy_cairo_pdf_surface_create(path, 10, 10);
                 cairo_surface_show_page(surface);
                 // Finishing the surface is what completes the file, so the status is read after
                 // it, and before destroy gives up the reference.
                 cairo_surface_finish(surface);
                 const cairo_status_t status = cairo_surface_status(surface);
                 cairo_surface_destroy(surface);
                 return status == CAIRO_STATUS_SUCCESS ? ERR_NONE : ERR_GENERIC_ERROR;
             }},
        };
    }

    /// What the writer makes of the old file where it may replace it.
    std::string expectedOf(const Writer& writer)
    {
        // The reference starts from the same old content as the real target, which matters for the
        // appending writer, whose result depends on it.
        const std::string path = folder_.write("expected", writer.old);
        EXPECT_EQ(writer.write(path.c_str()), ERR_NONE);
        std::string bytes = comparable(folder_.read("expected"));
        // The tests list the folder afterwards, so the reference must not remain in it.
        fs::remove(path);
        return bytes;
    }

    std::string tiffOfTwoPixels()
    {
        const ScratchFolder scratch;
        ZOUtility_write_tiff(pixels_.data(), scratch.path("a.tif").c_str(), 2, 1, 96);
        return scratch.read("a.tif");
    }

    ScratchFolder folder_;
    // The members below hold handles into this package, and the constructor body fills them once
    // it is built.
    OwnedPackage package_{
        PackageBuilder()
            .page(content(), {{kPicture + 1, pngFile(quadrantImage(4, 4))}, {kFont + 1, trueTypeFont()}})
            .zip()};
    ZOHandle page_{};
    ZOHandle image_{};
    ZOHandle font_{};
    const std::string pixels_ = "\xFF\x00\x00\x00\x00\xFF";
};

TEST_F(FileTargets, EveryNameOfAFileSeesWhatIsWritten)
{
    for (const Writer& writer : writers()) {
        SCOPED_TRACE(writer.name);
        const std::string expected = expectedOf(writer);
        // Without this, a writer that left its file alone would pass, since the reference would
        // equal the old content too.
        ASSERT_TRUE(expected != writer.old);

        const std::string path = folder_.write("file", writer.old);
        // Both names now lead to one file. A writer that made a new file and renamed it over the
        // path would leave the old bytes under the other name.
        fs::create_hard_link(path, folder_.path("other name"));
        EXPECT_EQ(writer.write(path.c_str()), ERR_NONE);
        EXPECT_TRUE(comparable(folder_.read("other name")) == expected);
        EXPECT_TRUE(fs::equivalent(path, folder_.path("other name")));
        // A temporary file left beside the target would show up here as a third name.
        EXPECT_THAT(folder_.list(), testing::ElementsAre("file", "other name"));
        // Both names must go before the next writer, because creating a hard link fails where the
        // name exists.
        fs::remove(path);
        fs::remove(folder_.path("other name"));
    }
}

TEST_F(FileTargets, AFileThatMayBeWrittenInAFolderThatMayNotIsWritten)
{
    const std::string locked = folder_.path("locked/");
    fs::create_directory(locked);
    // Mode 0711 lets other users pass through the scratch folder to the locked one, though they
    // cannot list it.
    fs::permissions(folder_.path(), fs::perms(0711));
    for (const Writer& writer : writers()) {
        SCOPED_TRACE(writer.name);
        const std::string expected = expectedOf(writer);
        // The previous round may have left the folder closed or open; the file can only be created
        // while its owner may write there.
        fs::permissions(locked, fs::perms::owner_all);
        const std::string path = folder_.write("locked/file", writer.old);
        fs::permissions(path, fs::perms(0666));
        // Mode 0555 allows reading and passing through but no creating, renaming or removing, so
        // the only way left is to write into the existing file, which 0666 opens to everyone.
        fs::permissions(locked, fs::perms(0555));

        // A privileged user would pass the permission checks regardless, so the write runs as
        // another user. An empty result means that this could not be arranged, and the test is
        // skipped.
        const auto error = runUnprivileged([&] { return writer.write(path.c_str()); });
        if (!error)
            GTEST_SKIP() << "no user here is bound by permissions";
        EXPECT_EQ(*error, ERR_NONE);
        EXPECT_TRUE(comparable(folder_.read("locked/file")) == expected);
        EXPECT_EQ(std::distance(fs::directory_iterator(locked), {}), 1);
        // Removing a file needs write permission on its folder, not on the file.
        fs::permissions(locked, fs::perms::owner_all);
        fs::remove(path);
    }
}

TEST_F(FileTargets, ALargePackageWrittenInPlaceOverItsOwnFileReadsOnFromACopy)
{
    const std::string path = folder_.write("large.xps", "");
    // Packages this large are read from their file as they are needed. A hole takes no room on the disk.
    fs::resize_file(path, 500 << 20);
    // Stored, the page is too large to be read along with the container's directory.
    const std::string content = "<Path/>" + std::string(20'000, ' ');
    // The temporary stream closes at the end of this statement, so the container is complete
    // before the package is opened.
    std::ofstream(path, std::ios::app | std::ios::binary) << makeZip(PackageBuilder().page(content).entries(), false);
    fs::create_hard_link(path, folder_.path("other name"));

    OwnedPackage package = ZOPackage_readPackageFromFile(path.c_str());
    ZOPackage_save(&package);
    ASSERT_EQ(package->error, ERR_NONE);
    // The file shrinks from over 500 MiB to under 1 MiB. Had the save replaced the file instead,
    // this name would still show the old size.
    EXPECT_LT(fs::file_size(folder_.path("other name")), 1u << 20) << "the other name shows the new container";
    EXPECT_TRUE(readZip(folder_.read("other name")).at("Documents/1/Pages/1.fpage") == pageMarkup(content));
    // The page's old bytes are gone from the file by now, so the package must have kept its own
    // source for them.
    EXPECT_TRUE(contentStreamOf(package.page()) == pageMarkup(content)) << "read after the save";
    EXPECT_THAT(folder_.list(), testing::ElementsAre("large.xps", "other name"));
}

} // namespace
