/*
 * Passes calls on a document handle to the part that it names and turns the parts and elements
 * that come back into handles. The guard resolves the handle first, and a failure, thrown here or
 * deeper, ends up in the document's handle with a neutral result for the caller.
 */
#include "api/Guard.h"
#include "markup/Elements.h"
#include "package/FixedDocumentPart.h"
#include "package/FixedDocumentSequencePart.h"
#include "package/FixedPagePart.h"

using namespace ZolvyAccess;
using namespace ZolvyObjects;

ZOHandle ZODocument_getPackage(ZOHandle* document)
{
    // Resolving to the package skips the class check, so a handle of any of its parts will do.
    return guarded<ZAPackage>(document, [](auto& package) { return handleOf(package.getFixedDocumentSequencePart()); });
}

int ZODocument_getDocumentNumber(ZOHandle* document)
{
    return guarded<ZAFixedDocumentPart>(document, [](auto& part) { return part.getDocumentIndex(); });
}

unsigned ZODocument_getNumberOfPages(ZOHandle* document)
{
    return guarded<ZAFixedDocumentPart>(document, [](auto& part) { return part.getNumPages(); });
}

ZOHandle ZODocument_getPage(ZOHandle* document, unsigned index)
{
    return guarded<ZAFixedDocumentPart>(document, [&](auto& part) {
        // With 3 pages, index 2 is the last and 3 throws.
        if (index >= part.getNumPages())
            throw ZAException(ERR_OBJECT_PAGE_NOT_FOUND);
        return handleOf(part.getPagePart(index));
    });
}

int ZODocument_getPageNumberOf(ZOHandle* document, ZOHandle page)
{
    return guarded<ZAFixedDocumentPart>(document, [&](auto& part) {
        // Part ids are unique only within one package, so without this test another package's page
        // could match a page here by its number.
        if (page.owner != document->owner)
            throw ZAException(ERR_ACCESS_UNKNOWN_PAGE);
        return part.getPageIndex(page.partId);
    });
}

ZOHandle ZODocument_createPage(ZOHandle* document)
{
    return guarded<ZAFixedDocumentPart>(document, [](auto& part) { return handleOf(part.createPage()); });
}

int ZODocument_hasDocumentStructure(ZOHandle* document)
{
    return guarded<ZAFixedDocumentPart>(document, [](auto& part) { return part.hasDocumentStructure(); });
}

ElementHandle ZODocument_getDocumentStructure(ZOHandle* document)
{
    return guarded<ZAFixedDocumentPart>(document, [](auto& part) { return part.getDocumentStructure().toHandle(); });
}
