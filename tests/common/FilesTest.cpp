/*
 * These tests cover writing and copying files on a real file system, with a scratch folder for
 * each test. An output stream normally leaves the target untouched until commit, then replaces it
 * while keeping its permissions and any link that led to it. Where replacing is impossible or
 * would separate hard links, it writes in place instead. Failures must arrive as error codes, with
 * no signal and no leftover draft in the folder. Some cases depend on permissions, so they run as
 * an unprivileged user and are skipped where there is none.
 */
#include "common/Files.h"
#include "common/FileOutputStream.h"
#include "platform/System.h"
#include "support/Expect.h"
#include "support/Files.h"

#include <filesystem>
#include <optional>
#include <sys/resource.h>
#include <unistd.h>

namespace ZCommon {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using ZolvyTest::ScratchFolder;

TEST(MemoryOutputStream, TakesExactlyItsCapacity)
{
    std::string buffer(10, '.');
    ZMemoryOutputStream stream(buffer.data(), buffer.size());
    stream.writeString("abcd");
    // Four bytes are in and seven more would make eleven, so the write is refused as a whole. The
    // position stays at 4, and the next six bytes fill the buffer exactly.
    EXPECT_ERROR(stream.writeString("1234567"), ERR_BUFFER_OVERFLOW);
    EXPECT_EQ(buffer, "abcd......");
    stream.writeString("123456");
    EXPECT_EQ(buffer, "abcd123456");
}

TEST(TemporaryFile, IsPrivateAvoidsPlantedNamesAndVanishes)
{
    const ScratchFolder folder;
    const auto create = [&] { return ZTemporaryFile(folder.path(""), ZPlatform::File::Access::Owner); };
    // The file lives only until the end of this statement, which is why the folder is empty two
    // lines further down.
    const std::string firstName = fs::path(create().getPath()).filename();
    ASSERT_THAT(firstName, testing::MatchesRegex("temp[0-9]+" + std::to_string(ZPlatform::processId())));
    EXPECT_THAT(folder.list(), ElementsAre());

    const size_t stampEnd = ("temp" + std::to_string(ZPlatform::secondsSinceEpoch())).size();
    const std::string process = std::to_string(ZPlatform::processId());
    // The name is temp, the seconds, a counter and the process id. Cutting off both ends leaves
    // the counter.
    const int count = std::stoi(firstName.substr(stampEnd, firstName.size() - stampEnd - process.size()));
    // The next counter value is blocked for ten seconds ahead, as the clock may advance before the
    // file is made. Creation must then step on to count + 2. If the clock ticks during the loop a
    // name can come up twice, and that error is ignored.
    for (int second = 0; second < 10; ++second) {
        const std::string next = std::to_string(ZPlatform::secondsSinceEpoch() + second) + std::to_string(count + 1);
        std::error_code plantedAlready;
        fs::create_symlink("victim", folder.path("temp" + next + process), plantedAlready);
    }

    const ZTemporaryFile file = create();
    EXPECT_THAT(file.getPath(), testing::EndsWith(std::to_string(count + 2) + process));
    EXPECT_EQ(fs::symlink_status(file.getPath()).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    // The planted links point to a file that does not exist; opening one of them for writing would
    // have created it.
    EXPECT_FALSE(fileExists(folder.path("victim")));
}

TEST(FileOutputStream, ReplacesTheFileBehindALinkOnlyAtCommit)
{
    const ScratchFolder folder;
    const auto permissions = fs::perms::owner_all | fs::perms::group_read;
    fs::permissions(folder.write("größe", "old"), permissions);
    fs::create_symlink("größe", folder.path("link"));
    const std::string large(200'000, 'x');

    // This stream is destroyed without a commit, so even 200,000 written bytes must leave the old
    // file as it was.
    ZFileOutputStream(folder.path("link")).writeString(large);
    EXPECT_EQ(folder.read("größe"), "old");

    ZFileOutputStream stream(folder.path("link"));
    stream.writeString("head");
    stream.writeString(large);
    // Writing EA at position 1 turns head into hEAd. The commit must keep all that follows
    // position 3 and not cut the file there.
    stream.seek(1);
    stream.writeString("EA");
    EXPECT_EQ(stream.tell(), 3u);
    stream.commit();
    EXPECT_EQ(folder.read("größe"), "hEAd" + large);
    EXPECT_EQ(fs::status(folder.path("größe")).permissions(), permissions);
    EXPECT_TRUE(fs::is_symlink(folder.path("link")));
    EXPECT_THAT(folder.list(), ElementsAre("größe", "link"));
}

TEST(FileOutputStream, WritesAFileOfSeveralNamesInPlace)
{
    const ScratchFolder folder;
    const std::string old(200'000, 'o');
    const auto permissions = fs::perms(0640);
    fs::permissions(folder.write("a", old), permissions);
    // Renaming a new file over b would leave a with the old contents, so the stream has to write
    // into the file that both names share.
    fs::create_hard_link(folder.path("a"), folder.path("b"));

    ZFileOutputStream(folder.path("b")).writeString("unfinished");
    EXPECT_EQ(folder.read("a"), old) << "what has not been written over yet stays";

    const std::string large(100'000, 'x');
    ZFileOutputStream stream(folder.path("b"));
    EXPECT_TRUE(stream.writesInPlace());
    stream.writeString("head");
    stream.writeString(large);
    stream.seek(1);
    stream.writeString("EA");
    stream.commit();
    // The new contents are 100,004 bytes long, the old ones 200,000.
    EXPECT_EQ(folder.read("a"), "hEAd" + large) << "the rest of the longer old file is cut off";
    EXPECT_TRUE(fs::equivalent(folder.path("a"), folder.path("b")));
    EXPECT_EQ(fs::status(folder.path("a")).permissions(), permissions);
    EXPECT_THAT(folder.list(), ElementsAre("a", "b"));
}

TEST(FileOutputStream, WritesInPlaceWhereTheFolderTakesNoNewFile)
{
    const ScratchFolder folder;
    const std::string old(200'000, 'o');
    const std::string locked = folder.path("locked/");
    fs::create_directory(locked);
    fs::permissions(folder.write("locked/open", old), fs::perms(0666));
    fs::permissions(folder.write("locked/sealed", old), fs::perms(0444));
    // The folder is closed only after its files exist. The next line lets another user pass
    // through the scratch folder without listing it.
    fs::permissions(locked, fs::perms(0555));
    fs::permissions(folder.path(), fs::perms(0711));

    const struct {
        const char* name;
        int32_t error;
        std::optional<std::string> after;
    } cases[] = {
        {"open", ERR_NONE, "new"},
        {"sealed", ERR_FILE_CANNOT_WRITE, old},
        {"missing", ERR_FILE_CANNOT_WRITE, std::nullopt},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        const std::string path = locked + each.name;
        // Root is not held back by permission bits, so the write has to run as an ordinary user.
        const auto error = ZolvyTest::runUnprivileged([&] { return errorOf([&] { writeFile(path, "new"); }); });
        if (!error)
            GTEST_SKIP() << "no user here is bound by permissions";
        EXPECT_EQ(*error, each.error);
        EXPECT_EQ(fileExists(path) ? std::optional(readFile(path)) : std::nullopt, each.after);
    }
    // The two original files remain; neither a draft nor the missing file has been added.
    EXPECT_EQ(std::distance(fs::directory_iterator(locked), {}), 2);
}

TEST(FileOutputStream, WritesInPlaceWhereASharedFolderKeepsTheFileFromBeingReplaced)
{
    // In a folder such as /tmp only the owners of a file and of the folder may rename over the file.
    const ScratchFolder folder;
    const std::string shared = folder.path("shared/"), path = shared + "theirs";
    fs::create_directory(shared);
    fs::permissions(folder.write("shared/theirs", "the longer old text"), fs::perms(0666));
    fs::permissions(shared, fs::perms(01777));
    fs::permissions(folder.path(), fs::perms(0711));

    const auto error = ZolvyTest::runUnprivileged([&] { return errorOf([&] { writeFile(path, "new"); }); });
    if (!error)
        GTEST_SKIP() << "no user here is bound by permissions";
    EXPECT_EQ(*error, ERR_NONE);
    EXPECT_EQ(readFile(path), "new");
    EXPECT_EQ(std::distance(fs::directory_iterator(shared), {}), 1) << "no draft is left behind";
}

TEST(FileOutputStream, ReportsEveryFailureAndRaisesNoSignal)
{
    const ScratchFolder folder;
    // In turn: no parent folder, a folder as the target, a device on which writing fails for lack
    // of space, and an empty path.
    for (const std::string& path :
         {folder.path("missing/file"), folder.path(), std::string("/dev/full"), std::string()})
        EXPECT_ERROR(writeFile(path, "bytes"), ERR_FILE_CANNOT_WRITE) << path;

    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    // The stream opens the write end for itself, so it stays usable after both descriptors are
    // closed. With no reader left, writing would normally raise SIGPIPE and end the process.
    ZFileOutputStream stream("/proc/self/fd/" + std::to_string(pipe[1]));
    ::close(pipe[0]);
    ::close(pipe[1]);
    stream.writeString("nobody reads this");
    EXPECT_ERROR(stream.commit(), ERR_FILE_CANNOT_WRITE);

    const std::string path = folder.write("file", "old");
    rlimit limit;
    ::getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit is lowered, because an ordinary process could not raise the hard one
    // again. Writing past the limit normally raises SIGXFSZ.
    const rlimit tight{100, limit.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &tight);
    // The error is kept and checked later, so that the limit is restored before anything else
    // writes to a file.
    const int32_t error = errorOf([&] { writeFile(path, std::string(101, 'x')); });
    ::setrlimit(RLIMIT_FSIZE, &limit);
    EXPECT_EQ(error, ERR_FILE_CANNOT_WRITE);
    EXPECT_EQ(folder.read("file"), "old");
    EXPECT_THAT(folder.list(), ElementsAre("file"));
}

TEST(Files, CopyWholeFilesAndRefuseFolders)
{
    const ScratchFolder folder;
    for (const size_t size : {0, 16 * 1024, 100'000}) {
        ASSERT_TRUE(copyFile(folder.write("source", std::string(size, 'x')), folder.path("copy")));
        EXPECT_EQ(folder.read("copy"), std::string(size, 'x'));
    }
    // Copying a file onto itself must not empty it, and a missing source must leave the target
    // alone; the size below confirms both.
    EXPECT_TRUE(copyFile(folder.path("copy"), folder.path("copy")));
    EXPECT_FALSE(copyFile(folder.path("missing"), folder.path("copy")));
    EXPECT_EQ(getFileSize(folder.path("copy")), 100'000u);
    EXPECT_ERROR(readFile(folder.path()), ERR_FILE_CANNOT_READ);
}

} // namespace
} // namespace ZCommon
