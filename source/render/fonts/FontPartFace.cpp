// The operations of a font part that need its face.

#include "common/Exception.h"
#include "common/Unicode.h"
#include "package/FontPart.h"
#include "package/Package.h"
#include "render/fonts/FontFace.h"

namespace ZolvyAccess {
namespace {

std::string_view orUnknown(const char* name)
{
    return name ? name : "unknown";
}

} // namespace

const std::shared_ptr<FontFace>& ZAFontPart::getFace()
{
    // The font is opened at the first request and kept. When reading or opening it throws, face_
    // stays empty and the next call tries again.
    if (!face_)
        face_ = FontFace::open(readPlainFont(), [this](double work) {
            // Counted before the package is asked, so a glyph that it turns down counts as well.
            glyphWork_ += work;
            return getPackage().admitGlyph(work);
        });
    return face_;
}

std::string_view ZAFontPart::getFamilyName()
{
    return orUnknown(getFace()->freeTypeFace()->family_name);
}

std::string_view ZAFontPart::getStyleName()
{
    return orUnknown(getFace()->freeTypeFace()->style_name);
}

bool ZAFontPart::hasGlyphsForText(std::string_view text)
{
    // Fetched outside the try, so a font that cannot be opened throws instead of passing for one
    // that lacks the glyphs.
    FontFace& face = *getFace();
    try {
        while (!text.empty()) {
            if (face.glyphFor(ZCommon::takeCodePoint(text)) == 0)
                return false;
        }
        return true;
    } catch (const ZCommon::ZException&) {
        return false;
    }
}

} // namespace ZolvyAccess
