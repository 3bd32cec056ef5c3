/*
 * Runs each benchmark job through the library's C interface and turns the error codes kept in its
 * handles into exceptions. The jobs share a chain of helpers: one opens and destroys a package,
 * the next reads it from a path, and two more walk its documents and pages. Each helper lends a
 * handle to a callable and checks that handle once the callable returns, so most jobs need no
 * error handling of their own.
 */
#include "Jobs.h"

#include <zolvy/zolvy.h>

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace ZolvyBench {
namespace {

// Takes anything with an error field, a ZOString as well as a handle. A code stays where it arose,
// so one check after several calls covers them all.
template <class Record>
void check(const Record& record)
{
    if (record.error == ERR_NONE)
        return;
    char message[32];
    std::snprintf(message, sizeof message, "error 0x%04x", record.error);
    throw std::runtime_error(message);
}

// The work gets a reference to this function's own copy of the handle, so an error from its calls
// is there for the check that follows.
template <class Work>
void withPackage(ZOHandle package, Work work)
{
    work(package);
    check(package);
    ZOPackage_destroyPackage(&package);
}

template <class Work>
void withFile(const std::string& path, Work work)
{
    withPackage(ZOPackage_readPackageFromFile(path.c_str()), work);
}

template <class Work>
void forEachDocument(const std::string& path, Work work)
{
    withFile(path, [&](ZOHandle& package) {
        for (unsigned index = 0; index < ZOPackage_getNumberOfDocuments(&package); ++index) {
            ZOHandle document = ZOPackage_getDocument(&package, index);
            work(document);
            // An error here need not show in the package, nor one of the package here, so each
            // level checks its own handle. The innermost one throws first.
            check(document);
        }
    });
}

template <class Work>
void forEachPage(const std::string& path, Work work)
{
    forEachDocument(path, [&](ZOHandle& document) {
        for (unsigned index = 0; index < ZODocument_getNumberOfPages(&document); ++index) {
            ZOHandle page = ZODocument_getPage(&document, index);
            double width = 0, height = 0;
            ZOPage_getPageSize(&page, &width, &height);
            // Rounds to the nearest whole pixel at one pixel a unit: a width of 793.7 becomes 794.
            work(page, static_cast<int>(std::lround(width)), static_cast<int>(std::lround(height)));
            check(page);
        }
    });
}

/// Gives the package a page with one line of text, and returns that text's object id.
int addTemplatePage(ZOHandle& package, const std::string& fontFile)
{
    ZOHandle document = ZOPackage_getDocument(&package, 0);
    ZOHandle page = ZODocument_createPage(&document);
    ZOHandle font = ZOPage_addFontFile(&page, fontFile.c_str());
    ZOString fontName = ZOString_new();
    ZOHandler_getPartName(&font, &fontName);

    // The font has to be in the page already, since the markup refers to it by its part name. The
    // concatenation copies that name, which is why the ZOString can go right after.
    const std::string markup =
        "<FixedPage xmlns='http://schemas.microsoft.com/xps/2005/06' xml:lang='en' Width='816' Height='1056'>"
        "<Glyphs Fill='#000000' FontRenderingEmSize='20' OriginX='96' OriginY='96' UnicodeString='Name' FontUri='/" +
        std::string(ZOString_c_str(&fontName)) + "'/></FixedPage>";
    ZOString_delete(&fontName);
    ZOXMLPartBased_replaceContentStream(&page, markup.data(), static_cast<int>(markup.size()));

    ElementHandle root = ZOPage_getFixedPage(&page);
    // Checked before the position is used, because the id of a text that could not be made would
    // only fail later, inside the script.
    check(page);
    return ZAXFixedPage_getGlyphs(&root, 0).position;
}

// The refs tie the script together: template is the key under which generate passes its package in
// memory, and letters is the file that the first action creates and the second fills. Values go
// between single quotes unescaped, so they must hold no character that XML reserves there.
std::string generatorScript(const std::string& csv, const std::string& output, int textId)
{
    const auto parameter = [](const std::string& name, const std::string& value) {
        return "<parameter name='" + name + "' value='" + value + "'/>";
    };
    return "<job><file ref='template' type='input' location='memory'/>"
           "<file ref='letters' type='output' path='" +
           output +
           "'/><script><actions>"
           "<action id='package_create' ver='1'><out ref='letters'/>" +
           parameter("addEmptyDocument", "true") +
           "</action>"
           "<action id='document_generator' ver='1'><in ref='template'/><out ref='letters'/>" +
           parameter("csv", csv) + parameter("numberOfSelections", "1") +
           parameter("selectedID[0]", std::to_string(textId)) + "</action></actions></script></job>";
}

} // namespace

void open(const std::string& input)
{
    withFile(input, [](ZOHandle&) {});
}

// The work is empty, yet the walk still fetches every page and asks its size.
void fetchPages(const std::string& input)
{
    forEachPage(input, [](ZOHandle&, int, int) {});
}

void render(const std::string& input, bool antialias)
{
    std::vector<unsigned char> pixels;
    forEachPage(input, [&](ZOHandle& page, int width, int height) {
        // Starting with a size_t keeps the product out of int. A page of 816 by 1056 takes
        // 2,585,088 bytes, and pages of equal size reuse the buffer.
        pixels.resize(size_t{3} * width * height);
        ZOPage_renderToImage(&page, pixels.data(), width, height, antialias, 0);
        ZOPage_releaseMemoryFromImages(&page);
    });
}

void exportToPdf(const std::string& input, const std::string& output)
{
    withFile(input, [&](ZOHandle& package) { ZOPackage_exportToPDF(&package, output.c_str(), nullptr, nullptr); });
}

void save(const std::string& input, const std::string& output)
{
    withFile(input, [&](ZOHandle& package) { ZOPackage_writePackageToFile(&package, output.c_str()); });
}

void merge(const std::string& input, const std::string& output)
{
    withPackage(ZOPackage_create(0, nullptr), [&](ZOHandle& merged) {
        forEachDocument(input, [&](ZOHandle& document) { ZOPackage_addDocument(&merged, document, nullptr, nullptr); });
        // The source package is already destroyed here, as forEachDocument has returned, so the
        // merged one must be able to stand without it.
        ZOPackage_writePackageToFile(&merged, output.c_str());
    });
}

std::string findFont()
{
    ZOString found = ZOString_new();
    ZOUtility_getSuitableFontForFamilyAndStyle(&found, "Liberation Sans", "Regular", nullptr, nullptr);
    check(found);
    // Copied, because the characters belong to the ZOString deleted next.
    const std::string path = ZOString_c_str(&found);
    ZOString_delete(&found);
    return path;
}

void generate(const std::string& csv, const std::string& font, const std::string& output)
{
    withPackage(ZOPackage_create(1, nullptr), [&](ZOHandle& package) {
        const std::string script = generatorScript(csv, output, addTemplatePage(package, font));
        ZOPackageMap inputs = ZOPackageMap_new();
        ZOPackageMap_addEntry(&inputs, "template", package);
        ZOString log = ZOString_new();
        if (!ZOUtility_runScript(script.c_str(), &inputs, nullptr, nullptr, nullptr, &log)) {
            // An error code of the log itself goes first; otherwise the log's text says why the
            // script failed.
            check(log);
            throw std::runtime_error(ZOString_c_str(&log));
        }
        ZOString_delete(&log);
        ZOPackageMap_delete(&inputs);
    });
}

} // namespace ZolvyBench
