#pragma once

// Whole files by UTF-8 path.

#include <cstdint>
#include <string>
#include <string_view>

namespace ZCommon {

/// Whether the file can be opened for reading.
bool fileExists(const std::string& path);

/// 0 when the file cannot be opened.
uint64_t getFileSize(const std::string& path);

/// Fails with ERR_FILE_CANNOT_READ.
std::string readFile(const std::string& path);

/// Up to `size` bytes from the start of the file; none when it cannot be read.
std::string readFileHead(const std::string& path, size_t size);

/// Fails with ERR_FILE_CANNOT_WRITE, and then leaves the file as it was unless it is written in place, as
/// ZFileOutputStream tells.
void writeFile(const std::string& path, std::string_view bytes);

/// Writes the target as `writeFile` does.
[[nodiscard]] bool copyFile(const std::string& source, const std::string& target);

} // namespace ZCommon
