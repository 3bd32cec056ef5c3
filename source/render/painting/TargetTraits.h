#pragma once

namespace ZolvyAccess {

class RecordingKeeper;

/// How one kind of output wants a page drawn. The defaults are those of a pixel image.
struct TargetTraits {
    /// A device unit is a pixel. Otherwise the output is scalable, and detail is kept down to print resolution.
    bool raster = true;
    /// Upright rectangular clips are rounded to whole device units.
    bool pixelSnapping = true;
    /// Each output pixel is the average of a block of device pixels, which smooths the edges.
    bool oversampled = false;
    /// Outlines are drawn in place of paint.
    bool wireframe = false;
    /// The surface can mirror a repeated image by itself.
    bool reflectsImages = true;
    /// Readers cut a group that fades down to the box of its geometry, which leaves out the width of strokes.
    bool trimsGroups = false;
    /// A shape is filled with copies of an image even if it is to appear once, and cairo drops a clip to its edges as
    /// needless unless the image is padded.
    bool repeatsEveryImage = false;
    /// A mask moves along with the group that it is laid over, unless it is a group itself.
    bool displacesMasks = false;
    /// The output holds each glyph as an outline, once for each size, and an element for each use of it.
    bool outlinesGlyphs = false;
    /// The output holds images as PNG files.
    bool embedsPng = false;
    /// For a surface that would leak the groups and tiles drawn on it.
    RecordingKeeper* recordings = nullptr;

    // For the PDF writer

    bool keepsCmyk = false;
    /// A gradient gets a closing stop at offset 1 even when it has one there.
    bool closesGradients = false;
    bool jpegPassThrough = false;
    /// An image other than a JPEG is cut down to the brush's Viewbox.
    bool cropsImages = false;
    /// Font faces are matched against the standard-14 table, unless the next flag forbids a match.
    bool marksStandardFonts = false;
    bool neverUseStandardFonts = true;
    /// Simulated bold is drawn as plain text rather than as thickened outlines.
    bool boldSimulationKeepsText = false;

    static constexpr TargetTraits scalable() { return {.raster = false, .pixelSnapping = false}; }

    /// Points become 300 pixels an inch, at which scalable outputs rasterise what they cannot express.
    constexpr double pixelsPerUnit() const { return raster ? 1 : 300 / 72.0; }
};

} // namespace ZolvyAccess
