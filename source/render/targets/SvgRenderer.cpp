#include "render/targets/SvgRenderer.h"

#include "common/ExportGuard.h"
#include "common/FileOutputStream.h"
#include "package/FixedPagePart.h"
#include "render/VisitorRenderer.h"

#include <cairo-svg.h>

namespace ZolvyAccess {
namespace {

constexpr double kPointsPerPageUnit = 72.0 / 96;

cairo_status_t writeFileOutput(void* file, const unsigned char* bytes, unsigned length) noexcept
{
    const int32_t error = ZCommon::errorOf([&] { static_cast<ZCommon::ZOutputStream*>(file)->write(bytes, length); });
    return error == ERR_NONE ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

double toPoints(double length)
{
    return std::clamp(length * kPointsPerPageUnit, 0.0, kDeviceReach / 2);
}

} // namespace

void exportPageToSVG(const std::string& path, ZAFixedPagePart& page)
{
    ZCommon::ZFileOutputStream file(path);
    const PageSize size = page.getPageSize();
    const Box bounds{0, 0, toPoints(size.height), toPoints(size.width)};
    const ZolvyDrawing::SurfaceRef surface(cairo_svg_surface_create_for_stream(
        writeFileOutput, static_cast<ZCommon::ZOutputStream*>(&file), bounds.right, bounds.bottom));

    TargetTraits traits = TargetTraits::scalable();
    traits.reflectsImages = false;
    ZAXVisitorRenderer(page.getPackage(), traits)
        .renderFixedPage(page, {surface.get(), bounds, Matrix::scaling(kPointsPerPageUnit, kPointsPerPageUnit)});
    cairo_surface_finish(surface.get());
    throwOnFailure(cairo_surface_status(surface.get()));
    file.commit();
}

} // namespace ZolvyAccess
