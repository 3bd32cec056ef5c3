/*
 * Finds the resolution stated in the Exif or Photoshop data of a JPEG marker. Both functions
 * follow offsets and lengths taken from the data itself and leave the bounds to FieldReader, which
 * answers a read outside the data with zero and remembers it. They must therefore ask for the
 * overrun before they trust a result.
 */
#include "render/images/JpegResolution.h"

namespace ZolvyAccess {
namespace {

using namespace std::string_view_literals;

/// Reads integers at any offset, and remembers whether one lay outside the data.
class FieldReader {
public:
    FieldReader(std::string_view data, bool bigEndian) : data_(data), bigEndian_(bigEndian) {}

    // The size may be at most 4, or the value loses its high bytes. An overrun is never cleared,
    // so one check after many reads is enough.
    uint32_t read(uint64_t offset, size_t size)
    {
        if (offset + size > data_.size()) {
            overrun_ = true;
            return 0;
        }
        uint32_t value = 0;
        // The highest byte goes first: little-endian 2C 01 is read from its end and gives 0x012C,
        // or 300.
        for (size_t i = 0; i < size; ++i)
            value = value << 8 | static_cast<uint8_t>(data_[offset + (bigEndian_ ? i : size - 1 - i)]);
        return value;
    }

    bool overrun() const { return overrun_; }

private:
    std::string_view data_;
    bool bigEndian_;
    bool overrun_ = false;
};

double readRational(FieldReader& fields, uint64_t offset)
{
    const uint32_t denominator = fields.read(offset + 4, 4);
    return denominator == 0 ? 0 : static_cast<double>(fields.read(offset, 4)) / denominator;
}

/// The fraction field counts as the decimal digits behind the point.
double readPhotoshopNumber(FieldReader& fields, uint64_t offset)
{
    double fraction = fields.read(offset + 2, 2);
    while (fraction > 1)
        fraction /= 10;
    return fields.read(offset, 2) + fraction;
}

} // namespace

std::optional<Resolution> readExifResolution(std::string_view marker)
{
    // The suffix keeps the two zero bytes in the view, which a plain string would end at.
    constexpr std::string_view kSignature = "Exif\0\0"sv;
    constexpr uint32_t kXResolution = 282, kYResolution = 283, kResolutionUnit = 296;
    constexpr uint32_t kShort = 3, kRational = 5, kCentimetre = 3;

    if (!marker.starts_with(kSignature))
        return {};
    // Exif offsets count from the byte order mark, so the signature must go before any field is
    // read.
    marker.remove_prefix(kSignature.size());
    if (!marker.starts_with("II*\0"sv) && !marker.starts_with("MM\0*"sv))
        return {};

    FieldReader fields(marker, marker.front() == 'M');
    std::optional<double> x, y;
    double scale = 1;
    const uint64_t directory = fields.read(4, 4);
    // Stopping at an overrun keeps a false count from running on past the data.
    for (uint32_t i = 0, count = fields.read(directory, 2); i < count && !fields.overrun(); ++i) {
        // An entry takes 12 bytes after the two of the count: in a directory at 8, the second
        // starts at 22.
        const uint64_t entry = directory + 2 + 12 * i;
        const uint32_t tag = fields.read(entry, 2);
        const uint32_t type = fields.read(entry + 2, 2);
        // A rational doesn't fit the entry's four value bytes, which hold its offset instead. A
        // short lies there directly.
        if ((tag == kXResolution || tag == kYResolution) && type == kRational)
            (tag == kXResolution ? x : y) = readRational(fields, fields.read(entry + 8, 4));
        else if (tag == kResolutionUnit && type == kShort)
            scale = fields.read(entry + 8, 2) == kCentimetre ? 2.54 : 1;
    }
    if (!x || !y || fields.overrun())
        return {};
    // Scaled last, because the unit may come after the axes.
    return Resolution{*x * scale, *y * scale};
}

std::optional<Resolution> readPhotoshopResolution(std::string_view marker)
{
    constexpr std::string_view kResource = "8BIM\x03\xED";

    std::optional<Resolution> last;
    for (size_t at = marker.find(kResource); at != marker.npos; at = marker.find(kResource, at + 1)) {
        // A fresh reader for each match, so a truncated resource doesn't spoil the others.
        FieldReader fields(marker, true);
        const size_t name = at + kResource.size();
        // The length byte and the name together are padded to an even size: lengths 0, 3 and 4
        // take 2, 4 and 6 bytes.
        const size_t paddedNameSize = (fields.read(name, 1) + 2) & ~1u;
        const size_t values = name + paddedNameSize + 4;
        const Resolution resolution{readPhotoshopNumber(fields, values), readPhotoshopNumber(fields, values + 8)};
        if (!fields.overrun())
            last = resolution;
    }
    return last;
}

} // namespace ZolvyAccess
