#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ZolvyPdf {

/// A font's tables are missing, point outside themselves or are larger than any sound font's.
struct DamagedFont {};

/// Big-endian data from a font that nobody has checked. Every read that leaves the data throws DamagedFont.
class FontReader {
public:
    explicit FontReader(std::string_view data) : data_(data) {}

    size_t size() const { return data_.size(); }

    std::string_view bytes(size_t offset, size_t length) const
    {
        if (offset > data_.size() || length > data_.size() - offset)
            throw DamagedFont{};
        return data_.substr(offset, length);
    }

    uint16_t uint16(size_t offset) const { return static_cast<uint16_t>(number(offset, 2)); }
    int16_t int16(size_t offset) const { return static_cast<int16_t>(number(offset, 2)); }
    uint32_t uint32(size_t offset) const { return number(offset, 4); }

private:
    uint32_t number(size_t offset, size_t length) const
    {
        uint32_t value = 0;
        for (const char byte : bytes(offset, length))
            value = value << 8 | static_cast<uint8_t>(byte);
        return value;
    }

    std::string_view data_;
};

/// Overwrites `Length` bytes with the low end of a number, big-endian.
template <size_t Length>
void putNumber(std::string& data, size_t offset, auto value)
{
    for (size_t i = 0; i < Length; ++i)
        data.at(offset + i) = static_cast<char>(static_cast<uint32_t>(value) >> 8 * (Length - 1 - i));
}

/// Appends each number as `Length` big-endian bytes.
template <size_t Length>
void appendNumbers(std::string& data, auto... values)
{
    size_t offset = data.size();
    data.resize(offset + Length * sizeof...(values));
    ((putNumber<Length>(data, offset, values), offset += Length), ...);
}

} // namespace ZolvyPdf
