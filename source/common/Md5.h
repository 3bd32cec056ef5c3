#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace ZCommon {

/// The MD5 digest of RFC 1321, fed piece by piece. It names content; it proves nothing against an adversary.
class Md5Context {
public:
    using Digest = std::array<uint8_t, 16>;

    void append(std::string_view bytes);
    /// Ends the use of this context.
    Digest finish();

private:
    static constexpr size_t kBlockSize = 64;

    void process(const char* block);

    uint64_t byteCount_ = 0;
    std::array<uint32_t, 4> state_{0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476};
    std::array<char, kBlockSize> block_{};
};

/// The digest as 32 upper-case hexadecimal digits.
std::string md5Of(std::string_view bytes);

} // namespace ZCommon
