#include "support/Files.h"

#include "common/Files.h"
#include "platform/FileSystem.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <sys/wait.h>

namespace ZolvyTest {

ScratchFolder::ScratchFolder()
    : outerTemporaryFolder_(ZPlatform::temporaryFolder()), path_(outerTemporaryFolder_ + "zolvy-test-XXXXXX")
{
    if (!::mkdtemp(path_.data()))
        throw std::runtime_error("cannot create " + path_);
    ::setenv("TMPDIR", path_.c_str(), 1);
}

ScratchFolder::~ScratchFolder()
{
    ::setenv("TMPDIR", outerTemporaryFolder_.c_str(), 1);
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string ScratchFolder::write(std::string_view name, std::string_view bytes) const
{
    ZCommon::writeFile(path(name), bytes);
    return path(name);
}

std::string ScratchFolder::read(std::string_view name) const
{
    return ZCommon::readFile(path(name));
}

std::vector<std::string> ScratchFolder::list() const
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_))
        names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

CommandResult runCommand(const std::string& command)
{
    std::FILE* pipe = ::popen(("(" + command + ") 2>&1").c_str(), "r");
    if (!pipe)
        throw std::runtime_error("cannot run " + command);
    std::string output;
    char block[4096];
    while (const size_t count = std::fread(block, 1, sizeof block, pipe))
        output.append(block, count);
    const int status = ::pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

} // namespace ZolvyTest
