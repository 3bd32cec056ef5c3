#include "platform/ChildProcess.h"

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <poll.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ZPlatform {
namespace {

constexpr int kOutputDescriptor = 3;
constexpr int kClockTimePerProcessorTime = 10;

/// Makes the signals of a crash end the child quietly, without a core file or the host's crash reporter.
void exitOnFatalSignals()
{
    sigset_t fatal;
    sigemptyset(&fatal);
    for (const int number : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGABRT, SIGALRM, SIGPROF}) {
        std::signal(number, [](int) { _exit(1); });
        sigaddset(&fatal, number);
    }
    sigprocmask(SIG_UNBLOCK, &fatal, nullptr);
}

/// Cuts the child off from the host's files, its terminal among them.
void keepOnlyDescriptor(int output)
{
    if (dup2(output, kOutputDescriptor) < 0)
        _exit(1);
    for (const int standard : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
        close(standard);
    closefrom(kOutputDescriptor + 1);
}

void endAfter(std::chrono::milliseconds processorTime)
{
    const itimerval timer{{}, {processorTime.count() / 1000, processorTime.count() % 1000 * 1000}};
    setitimer(ITIMER_PROF, &timer, nullptr);
    // In case the host dies before it can stop a child that waits.
    alarm(static_cast<unsigned>((timer.it_value.tv_sec + 1) * kClockTimePerProcessorTime));
}

} // namespace

void ChildProcess::Output::write(std::span<const std::byte> bytes)
{
    while (!bytes.empty()) {
        const ssize_t count = ::write(descriptor_, bytes.data(), bytes.size());
        if (count <= 0)
            _exit(1);
        bytes = bytes.subspan(count);
    }
}

ChildProcess::ChildProcess(std::chrono::milliseconds timeLimit, const std::function<void(Output&)>& work)
    : deadline_(std::chrono::steady_clock::now() + kClockTimePerProcessorTime * timeLimit)
{
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        return;
    input_ = ends[0];

    // The child inherits the host's signal handlers, so it must start with every signal blocked.
    sigset_t all, hostMask;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &hostMask);
    id_ = fork();
    if (id_ == 0) {
        exitOnFatalSignals();
        keepOnlyDescriptor(ends[1]);
        endAfter(timeLimit);
        try {
            Output output(kOutputDescriptor);
            work(output);
        } catch (...) {
            _exit(1);
        }
        _exit(0);
    }
    pthread_sigmask(SIG_SETMASK, &hostMask, nullptr);
    close(ends[1]);
}

ChildProcess::~ChildProcess()
{
    // The host may have reaped the child, and then its id may be another's: signal it only while it is ours.
    if (id_ > 0 && waitpid(id_, nullptr, WNOHANG) == 0) {
        kill(id_, SIGKILL);
        while (waitpid(id_, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    if (input_ >= 0)
        close(input_);
}

bool ChildProcess::read(std::span<std::byte> bytes)
{
    while (!bytes.empty()) {
        if (id_ < 0 || !waitForInput())
            return false;
        const ssize_t count = ::read(input_, bytes.data(), bytes.size());
        if (count > 0)
            bytes = bytes.subspan(count);
        else if (count == 0 || errno != EINTR)
            return false;
    }
    return true;
}

bool ChildProcess::waitForInput()
{
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline_ - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd request{input_, POLLIN, 0};
        const int ready = poll(&request, 1, static_cast<int>(left.count()));
        if (ready >= 0 || errno != EINTR)
            return ready > 0;
    }
}

} // namespace ZPlatform
