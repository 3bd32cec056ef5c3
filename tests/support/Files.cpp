/*
 * Gives tests a scratch folder, a shell runner and a way to run code without root's rights.
 * ScratchFolder redirects TMPDIR for its lifetime, which is state of the whole process, so nested
 * folders must end in reverse order for the outer value to come back. The two runners each start a
 * child, read its answer through a pipe and only then collect its exit status.
 */
#include "support/Files.h"

#include "common/Files.h"
#include "platform/FileSystem.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <grp.h>
#include <pwd.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace ZolvyTest {

ScratchFolder::ScratchFolder()
    : outerTemporaryFolder_(ZPlatform::temporaryFolder()), path_(outerTemporaryFolder_ + "zolvy-test-XXXXXX")
{
    // mkdtemp replaces the six X in place, so path_ holds the real name from here on.
    if (!::mkdtemp(path_.data()))
        throw std::runtime_error("cannot create " + path_);
    ::setenv("TMPDIR", path_.c_str(), 1);
}

ScratchFolder::~ScratchFolder()
{
    ::setenv("TMPDIR", outerTemporaryFolder_.c_str(), 1);
    // Errors are dropped because a destructor must not throw.
    std::error_code ignored;
    // A folder that takes no new file lets none be removed either.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored))
        if (entry.is_directory(ignored))
            std::filesystem::permissions(entry, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                         ignored);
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
    // Directory iteration has no defined order, and tests compare the list element by element.
    std::sort(names.begin(), names.end());
    return names;
}

CommandResult runCommand(const std::string& command)
{
    // The parentheses make the redirection cover the whole command: in "a; b" it would otherwise
    // apply to b alone.
    std::FILE* pipe = ::popen(("(" + command + ") 2>&1").c_str(), "r");
    if (!pipe)
        throw std::runtime_error("cannot run " + command);
    std::string output;
    char block[4096];
    while (const size_t count = std::fread(block, 1, sizeof block, pipe))
        output.append(block, count);
    const int status = ::pclose(pipe);
    // A shell ended by a signal has no exit code, and gives -1.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

std::optional<int32_t> runUnprivileged(const std::function<int32_t()>& work)
{
    // Null for an ordinary user, who is bound by permissions already; the child then keeps its
    // identity.
    const passwd* nobody = ::geteuid() == 0 ? ::getpwnam("nobody") : nullptr;
    if (::geteuid() == 0 && (!nobody || nobody->pw_uid == 0))
        return std::nullopt;
    int answer[2];
    if (::pipe(answer) != 0)
        throw std::runtime_error("cannot make a pipe");
    const pid_t child = ::fork();
    if (child < 0)
        throw std::runtime_error("cannot fork");
    if (child == 0) {
        ::close(answer[0]);
        // Groups first: once the user is nobody, they can no longer be dropped.
        const bool dropped =
            !nobody || (::setgroups(0, nullptr) == 0 && ::setgid(nobody->pw_gid) == 0 && ::setuid(nobody->pw_uid) == 0);
        // Status 2 is kept for a failed change of user, which the parent reports as nothing
        // instead of throwing.
        if (!dropped)
            ::_exit(2);
        // The child must never return into the test runner, which would go on with the parent's tests.
        try {
            // _exit skips exit handlers and the flushing of stdio buffers, both inherited from the
            // parent.
            const int32_t result = work();
            ::_exit(::write(answer[1], &result, sizeof result) == sizeof result ? 0 : 1);
        } catch (...) {
            ::_exit(1);
        }
    }
    ::close(answer[1]);
    int32_t result = 0;
    // The parent has closed its own writing end, so this read returns 0 instead of blocking when
    // the child dies without an answer.
    const bool answered = ::read(answer[0], &result, sizeof result) == sizeof result;
    ::close(answer[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 2)
        return std::nullopt;
    if (!answered || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("the unprivileged child ended without an answer");
    return result;
}

} // namespace ZolvyTest
