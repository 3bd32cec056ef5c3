#pragma once

#include "package/Part.h"
#include "package/Visitor.h"

#include <memory>
#include <string>
#include <string_view>

namespace ZolvyAccess {

class FontFace;

/// A TrueType or OpenType font, perhaps obfuscated.
///
/// Whatever needs the plain font fails with ERR_ACCESS_FONT_ILLEGAL_UUID when the name of an obfuscated part holds no
/// key, and with ERR_ACCESS_FONT_CANNOT_READ when the bytes are no font. What needs the face is defined in
/// render/fonts/.
class ZAFontPart : public ZAPart {
public:
    ZAFontPart(ZAPackage& package, std::string_view name) : ZAPart(package, name, ZO_PART_FONT) {}

    void accept(ZAVisitor& visitor) override { visitor.visitFont(*this); }

    /// Nothing marks a font as restricted: that relationship of a document is not looked at.
    bool isRestricted() const { return false; }
    bool isObfuscated() const;

    /// The font file, without obfuscation.
    std::string readPlainFont();

    /// Stores a font file in place of the present one, obfuscated if that was. When it fails (ERR_FILE_CANNOT_READ for
    /// the file itself) the part is as before.
    void replaceWithFile(const std::string& path);

    /// Opened on first use, and then kept with the glyphs that have been drawn from it.
    const std::shared_ptr<FontFace>& getFace();

    /// "unknown" when the font states none.
    std::string_view getFamilyName();
    std::string_view getStyleName();

    /// Whether the font maps every character of a text; false when that is not UTF-8.
    bool hasGlyphsForText(std::string_view text);

private:
    /// Of the plain font, so that the key makes no difference.
    std::string computeContentHash() override;

    void toggleObfuscation(std::string& font) const;

    std::shared_ptr<FontFace> face_;
    bool admitted_ = false; ///< counted against the package's allowance for fonts
    double glyphWork_ = 0;  ///< what the face has cost of its allowance for glyphs
};

} // namespace ZolvyAccess
