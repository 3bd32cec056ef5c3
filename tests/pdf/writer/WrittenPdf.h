#pragma once

#include "drawing/CairoRef.h"
#include "support/Counting.h"
#include "support/Files.h"
#include "support/Pictures.h"

#include <zolvy/cairo.h>

#include <gmock/gmock.h>

#include <functional>

namespace ZolvyTest {

using Scene = std::function<void(cairo_t*)>;

struct WriterMode {
    bool pdfA = false;
    bool compress = false;
};

/// A document of 200 x 100 points, written as a host would write it. The process switches are put back afterwards.
class WrittenPdf {
public:
    static constexpr int kWidth = 200, kHeight = 100;

    explicit WrittenPdf(WriterMode mode = {});
    /// One page, finished.
    explicit WrittenPdf(const Scene& scene, WriterMode mode = {});
    ~WrittenPdf();

    cairo_surface_t* surface() const { return surface_; }
    cairo_t* context() const { return cr_; }

    /// Expects success, and that qpdf finds nothing to say about a file that has pages.
    const std::string& finish();
    const std::string& bytes() const { return bytes_; }

    /// The operators of the first page, between its outer "q" and "Q".
    std::string content() const;
    /// What a command prints; FILE stands for the document.
    std::string report(std::string command) const;
    /// The first page as pdftocairo draws it, at two pixels a point.
    Picture picture() const;

private:
    ScratchFolder folder_;
    std::string bytes_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

/// The scene as cairo itself draws it on white, at two pixels a point.
Picture pictureOf(const Scene& scene);

/// An image of premultiplied 0xAARRGGBB pixels.
ZolvyDrawing::SurfaceRef imageOf(int width, const std::vector<uint32_t>& pixels);

struct TestStop {
    double offset, red, green, blue, alpha = 1;
};

/// Adds the stops to a new gradient and makes it the source.
void setGradient(cairo_t* cr, cairo_pattern_t* gradient, cairo_extend_t extend, const std::vector<TestStop>& stops);

/// Liberation Sans, whose glyph for "A" is 36 and 1366/2048 em wide.
void setTestFont(cairo_t* cr, double size, bool neverStandard14 = true);

} // namespace ZolvyTest
