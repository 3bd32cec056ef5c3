#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ZolvyRunner {

/// What a script did, a line for each event. A line is put together from texts and integers.
class ScriptLog {
public:
    void info(const auto&... pieces) { line("  ", pieces...); }
    void warning(const auto&... pieces) { line("! ", pieces...); }
    void error(const auto&... pieces) { line("X ", pieces...); }

    const std::string& getText() const { return text_; }

private:
    void line(const auto&... pieces)
    {
        (append(pieces), ...);
        text_ += '\n';
    }
    void append(std::string_view text) { text_ += text; }
    void append(int64_t number) { text_ += std::to_string(number); }

    std::string text_;
};

/// Stops a script. The reason becomes an error line of its log.
struct ScriptFailure {
    std::string reason;
};

} // namespace ZolvyRunner
