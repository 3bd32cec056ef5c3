// The images and fonts that pages are related to.

#include "api/Guard.h"
#include "api/Records.h"
#include "package/FixedDocumentPart.h"
#include "package/FixedDocumentSequencePart.h"
#include "package/FixedPagePart.h"
#include "package/ImagePart.h"
#include "package/Relationships.h"

#include <unordered_set>

using namespace ZCommon;
using namespace ZolvyAccess;
using namespace ZolvyObjects;

namespace {

using Targets = PartIds (ZARelationshipBase::*)();
// A pointer to member chooses between images and fonts, so one walk over the relationships serves
// both.
constexpr Targets kImages = &ZARelationshipBase::getImageTargets;
constexpr Targets kFonts = &ZARelationshipBase::getFontTargets;

/// In order of first use.
PartIds distinctResources(ZAFixedDocumentPart& document, Targets targets)
{
    PartIds ids;
    // The set tells whether an id was met before, and the vector keeps the order: pages with 5, 7
    // and then 7, 3 give 5, 7, 3.
    std::unordered_set<PartId> seen;
    for (size_t index = 0; index < document.getNumPages(); ++index) {
        // A page without a relationship part adds nothing and is no error.
        if (ZARelationshipBase* relationships = document.getPagePart(index).findRelationshipPart()) {
            for (const PartId id : (relationships->*targets)()) {
                if (seen.insert(id).second)
                    ids.push_back(id);
            }
        }
    }
    return ids;
}

int listOfDocument(ZOHandle* document, ZOVector vector, Targets targets)
{
    return guarded<ZAFixedDocumentPart>(document, [&](auto& part) {
        // The old entries go before the pages are walked, so a failure on the way leaves the host
        // an empty list and not a stale one.
        if (PartIds* ids = contentOf(&vector))
            ids->clear();
        return appendTo(vector, distinctResources(part, targets));
    });
}

int listOfPage(ZOHandle* page, ZOVector vector, Targets targets)
{
    // Adds to what the list already holds, whereas listOfDocument starts it afresh. A page with no
    // relationship part leaves the list alone and gives 0.
    return guarded<ZAFixedPagePart>(page, [&](auto& part) {
        ZARelationshipBase* relationships = part.findRelationshipPart();
        return relationships ? appendTo(vector, (relationships->*targets)()) : 0;
    });
}

/// Unlike other failures, an unknown name is told only to the page.
ZOHandle findResource(ZOHandle* page, const char* name, ZOPartType tag)
{
    // The page handle is resolved to its package, so the name is looked up in the whole package
    // and not just among the page's own relationships.
    return guarded<ZAPackage>(page, [&](auto& package) {
        if (const ZAPart* part = package.findPartByName(viewOf(name)))
            return handleOf(*part, tag);
        // Set directly on the page and not thrown, which keeps the failure out of the guard's
        // usual reporting; the host gets an empty handle.
        page->error = ERR_ACCESS_PART_NOT_FOUND;
        return ZOHandle{};
    });
}

/// Finds the images that a document and its pages are related to.
struct ZAVDocumentInfoCollector : ZADocumentVisitor {
    void visitImage(ZAImagePart& image) override { imageIds.insert(image.getId()); }

    std::set<PartId> imageIds;
};

// Each document gets a collector of its own, so ids are unique and ascending within a document but
// can recur across documents: 4, 9 in the first and 4 in the second give 4, 9, 4.
PartIds imagesOfEachDocument(ZAFixedDocumentSequencePart& sequence)
{
    PartIds images;
    for (std::size_t index = 0; index < sequence.getDocumentCount(); ++index) {
        ZAVDocumentInfoCollector collector;
        sequence.getDocumentPart(index).acceptRecursive(collector);
        images.insert(images.end(), collector.imageIds.begin(), collector.imageIds.end());
    }
    return images;
}

} // namespace

int ZOPackage_getImages(ZOHandle* package, ZOVector images)
{
    return guarded<ZAFixedDocumentSequencePart>(package, [=](auto& sequence) {
        // Appends without clearing the host's list first. The 1 below marks success and is not the
        // number of images.
        appendTo(images, imagesOfEachDocument(sequence));
        return 1;
    });
}

int ZOPackage_getFonts(ZOHandle* package)
{
    return guarded<ZAFixedDocumentSequencePart>(package, [](auto& sequence) {
        // Adds up the distinct fonts of each document, so a font used in two documents counts
        // twice.
        size_t fonts = 0;
        for (size_t index = 0; index < sequence.getDocumentCount(); ++index)
            fonts += distinctResources(sequence.getDocumentPart(index), kFonts).size();
        return fonts;
    });
}

int ZODocument_getImages(ZOHandle* document, ZOVector images)
{
    return listOfDocument(document, images, kImages);
}

int ZODocument_getFonts(ZOHandle* document, ZOVector fonts)
{
    return listOfDocument(document, fonts, kFonts);
}

int ZOPage_getImages(ZOHandle* page, ZOVector images)
{
    return listOfPage(page, images, kImages);
}

int ZOPage_getFonts(ZOHandle* page, ZOVector fonts)
{
    return listOfPage(page, fonts, kFonts);
}

ZOHandle ZOPage_getImage(ZOHandle* page, const char* partName)
{
    return findResource(page, partName, ZO_PART_IMAGE);
}

ZOHandle ZOPage_getFont(ZOHandle* page, const char* partName)
{
    return findResource(page, partName, ZO_PART_FONT);
}
