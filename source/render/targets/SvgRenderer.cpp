/*
 * Exports a page as SVG in two steps. drawSvg() lets cairo write the whole document into a string,
 * then writeWithClipRules() copies it to the file and completes the clip definitions. The text
 * must be whole by then, because all uses of clips are collected before the first definition is
 * written.
 */
#include "render/targets/SvgRenderer.h"

#include "common/ExportGuard.h"
#include "common/FileOutputStream.h"
#include "package/FixedPagePart.h"
#include "render/VisitorRenderer.h"
#include "render/painting/RecordingKeeper.h"
#include "render/targets/Points.h"

#include <cairo-svg.h>

#include <unordered_set>

namespace ZolvyAccess {
namespace {

// cairo calls this from C code, which no exception may cross, so a failed append becomes a status.
cairo_status_t appendOutput(void* text, const unsigned char* bytes, unsigned length) noexcept
{
    const int32_t error = ZCommon::errorOf(
        [&] { static_cast<std::string*>(text)->append(reinterpret_cast<const char*>(bytes), length); });
    return error == ERR_NONE ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_NO_MEMORY;
}

std::string drawSvg(ZAFixedPagePart& page)
{
    std::string svg;
    const Box bounds = boundsInPoints(page.getPageSize());
    // Declared before the surface, so that it outlives it.
    RecordingKeeper recordings;
    const ZolvyDrawing::SurfaceRef surface(
        cairo_svg_surface_create_for_stream(appendOutput, &svg, bounds.right, bounds.bottom));

    TargetTraits traits = TargetTraits::scalable();
    traits.reflectsImages = false;
    traits.trimsGroups = true;
    traits.recordings = &recordings;
    traits.repeatsEveryImage = true;
    traits.displacesMasks = true;
    traits.outlinesGlyphs = true;
    traits.embedsPng = true;
    ImageSurfaceCache images(std::nullopt);
    ZAXVisitorRenderer(page.getPackage(), traits, &images).renderFixedPage(page, {surface.get(), bounds, kPageToPoints});
    // Finishing writes the rest of the document into the string, so it must come before the check
    // and the return.
    cairo_surface_finish(surface.get());
    throwOnFailure(cairo_surface_status(surface.get()));
    return svg;
}

/// cairo 1.16 states a clip's rule on the element that is clipped, but readers look for it on the clip.
void writeWithClipRules(std::string_view svg, ZCommon::ZOutputStream& file)
{
    constexpr std::string_view kEvenOddUse = R"text()" clip-rule="evenodd")text";
    constexpr std::string_view kDefinition = R"(<clipPath id=")";
    constexpr std::string_view kEvenOdd = R"(" clip-rule="evenodd)";

    std::unordered_set<std::string_view> evenOddClips;
    for (size_t end = svg.find(kEvenOddUse); end != svg.npos; end = svg.find(kEvenOddUse, end + 1)) {
        // The match begins at the parenthesis that closes url(#clip5), so the id is what follows
        // the last # before it.
        const size_t start = svg.rfind('#', end) + 1;
        evenOddClips.insert(svg.substr(start, end - start));
    }

    for (size_t at = svg.find(kDefinition); at != svg.npos; at = svg.find(kDefinition)) {
        const size_t start = at + kDefinition.size();
        const std::string_view id = svg.substr(start, svg.find('"', start) - start);
        // The rule goes in before the quote that closes the id, which then closes the rule
        // instead: id="clip5" becomes id="clip5" clip-rule="evenodd".
        file.writeString(svg.substr(0, start + id.size()));
        if (evenOddClips.contains(id))
            file.writeString(kEvenOdd);
        // Only the view moves on; the ids in the set still point into the caller's text.
        svg.remove_prefix(start + id.size());
    }
    file.writeString(svg);
}

} // namespace

void exportPageToSVG(const std::string& path, ZAFixedPagePart& page)
{
    ZCommon::ZFileOutputStream file(path);
    writeWithClipRules(drawSvg(page), file);
    // Reached only when drawing and writing have thrown nothing.
    file.commit();
}

} // namespace ZolvyAccess
