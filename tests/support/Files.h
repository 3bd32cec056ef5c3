#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ZolvyTest {

/// A new, empty folder that vanishes with this object. Meanwhile it is also the temporary folder, so that what the
/// library leaves behind shows in `list()`.
class ScratchFolder {
public:
    ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder();

    std::string path(std::string_view name = "") const { return path_ + '/' + std::string(name); }
    /// Writes a file, and returns its path.
    std::string write(std::string_view name, std::string_view bytes) const;
    std::string read(std::string_view name) const;
    /// The names in the folder, sorted.
    std::vector<std::string> list() const;

private:
    std::string outerTemporaryFolder_;
    std::string path_;
};

struct CommandResult {
    int status;
    std::string output; ///< standard output and standard error
};

/// Runs a shell command, such as a checker of the files that the library writes.
CommandResult runCommand(const std::string& command);

/// Runs `work` in a child process whose user is bound by permissions, "nobody" when this process is root's, and
/// returns what `work` returns; nothing when there is no such user. The child reaches only what everyone may reach.
/// Throws when the child ends without an answer.
std::optional<int32_t> runUnprivileged(const std::function<int32_t()>& work);

} // namespace ZolvyTest
