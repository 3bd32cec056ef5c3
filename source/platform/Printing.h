#pragma once

#include <string>
#include <sys/types.h>

namespace ZPlatform {

/// One run of `lp`, which hands a document to the print system. It is ended when it outlives this object.
class PrintCommand {
public:
    enum class State { Running, Accepted, Failed };

    PrintCommand(const std::string& document, const std::string& printer);
    ~PrintCommand();
    PrintCommand(const PrintCommand&) = delete;
    PrintCommand& operator=(const PrintCommand&) = delete;

    /// Does not block.
    State poll();

private:
    pid_t process_ = 0;
    State state_ = State::Failed;
};

/// Follows the file that a printer writes.
class PrinterOutput {
public:
    explicit PrinterOutput(std::string path) : path_(std::move(path)) {}

    /// Whether the file exists, has the size it had at the previous call and is no longer open for writing.
    bool isComplete();

private:
    std::string path_;
    off_t previousSize_ = -1;
};

} // namespace ZPlatform
