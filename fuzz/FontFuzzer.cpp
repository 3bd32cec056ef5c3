// The input is a font file. Text in it is drawn, and exported through whichever subsetter the font calls for.

#include "Harness.h"
#include "Operations.h"

#include "support/PackageBuilder.h"

namespace ZolvyFuzz {

using namespace ZolvyTest;

// The second run names glyphs by number, up to 65534, which few fonts reach, so it also tests
// numbers beyond the font's last glyph. The third goes right to left with simulated styles, at a
// size that far exceeds the first two.
constexpr char kMarkup[] = R"(
    <Glyphs FontUri="/a.ttf" FontRenderingEmSize="12" OriginX="2" OriginY="20" Fill="#000000"
            UnicodeString="ab &#xC5;&#xF041;&#x1F600;" />
    <Glyphs FontUri="/a.ttf" FontRenderingEmSize="9" OriginX="2" OriginY="40" Fill="#000000"
            Indices="0;1;2;3;4;5;6;7;255;65534" IsSideways="true" />
    <Glyphs FontUri="/a.ttf" FontRenderingEmSize="300" OriginX="90" OriginY="90" Fill="#80FF0000"
            Indices="1;3" BidiLevel="1" StyleSimulations="BoldItalicSimulation" />)";

void fuzz(std::string_view input, const ScratchFolder&)
{
    // The package is stored, not deflated, so the font's bytes stand in it as they came.
    OwnedPackage package(makeZip(PackageBuilder().page(kMarkup, {{"a.ttf", std::string(input)}}).entries(), false));
    ZOHandle page = package.page();
    ZOHandle font = ZOPage_getFont(&page, "/a.ttf");
    textFrom(ZOFont_getFontFamilyName, &font);
    textFrom(ZOFont_getFontStyleName, &font);
    ZOFont_isRestricted(&font);
    ZOFont_hasGlyphsFor(&font, "ab");
    // The four calls above share this handle, so a failure in one of them ends the run before
    // drawing.
    if (font.error != ERR_NONE)
        return;
    render(page);
    exportSvg(page);
    exportPdf(*package, {{"Base14FontEmbedding", "DoNotEmbed"}, {"Base14SimilarFonts", "DoNotEmbed"}});
    exportPdf(*package, {{"PDF Conformance", "PDF/A-1B"}, {"BoldSimulationForceText", ""}});
}

} // namespace ZolvyFuzz
