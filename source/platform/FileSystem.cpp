/*
 * Answers questions about paths and renames, removes and lists files. Nothing is remembered
 * between calls, so an answer holds for the moment of asking and the file may change before it is
 * used. Folder names from folderOf and temporaryFolder end in a slash, so that a file name can be
 * appended directly.
 */
#include "platform/FileSystem.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace ZPlatform {
namespace {

struct FolderCloser {
    void operator()(DIR* folder) const { ::closedir(folder); }
};

/// Links to files count; links to folders are not entered, since they can form a cycle.
void collectFiles(const std::string& folderPath, std::vector<std::string>& files)
{
    // A folder that cannot be opened adds nothing, and the search goes on with the others.
    const std::unique_ptr<DIR, FolderCloser> folder(::opendir(folderPath.c_str()));
    if (!folder)
        return;
    while (const dirent* entry = ::readdir(folder.get())) {
        // Besides hidden files this skips "." and "..", which would make the recursion endless.
        if (entry->d_name[0] == '.')
            continue;
        std::string path = folderPath + '/' + entry->d_name;
        struct stat status;
        // lstat looks at a link itself, so a linked folder fails this test and is then dropped by
        // kindOf, which follows the link.
        if (::lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode))
            collectFiles(path, files);
        else if (kindOf(path) == PathKind::RegularFile)
            files.push_back(std::move(path));
    }
}

} // namespace

PathKind kindOf(const std::string& path)
{
    struct stat status;
    // A dangling link also gives ENOENT and counts as missing. Other errors, such as a folder that
    // may not be searched, do not prove that the name is free.
    if (::stat(path.c_str(), &status) != 0)
        return errno == ENOENT ? PathKind::Missing : PathKind::Other;
    return S_ISREG(status.st_mode) ? PathKind::RegularFile : PathKind::Other;
}

bool mayWrite(const std::string& path)
{
    // AT_EACCESS asks for the effective user, the one that counts when a file is opened.
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

bool mayReplaceByRenaming(const std::string& path)
{
    const std::string folder = folderOf(path);
    const char* const at = folder.empty() ? "." : folder.c_str();
    // Renaming changes the entries of the folder, so the permissions of the file itself play no
    // part.
    if (::faccessat(AT_FDCWD, at, W_OK | X_OK, AT_EACCESS) != 0)
        return false;
    struct stat folderStatus, fileStatus;
    if (::stat(at, &folderStatus) != 0 || !(folderStatus.st_mode & S_ISVTX))
        return true;
    const uid_t user = ::geteuid();
    return user == 0 || folderStatus.st_uid == user ||
           (::stat(path.c_str(), &fileStatus) == 0 && fileStatus.st_uid == user);
}

bool hasOtherNames(const std::string& path)
{
    struct stat status;
    return ::stat(path.c_str(), &status) == 0 && status.st_nlink > 1;
}

bool isSameFile(const std::string& first, const std::string& second)
{
    struct stat a, b;
    // An inode number is unique only within its device, so both must match. Two equal paths to
    // nothing give false.
    return ::stat(first.c_str(), &a) == 0 && ::stat(second.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

std::string followLinks(std::string path)
{
    constexpr int kKernelLinkLimit = 40;
    for (int hop = 0; hop < kKernelLinkLimit; ++hop) {
        char target[PATH_MAX];
        const ssize_t length = ::readlink(path.c_str(), target, sizeof target);
        // readlink fails on anything but a link, which marks the end of the chain. In a cycle the
        // hop limit ends the loop.
        if (length <= 0)
            break;
        // A relative target counts from the folder of its link: "/a/b" leading to "c" gives
        // "/a/c". readlink adds no terminating zero, hence the explicit length below.
        path = target[0] == '/' ? std::string() : folderOf(path);
        path.append(target, static_cast<size_t>(length));
    }
    return path;
}

bool renameFile(const std::string& source, const std::string& target)
{
    return std::rename(source.c_str(), target.c_str()) == 0;
}

void removeFile(const std::string& path) noexcept
{
    ::unlink(path.c_str());
}

std::string folderOf(const std::string& path)
{
    // Without a slash rfind gives npos, and adding 1 wraps it to 0, which yields the empty string.
    // "/a/b" gives "/a/".
    return path.substr(0, path.rfind('/') + 1);
}

std::string temporaryFolder()
{
    const char* chosen = std::getenv("TMPDIR");
    std::string folder = chosen && *chosen ? chosen : "/tmp";
    if (folder.back() != '/')
        folder += '/';
    return folder;
}

std::vector<std::string> fontsFolderFiles()
{
    std::vector<std::string> files;
    collectFiles("/usr/share/fonts", files);
    // readdir promises no order, so sorting keeps the result the same from run to run.
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace ZPlatform
