#include "render/targets/SvgRenderer.h"

#include "common/ExportGuard.h"
#include "common/FileOutputStream.h"
#include "package/FixedPagePart.h"
#include "render/VisitorRenderer.h"
#include "render/painting/RecordingKeeper.h"
#include "render/targets/Points.h"

#include <cairo-svg.h>

namespace ZolvyAccess {
namespace {

cairo_status_t writeFileOutput(void* file, const unsigned char* bytes, unsigned length) noexcept
{
    const int32_t error = ZCommon::errorOf([&] { static_cast<ZCommon::ZOutputStream*>(file)->write(bytes, length); });
    return error == ERR_NONE ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

} // namespace

void exportPageToSVG(const std::string& path, ZAFixedPagePart& page)
{
    ZCommon::ZFileOutputStream file(path);
    const Box bounds = boundsInPoints(page.getPageSize());
    RecordingKeeper recordings;
    const ZolvyDrawing::SurfaceRef surface(cairo_svg_surface_create_for_stream(
        writeFileOutput, static_cast<ZCommon::ZOutputStream*>(&file), bounds.right, bounds.bottom));

    TargetTraits traits = TargetTraits::scalable();
    traits.reflectsImages = false;
    traits.trimsGroups = true;
    traits.recordings = &recordings;
    traits.repeatsEveryImage = true;
    ZAXVisitorRenderer(page.getPackage(), traits).renderFixedPage(page, {surface.get(), bounds, kPageToPoints});
    cairo_surface_finish(surface.get());
    throwOnFailure(cairo_surface_status(surface.get()));
    file.commit();
}

} // namespace ZolvyAccess
