/*
 * Swaps a font's data and empties the glyph indices of the runs that use it. A visitor first
 * collects a cursor for each such run without changing anything; the file is stored next, and the
 * collected runs are edited last.
 */
#include "package/FontReplace.h"

#include "package/FontPart.h"
#include "package/ListMarkup.h"
#include "package/Package.h"
#include "package/XMLPart.h"
#include "package/copy/MarkupReferences.h"

namespace ZolvyAccess {
namespace {

/// Finds the runs that have Indices in one font, on pages and in the visual brushes of dictionaries.
class ZAVFontReplace final : public ZAVisitor {
public:
    explicit ZAVFontReplace(const ZAPart& font) : font_(font) {}

    void visitPart(ZAPart& part) override
    {
        if (part.getType() != ZO_PART_FIXED_PAGE && part.getType() != ZO_PART_RESOURCE_DICTIONARY)
            return;
        for (ZolvyXML::XmlNavigator run = part.as<ZAXMLPart>().getCursor(); run.toNextElementWithName("Glyphs");) {
            const std::optional<std::string> uri = readAttribute(run, "FontUri");
            // Parts are compared by address after the URI has been resolved against the part that
            // holds it, so different spellings of one target all match.
            if (uri && run.hasAttribute("Indices") && findReferencedPart(*uri, part).part == &font_)
                runs_.push_back(run);
        }
    }

    void clearIndices()
    {
        for (ZolvyXML::XmlNavigator& run : runs_)
            run.setAttributeValue("Indices", "");
    }

private:
    const ZAPart& font_;
    std::vector<ZolvyXML::XmlNavigator> runs_;
};

} // namespace

void replaceFont(ZAFontPart& font, const std::string& path)
{
    ZAVFontReplace visitor(font);
    font.getPackage().visitParts(visitor);
    // Has to precede clearIndices: if the file cannot be read this throws, and the runs still have
    // the indices that fit the old font.
    font.replaceWithFile(path);
    font.getPackage().setDirty(true);
    visitor.clearIndices();
}

} // namespace ZolvyAccess
