#pragma once

// Where the fields of a ZIP container's records stand, in bytes from the start of the record. Values are little-endian.

#include <cstddef>
#include <cstdint>

namespace ZolvyAccess::ZipLayout {

/// The header in front of an entry's data.
namespace EntryHeader {
inline constexpr std::uint32_t kSignature = 0x0403'4B50;
inline constexpr std::size_t kMethodField = 8;
/// The checksum, the compressed size and the size follow each other.
inline constexpr std::size_t kChecksumField = 14;
/// The lengths of the name and of the extra field follow each other.
inline constexpr std::size_t kLengthsField = 26;
/// The name and the extra field follow.
inline constexpr std::size_t kLength = 30;
} // namespace EntryHeader

/// An entry's record in the directory.
namespace DirectoryRecord {
inline constexpr std::uint32_t kSignature = 0x0201'4B50;
inline constexpr std::size_t kMadeByField = 4;
inline constexpr std::size_t kCompressedSizeField = 20;
inline constexpr std::size_t kSizeField = 24;
/// The lengths of the name, the extra field and the comment follow each other.
inline constexpr std::size_t kLengthsField = 28;
inline constexpr std::size_t kHeaderOffsetField = 42;
/// The name, the extra field and the comment follow.
inline constexpr std::size_t kLength = 46;
} // namespace DirectoryRecord

/// A field of an extra field: an id, the length of its values, and the values.
namespace ExtraField {
inline constexpr std::uint16_t kZip64Id = 1;
inline constexpr std::size_t kHeaderLength = 4;
} // namespace ExtraField

} // namespace ZolvyAccess::ZipLayout
