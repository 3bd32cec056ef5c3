#include "platform/Printing.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace ZPlatform {
namespace {

/// Starts a program found on PATH, cut off from the host's standard streams.
bool spawnSilently(pid_t& process, const char* const* arguments)
{
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0)
        return false;
    bool ready = true;
    for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
        ready = ready && posix_spawn_file_actions_addopen(&actions, stream, "/dev/null", O_RDWR, 0) == 0;
    const bool started =
        ready && posix_spawnp(&process, arguments[0], &actions, nullptr, const_cast<char**>(arguments), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    return started;
}

/// Linux lets anyone open a file that is being written, but refuses a read lease on it. It tells only the file's owner.
bool hasWriter(int file)
{
    // A writer that arrives while we hold the lease raises a signal, and the default one would end the host.
    if (fcntl(file, F_SETSIG, SIGURG) != 0)
        return false;
    return fcntl(file, F_SETLEASE, F_RDLCK) != 0 && errno == EAGAIN;
}

} // namespace

PrintCommand::PrintCommand(const std::string& document, const std::string& printer)
{
    // Even behind "--", lp reads "-" as its standard input.
    const std::string path = document.starts_with('-') ? "./" + document : document;
    const char* const arguments[] = {"lp", "-d", printer.c_str(), "--", path.c_str(), nullptr};
    if (spawnSilently(process_, arguments))
        state_ = State::Running;
}

PrintCommand::~PrintCommand()
{
    if (poll() != State::Running)
        return;
    kill(process_, SIGKILL);
    while (waitpid(process_, nullptr, 0) < 0 && errno == EINTR) {
    }
}

PrintCommand::State PrintCommand::poll()
{
    // A host that reaps every child itself leaves us no status; it stays 0, and the printer's output decides.
    int status = 0;
    if (state_ == State::Running && waitpid(process_, &status, WNOHANG) != 0)
        state_ = status == 0 ? State::Accepted : State::Failed;
    return state_;
}

bool PrinterOutput::isComplete()
{
    const int file = open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (file < 0)
        return false;
    struct stat status {};
    const bool complete =
        fstat(file, &status) == 0 && std::exchange(previousSize_, status.st_size) == status.st_size && !hasWriter(file);
    close(file);
    return complete;
}

} // namespace ZPlatform
