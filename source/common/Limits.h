#pragma once

// What one document may ask of the library. Each limit answers an input that was seen to exhaust time or memory, and
// lies far above what real documents need. The README lists them.

#include <cstddef>
#include <cstdint>

namespace ZCommon::Limits {

/// All the markup that is read from one container may be this many bytes, and this many more for each byte of the
/// container. Deflate can hide a gigabyte in a megabyte, and tokens take up to ten times the room of their text.
constexpr uint64_t kMarkupAllowance = 32 << 20;
constexpr uint64_t kMarkupPerContainerByte = 64;
/// The bytes of an entry's name, which every relative reference in that part is joined to.
inline constexpr size_t kMaxEntryNameLength = 1023;
/// The entries whose names differ only in case or escapes, among which every lookup has to choose. One is valid.
inline constexpr size_t kMaxNamesakes = 16;
/// The pages of one document, or the relationships of one part: three times as many as a package can have parts.
inline constexpr size_t kMaxListItems = 200'000;

/// The pixels of one image: more than an A3 sheet has at 600 dots per inch.
inline constexpr int64_t kMaxImagePixels = 100'000'000;
/// The pixels of all the images that one page has decoded, for each megabyte of the package. Those of HD Photo count
/// three times.
inline constexpr double kMaxPageImagePixels = 150e6;
/// The same for all the pages of an export, times the square of the package's megabytes: long scans pack many pixels
/// into a byte, too. Those of a translucent or resampled image count twice.
inline constexpr double kMaxExportImagePixels = 250e6;
/// Beyond this many bytes of decoded images, a package lets go of them before it decodes another.
inline constexpr size_t kMaxCachedImageBytes = size_t{256} << 20;
/// A progressive JPEG's pixels times its scans.
inline constexpr int64_t kMaxJpegScannedPixels = int64_t{1} << 31;
/// The bytes of a TIFF image's strips or tiles, decompressed.
inline constexpr int64_t kMaxTiffDataSize = 8 * kMaxImagePixels;
/// The time for decoding one HD Photo image.
inline constexpr int kMaxHdPhotoSeconds = 8;

/// The work of drawing a page to pixels, or all the pages of an export, for each megabyte of the package. A unit is
/// about a nanosecond, and a page of text takes less than a million.
inline constexpr double kMaxDrawingWork = 5e9;
/// The pixels of all the opacity groups and brush tiles that are open at one time.
inline constexpr double kMaxLayerPixels = 200e6;
/// Canvases within canvases, and visual brushes within visual brushes: each level takes stack.
inline constexpr size_t kMaxCanvasDepth = 1000;
inline constexpr size_t kMaxBrushDepth = 64;

/// The glyphs of one Glyphs element, which is a line of text.
inline constexpr size_t kMaxGlyphsPerRun = 1'000'000;
/// All the fonts that are read from one package may be this many bytes, and this many more for each byte of it.
inline constexpr uint64_t kFontAllowance = 128 << 20;
inline constexpr uint64_t kFontBytesPerPackageByte = 64;
/// Opening a font may take this much memory, and this much more for each of its bytes. Some formats let a few bytes
/// ask for a large bitmap.
inline constexpr size_t kFontOpeningAllowance = 512 << 10;
inline constexpr size_t kFontOpeningPerByte = 16;
/// The bytes that one PDF copies from TrueType tables. Further fonts are rebuilt from their outlines.
inline constexpr size_t kMaxEmbeddedTableBytes = size_t{128} << 20;
/// The points of all the glyph outlines from which one PDF's fonts are rebuilt: half a million Latin glyphs.
inline constexpr size_t kMaxEmbeddedOutlinePoints = 20'000'000;

/// The pixels of the fallback images of one PDF page; a larger area gets a lower resolution. A3 at 300 dots per inch.
inline constexpr double kMaxFallbackPixels = 18'000'000;
/// The work of making and compressing them, in the units of kMaxDrawingWork: for one page, and for all the pages of an
/// export for each megabyte of the package. More work gets a lower resolution too.
inline constexpr double kMaxPageFallbackWork = 3e9;
inline constexpr double kMaxExportFallbackWork = 5e9;
/// The periods of a repeating gradient that a PDF shading spells out on either side of its start.
inline constexpr int kMaxShadingPeriods = 2000;
/// The same for all the different repeating gradients of one PDF together; they then take some 300 MB.
inline constexpr int kMaxDocumentShadingPeriods = 10'000'000;

} // namespace ZCommon::Limits
