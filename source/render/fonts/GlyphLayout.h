#pragma once

#include "render/fonts/FontFace.h"
#include "render/fonts/GlyphRun.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace ZolvyAccess {

class ZAPart;
class ZAXGlyphs;

/// Lays out Glyphs elements one after another. It reuses its buffers and remembers the fonts that it found last, so
/// keep one for a whole walk, and none across a change of the package's fonts.
class GlyphLayout {
public:
    /// The run stays valid until the next call. `holder` is the page or dictionary part that holds the element: a
    /// relative FontUri starts from it. The element's brush, transform and clip are the caller's to read.
    ///
    /// Fails with ERR_ACCESS_PART_NOT_FOUND when FontUri names no font part, and with the font part's errors.
    const GlyphRun& layoutGlyphRun(ZAPart& holder, const ZAXGlyphs& element);

private:
    struct KnownFont {
        const ZAPart* holder = nullptr;
        std::string uri;
        std::shared_ptr<FontFace> font;
    };

    void readText(std::string_view unicodeString);
    FontFace& findFont(ZAPart& holder, std::string_view uri);

    std::array<KnownFont, 16> knownFonts_;
    size_t fontsFound_ = 0;
    GlyphRun run_;
    std::string indices_; ///< the Indices decoded, when they hold references
};

} // namespace ZolvyAccess
