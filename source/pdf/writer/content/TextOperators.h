#pragma once

#include "pdf/fonts/FontSubsets.h"
#include "pdf/writer/Frame.h"
#include "pdf/writer/content/Resources.h"

namespace ZolvyPdf {

/// Writes text objects into a content stream. Glyphs are held back so that neighbours share one string.
class TextOperators {
public:
    TextOperators(std::string& out, const Matrix& toPdf, FontSubsets& fonts, Resources& resources)
        : out_(out), toPdf_(toPdf), fonts_(fonts), resources_(resources)
    {
    }

    void show(const Text& text);

    /// Leaves the text object, if one is open. Anything else that is written must come after this.
    void end();

private:
    /// Positions and advances are in text space.
    struct HeldGlyph {
        int code;
        double x;
        double advance;
    };

    bool setTextMatrix(const Text& text);
    void moveOrigin(Point by);
    void showCluster(SubsetFont& font, std::string_view utf8, std::span<const cairo_glyph_t> glyphs, bool backward);
    void showGlyph(const SubsetFont& font, const SubsetGlyph& mapped, const cairo_glyph_t& glyph);
    void selectFont(const SubsetFont& font, unsigned subsetId);
    void writeHeldGlyphs();
    bool heldGlyphsAreInPlace() const;
    void writeCode(int code);

    std::string& out_;
    Matrix toPdf_;
    FontSubsets& fonts_;
    Resources& resources_;

    bool inTextObject_ = false;
    const SubsetFont* font_ = nullptr; ///< null until this text object has selected one
    unsigned subsetId_ = 0;
    Matrix textMatrix_; ///< without its translation
    Matrix toText_;     ///< from device space
    double penX_ = 0;   ///< since the last Tm or Td
    std::vector<HeldGlyph> held_;
};

} // namespace ZolvyPdf
