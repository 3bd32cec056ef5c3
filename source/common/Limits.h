#pragma once

// What one document may ask of the library. Deflate hides a gigabyte in a megabyte, and things that name each other
// multiply, so a small package can describe any amount of work. These limits keep each call on a package of up to a
// megabyte within seconds and 2 GiB. Each answers an input that was seen to need more, and lies far above what real
// documents need. The README lists them with their error codes.
//
// Work is counted in units of about a nanosecond. A limit marked [memory] or [time] is that of a package of up to a
// megabyte; a larger one multiplies it by the factor of that name.

#include <cstddef>
#include <cstdint>

namespace ZCommon::Limits {

/// The package's megabytes.
constexpr double memoryFactor(uint64_t packageBytes)
{
    return packageBytes > 1 << 20 ? static_cast<double>(packageBytes) / (1 << 20) : 1;
}

/// Their square, because long documents do much with each byte: thousands of small pages draw one shared form.
constexpr double timeFactor(uint64_t packageBytes)
{
    return memoryFactor(packageBytes) * memoryFactor(packageBytes);
}

// The package

/// [memory] All the markup that is read. Where it compresses unusually well or has a long name, its tokens count too.
inline constexpr double kMaxMarkupBytes = 96 << 20;
/// The bytes of an entry's name, which every relative reference in that part is joined to.
inline constexpr size_t kMaxEntryNameLength = 1023;
/// The entries whose names differ only in case or escapes, among which every lookup has to choose. One is valid.
inline constexpr size_t kMaxNamesakes = 16;
/// The pages of one document, or the relationships of one part: three times as many as a package can have parts.
inline constexpr size_t kMaxListItems = 200'000;

// Drawing

/// [time] The work of drawing a page, or all the pages of an export. A page of text takes about a million.
inline constexpr double kMaxDrawingWork = 5e9;
/// The pixels of all the opacity groups and brush tiles that are open at one time. An output larger than a screen
/// multiplies this and the work.
inline constexpr double kMaxLayerPixels = 200e6;
/// The segments of one geometry.
inline constexpr size_t kMaxPathSegments = 4'000'000;
/// Canvases within canvases, and visual brushes within visual brushes: each level takes stack.
inline constexpr size_t kMaxCanvasDepth = 1000;
inline constexpr size_t kMaxBrushDepth = 64;

// Images

/// The pixels of one image: more than an A0 sheet has at 300 dots per inch.
inline constexpr int64_t kMaxImagePixels = 150'000'000;
/// [memory] The pixels of all the images that one page decodes. Those of HD Photo count three times, and three
/// bytes of a file count as one more.
inline constexpr double kMaxPageImagePixels = 150e6;
/// [time] The same for all the pages of an export. Those that are translucent, resampled or hard to compress count
/// more.
inline constexpr double kMaxExportImagePixels = 250e6;
/// Beyond this many bytes of decoded images, a package lets go of them before it decodes another.
inline constexpr size_t kMaxCachedImageBytes = size_t{256} << 20;
/// A progressive JPEG's pixels times its scans.
inline constexpr int64_t kMaxJpegScannedPixels = int64_t{1} << 31;
/// The bytes of a TIFF image's strips or tiles, decompressed.
inline constexpr int64_t kMaxTiffDataSize = 800'000'000;
/// The processor time for decoding one HD Photo image.
inline constexpr int kMaxHdPhotoSeconds = 8;

// Fonts

/// [memory] The bytes of all the fonts that are read.
inline constexpr double kMaxFontBytes = 128 << 20;
/// Opening a font may take this much memory, and this much more for each of its bytes. Some formats let a few bytes
/// ask for a large bitmap.
inline constexpr size_t kFontOpeningAllowance = 512 << 10;
inline constexpr size_t kFontOpeningPerByte = 16;
/// The memory for reading one glyph, whose components may be made of components.
inline constexpr size_t kMaxGlyphMemory = 4 << 20;
/// [time] The measured work of reading each glyph that is used, once. An ordinary one takes some five thousand.
inline constexpr double kMaxGlyphReadingWork = 1e9;
/// The glyphs of one Glyphs element, which is a line of text.
inline constexpr size_t kMaxGlyphsPerRun = 1'000'000;

// PDF

/// The bytes that one PDF copies from TrueType tables. Further fonts are rebuilt from their outlines.
inline constexpr size_t kMaxEmbeddedTableBytes = size_t{128} << 20;
/// The points of all the outlines from which one PDF's fonts are rebuilt: half a million Latin glyphs.
inline constexpr size_t kMaxEmbeddedOutlinePoints = 20'000'000;
/// The pixels of the fallback images of one page; a larger area gets a lower resolution. A3 at 300 dots per inch.
inline constexpr double kMaxFallbackPixels = 18'000'000;
/// The work of making and compressing them. More gets a lower resolution too.
inline constexpr double kMaxPageFallbackWork = 3e9;
/// [time] The same for all the pages of an export.
inline constexpr double kMaxExportFallbackWork = 5e9;
/// The periods of a repeating gradient that a shading spells out on either side of its start.
inline constexpr int kMaxShadingPeriods = 2000;
/// The same for all the different repeating gradients of one PDF together; they then take some 300 MB.
inline constexpr int kMaxDocumentShadingPeriods = 10'000'000;

} // namespace ZCommon::Limits
