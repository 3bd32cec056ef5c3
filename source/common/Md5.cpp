/*
 * Bytes collect in a 64-byte block, and each full block is mixed into the four state words.
 * `finish` pads the message through the same `append`, so the padding moves the byte count and the
 * state too, and a context serves for one digest only.
 */
#include "common/Md5.h"

#include "common/Text.h"

#include <bit>

namespace ZCommon {
namespace {

/// The whole part of 2^32 * |sin(i + 1)|.
constexpr uint32_t kSines[64] = {
    0xD76AA478, 0xE8C7B756, 0x242070DB, 0xC1BDCEEE, 0xF57C0FAF, 0x4787C62A, 0xA8304613, 0xFD469501,
    0x698098D8, 0x8B44F7AF, 0xFFFF5BB1, 0x895CD7BE, 0x6B901122, 0xFD987193, 0xA679438E, 0x49B40821,
    0xF61E2562, 0xC040B340, 0x265E5A51, 0xE9B6C7AA, 0xD62F105D, 0x02441453, 0xD8A1E681, 0xE7D3FBC8,
    0x21E1CDE6, 0xC33707D6, 0xF4D50D87, 0x455A14ED, 0xA9E3E905, 0xFCEFA3F8, 0x676F02D9, 0x8D2A4C8A,
    0xFFFA3942, 0x8771F681, 0x6D9D6122, 0xFDE5380C, 0xA4BEEA44, 0x4BDECFA9, 0xF6BB4B60, 0xBEBFBC70,
    0x289B7EC6, 0xEAA127FA, 0xD4EF3085, 0x04881D05, 0xD9D4D039, 0xE6DB99E5, 0x1FA27CF8, 0xC4AC5665,
    0xF4292244, 0x432AFF97, 0xAB9423A7, 0xFC93A039, 0x655B59C3, 0x8F0CCC92, 0xFFEFF47D, 0x85845DD1,
    0x6FA87E4F, 0xFE2CE6E0, 0xA3014314, 0x4E0811A1, 0xF7537E82, 0xBD3AF235, 0x2AD7D2BB, 0xEB86D391,
};

// The row is the round, the column the step within it modulo 4.
constexpr int kRotations[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

uint32_t wordAt(const char* block, size_t index)
{
    // The modulo lets callers pass the unreduced index: step 20 asks for 5 * 20 + 1 = 101, which
    // is word 5, bytes 20 to 23.
    const auto* bytes = reinterpret_cast<const uint8_t*>(block) + 4 * (index % 16);
    // The top byte is widened to unsigned first, since as an int its high bit would be shifted
    // into the sign.
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

} // namespace

void Md5Context::process(const char* block)
{
    auto [a, b, c, d] = state_;
#pragma GCC unroll 64
    for (size_t i = 0; i < 64; ++i) {
        const size_t round = i / 16;
        const uint32_t mixed = round == 0   ? ((b & c) | (~b & d)) + wordAt(block, i)
                               : round == 1 ? ((b & d) | (c & ~d)) + wordAt(block, 5 * i + 1)
                               : round == 2 ? (b ^ c ^ d) + wordAt(block, 3 * i + 5)
                                            : (c ^ (b | ~d)) + wordAt(block, 7 * i);
        const uint32_t next = b + std::rotl(a + mixed + kSines[i], kRotations[round][i % 4]);
        a = d;
        d = c;
        c = b;
        b = next;
    }
    state_ = {state_[0] + a, state_[1] + b, state_[2] + c, state_[3] + d};
}

void Md5Context::append(std::string_view bytes)
{
    while (!bytes.empty()) {
        const size_t filled = byteCount_ % kBlockSize;
        // `copy` takes no more than the block has room for: with 60 bytes filled, 4 of 10 new ones
        // complete the block and the other 6 start the next.
        const size_t taken = bytes.copy(block_.data() + filled, kBlockSize - filled);
        bytes.remove_prefix(taken);
        byteCount_ += taken;
        if (filled + taken == kBlockSize)
            process(block_.data());
    }
}

Md5Context::Digest Md5Context::finish()
{
    char bitCount[8];
    // The length must be taken before the padding is appended, because `append` advances
    // `byteCount_`. It is stored in bits, lowest byte first.
    for (size_t i = 0; i < sizeof bitCount; ++i)
        bitCount[i] = static_cast<char>(byteCount_ * 8 >> (8 * i));

    constexpr char kFill[kBlockSize] = {'\x80'};
    // The fill is 1 to 64 bytes, so the marker byte always fits and the length ends a block. A
    // message of 3 bytes gets 64 - 11 = 53, making 64 in all; one of 56 gets a full 64, making
    // 128.
    append({kFill, kBlockSize - (byteCount_ + sizeof bitCount) % kBlockSize});
    append({bitCount, sizeof bitCount});

    Digest digest;
    for (size_t i = 0; i < digest.size(); ++i)
        digest[i] = static_cast<uint8_t>(state_[i / 4] >> (8 * (i % 4)));
    return digest;
}

std::string md5Of(std::string_view bytes)
{
    Md5Context context;
    context.append(bytes);
    const Md5Context::Digest digest = context.finish();
    return toHex({reinterpret_cast<const char*>(digest.data()), digest.size()});
}

} // namespace ZCommon
