#include "hostile/Jobs.h"

#include "hostile/Ingredients.h"

namespace ZolvyTest {
namespace {

using Path = const std::string&;

int32_t onFirstPage(OwnedPackage& package, auto&& action)
{
    ZOHandle page = package.page();
    if (page.error == ERR_NONE)
        action(&page);
    return page.error;
}

int32_t render(OwnedPackage& package, bool antialias)
{
    // A screen, or a thumbnail for the small inputs.
    const int width = isFullSize ? 1920 : 320, height = width * 9 / 16;
    std::vector<uint8_t> rgb(size_t{3} * width * height);
    return onFirstPage(package, [&](ZOHandle* page) {
        ZOPage_renderToImage(page, rgb.data(), width, height, antialias, false);
    });
}

int32_t exportPdf(OwnedPackage& package, Path path, const char* conformance)
{
    OwnedOptions options(ZOOptions_new());
    ZOOptions_setOption(&options, "Outline", "");
    ZOOptions_setOption(&options, "PDF Conformance", conformance);
    ZOPackage_exportToPDFWithOptions(&package, path.c_str(), nullptr, nullptr, *options);
    return package->error;
}

int32_t save(OwnedPackage& package, Path path)
{
    ZOPackage_writePackageToFile(&package, path.c_str());
    return package->error;
}

int32_t merge(OwnedPackage& package, Path path)
{
    OwnedPackage merged(ZOPackage_create(false, "merged.xps"));
    ZOPackage_addDocument(&merged, package.document(), nullptr, nullptr);
    return merged->error != ERR_NONE ? merged->error : save(merged, path);
}

int32_t insertPage(OwnedPackage& package, Path path)
{
    ZOHandle document = package.document();
    const int32_t error = ZODocument_insertPage(&document, package.page(), 0).error;
    if (error != ERR_NONE || document.error != ERR_NONE)
        return error != ERR_NONE ? error : document.error;
    ZODocument_removePage(&document, 1);
    return document.error != ERR_NONE ? document.error : save(package, path);
}

int32_t copyOnTop(OwnedPackage& package, Path path)
{
    OwnedPackage other(ZOPackage_create(true, "other.xps"));
    ZOHandle document = other.document();
    ZOHandle page = ZODocument_createPage(&document);
    const int32_t error = ZOPage_copyPageOnTop(&page, package.page()).error;
    return error != ERR_NONE ? error : page.error != ERR_NONE ? page.error : save(other, path);
}

const Job kJobs[] = {
    {"render", [](OwnedPackage& package, Path) { return render(package, false); }},
    {"antialias", [](OwnedPackage& package, Path) { return render(package, true); }},
    {"SVG",
     [](OwnedPackage& package, Path path) {
         return onFirstPage(package, [&](ZOHandle* page) { ZOPage_exportToSVG(page, path.c_str()); });
     }},
    {"PDF", [](OwnedPackage& package, Path path) { return exportPdf(package, path, ""); }},
    {"PDF/A", [](OwnedPackage& package, Path path) { return exportPdf(package, path, "PDF/A-1B"); }},
    {"merge", merge},
    {"insert", insertPage},
    {"overlay", copyOnTop},
    {"search",
     [](OwnedPackage& package, Path) {
         return onFirstPage(package, [](ZOHandle* page) { ZOPage_findAndSelectTextAll(page, "a"); });
     }},
    {"flatten", [](OwnedPackage& package, Path) { return onFirstPage(package, ZOPage_flattenTransparency); }},
    {"save", save},
};

} // namespace

std::span<const Job> allJobs()
{
    return kJobs;
}

} // namespace ZolvyTest
