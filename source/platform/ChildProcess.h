#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <span>

namespace ZPlatform {

/// Runs work that may crash or hang in a copy of the process, and reads what it sends back. The child prints nothing,
/// runs none of the host's signal or exit handlers, and never outlives this object. What the host does with SIGCHLD
/// does not matter: only the bytes that arrive tell how the child fared.
class ChildProcess {
public:
    /// The child's end of the connection.
    class Output {
    public:
        /// Ends the child when nobody listens any more.
        void write(std::span<const std::byte> bytes);

    private:
        friend ChildProcess;
        explicit Output(int descriptor) : descriptor_(descriptor) {}

        int descriptor_;
    };

    /// The limit is on processor time, so that a busy machine changes nothing; a child that only waits gets ten times
    /// as long. One that cannot be started is one that sends nothing.
    ChildProcess(std::chrono::milliseconds timeLimit, const std::function<void(Output&)>& work);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    /// Fills `bytes`; false when the child ends or its time runs out first.
    bool read(std::span<std::byte> bytes);

private:
    bool waitForInput();

    std::chrono::steady_clock::time_point deadline_;
    int id_ = -1;
    int input_ = -1;
};

} // namespace ZPlatform
