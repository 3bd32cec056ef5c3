// The input is a ZIP container, or else a list of its entries: each a line with the name, the content and a divider.
// No checksum stands between such a list and the readers of the parts.

#include "Harness.h"
#include "Operations.h"

#include "support/PackageBuilder.h"

namespace ZolvyFuzz {
namespace {

using namespace ZolvyTest;

// These two limits bound the time for one input. Indexes past the end are tried as well, and the
// failed handle is passed on.
constexpr unsigned kDocumentsToTry = 2;
constexpr unsigned kPagesToTry = 2;

// Input that begins like a ZIP file is used as it is. Anything else is split at the form feeds,
// and each piece at its first line break: "a\nx\f" gives the entry "a" with the content "x". A
// piece without a line break is all name and has no content.
std::string containerOf(std::string_view input)
{
    if (input.starts_with("PK"))
        return std::string(input);
    std::vector<Entry> entries;
    while (!input.empty()) {
        std::string_view entry = takeField(input);
        const std::string name(takeField(entry, '\n'));
        // Long names are cut to 1000 characters.
        entries.emplace_back(name.substr(0, 1000), std::string(entry));
    }
    return makeZip(entries, false);
}

/// Calls an export with a copy of the handle, so that its error stops no other.
template <class Export, class... Arguments>
auto attempt(Export function, ZOHandle handle, Arguments... arguments)
{
    // The address is that of the parameter, so an error is set in this call's copy and the
    // caller's handle stays as it was.
    return function(&handle, arguments...);
}

void inspect(ZOHandle package)
{
    OwnedVector parts(package);
    OwnedString text;
    attempt(ZOPackage_getParts, package, *parts);
    attempt(ZOPackage_getImages, package, *parts);
    attempt(ZOPackage_getFonts, package);
    // The inner result goes on unchecked, so the outer function also meets handles of things that
    // the package lacks.
    attempt(ZOXMLPartBased_getContentStreamLength, attempt(ZOPackage_getPrintTicket, package));
    attempt(ZOThumbnail_getImageSize, attempt(ZOPackage_getThumbnail, package));
    const ZOHandle properties = attempt(ZOPackage_createCoreProperties, package);
    attempt(ZOCoreProperties_getProperty, properties, ZO_PROPERTY_CREATOR, &text);
    attempt(ZOCoreProperties_setProperty, properties, ZO_PROPERTY_TITLE, "Title");
}

void rearrange(ZOHandle document, ZOHandle otherDocument)
{
    unsigned short partId = 0;
    int position = 0;
    attempt(ZODocument_getDocumentStructure, document);
    attempt(ZODocument_resolveLink, document, "#Top", &partId, &position);
    for (unsigned i = 0; i < kPagesToTry; ++i) {
        const ZOHandle page = attempt(ZODocument_getPage, document, i);
        render(page);
        attempt(ZOPage_getStoryFragments, page);
        attempt(ZOPartWithResources_getThumbnail, page);
        // The page is inserted into the other document, and its content is then laid once more
        // over the inserted page.
        attempt(ZOPage_copyPageOnTop, attempt(ZODocument_insertPage, otherDocument, page, 0), page);
        attempt(ZOPage_normalizeContentStream, page);
    }
    // The first page is inserted again behind itself before the original is removed, so that the
    // document need not become empty in between.
    attempt(ZODocument_insertPage, document, attempt(ZODocument_getPage, document, 0), 1);
    attempt(ZODocument_removePage, document, 0);
    attempt(ZODocument_createPage, document);
}

} // namespace

void fuzz(std::string_view input, const ScratchFolder&)
{
    OwnedPackage package(containerOf(input));
    if (package->error != ERR_NONE)
        return;
    // Saving comes first, while the package is still as it was read.
    saveAndReopen(*package);
    exportPdf(*package, {{"Outline", ""}});
    inspect(*package);

    OwnedPackage other = ZOPackage_create(true, nullptr);
    for (unsigned i = 0; i < kDocumentsToTry; ++i) {
        const ZOHandle document = attempt(ZOPackage_getDocument, *package, i);
        // The first document goes to the other package, the second back into the package that it
        // came from.
        attempt(ZOPackage_addDocument, i == 0 ? *other : *package, document, nullptr, nullptr);
        rearrange(document, other.document());
    }
    // Both packages are saved again, now that the loop has changed them.
    saveAndReopen(*package);
    saveAndReopen(*other);
}

} // namespace ZolvyFuzz
