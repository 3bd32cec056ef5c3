#pragma once

#include "common/OutputStream.h"

#include <algorithm>
#include <cstdint>

namespace ZCommon {

/// Fills a caller's buffer with the writes that fit whole, and counts them all, so that the caller learns the size
/// needed.
class ZCountingBufferStream final : public ZOutputStream {
public:
    explicit ZCountingBufferStream(std::span<uint8_t> buffer) : buffer_(buffer) {}

    void write(const void* data, size_t length) override
    {
        if (total_ + length <= buffer_.size())
            std::copy_n(static_cast<const uint8_t*>(data), length, buffer_.data() + total_);
        total_ += length;
    }

    size_t getTotal() const { return total_; }

private:
    std::span<uint8_t> buffer_;
    size_t total_ = 0;
};

} // namespace ZCommon
