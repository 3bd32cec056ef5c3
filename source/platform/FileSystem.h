#pragma once

#include <string>
#include <vector>

namespace ZPlatform {

enum class PathKind { Missing, RegularFile, Other };

/// What a path leads to, through symbolic links.
PathKind kindOf(const std::string& path);
bool mayWrite(const std::string& path);
/// Whether a file made beside `path` may be renamed over it. The folder must take new files, and a folder with the
/// sticky bit, such as /tmp, lets only root and the owners of the file or of the folder replace the file.
bool mayReplaceByRenaming(const std::string& path);
/// Whether the file that the path leads to has more names than one: hard links.
bool hasOtherNames(const std::string& path);
/// Whether both paths lead to one existing file.
bool isSameFile(const std::string& first, const std::string& second);
/// The path at the end of a chain of symbolic links; nothing need exist there.
std::string followLinks(std::string path);

/// Moves `source` to `target` in one step, replacing what was there.
[[nodiscard]] bool renameFile(const std::string& source, const std::string& target);
void removeFile(const std::string& path) noexcept;

/// The folder that holds `path`, ending in a separator; empty for a bare file name.
std::string folderOf(const std::string& path);
/// TMPDIR, else /tmp. It ends in a separator.
std::string temporaryFolder();
/// The paths of all files in the system's fonts folder and its subfolders, sorted.
std::vector<std::string> fontsFolderFiles();

} // namespace ZPlatform
