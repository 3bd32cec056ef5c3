#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace ZCommon {

/// A sink for bytes. It takes all that it is given, or throws.
class ZOutputStream {
public:
    ZOutputStream() = default;
    ZOutputStream(const ZOutputStream&) = delete;
    ZOutputStream& operator=(const ZOutputStream&) = delete;
    virtual ~ZOutputStream() = default;

    virtual void write(const void* data, size_t length) = 0;
    void writeString(std::string_view text) { write(text.data(), text.size()); }
};

/// Fills a caller's buffer. A write that does not fit writes nothing and fails with ERR_BUFFER_OVERFLOW.
class ZMemoryOutputStream final : public ZOutputStream {
public:
    ZMemoryOutputStream(void* buffer, size_t capacity) : buffer_(static_cast<char*>(buffer), buffer ? capacity : 0) {}

    void write(const void* data, size_t length) override;
    size_t getWritten() const { return written_; }

private:
    std::span<char> buffer_;
    size_t written_ = 0;
};

/// Appends to a string.
class ZStringOutputStream final : public ZOutputStream {
public:
    explicit ZStringOutputStream(std::string& target) : target_(target) {}

    void write(const void* data, size_t length) override { target_.append(static_cast<const char*>(data), length); }

private:
    std::string& target_;
};

/// Counts bytes and keeps none.
class ZOutputStreamCounter final : public ZOutputStream {
public:
    void write(const void*, size_t length) override { total_ += length; }
    size_t getTotal() const { return total_; }

private:
    size_t total_ = 0;
};

} // namespace ZCommon
