// Copying a page into a document, and taking one out.

#include "package/FixedDocumentPart.h"
#include "package/FixedPagePart.h"
#include "package/Package.h"
#include "package/PartNames.h"
#include "package/Relationships.h"
#include "package/UnlessDamaged.h"
#include "package/Visitor.h"
#include "package/copy/PageRenaming.h"
#include "package/copy/PartCopier.h"

namespace ZolvyAccess {
namespace {

/// Removes the relationships to a page, and finds the lists that may have it.
class ZAPageDeleteVisitor final : public ZAVisitor {
public:
    explicit ZAPageDeleteVisitor(const ZAPart& page) : page_(page) {}

    void visitRelationship(ZARelationship& part) override
    {
        unlessDamaged([&] { part.removeRelationshipTo(page_); });
    }

    void visitFixedDocument(ZAFixedDocumentPart& part) override
    {
        if (part.getPageContents().hasRoot())
            lists_.push_back(&part.getPageContents());
    }

    /// Edits each list in one step: a list that cannot be edited stays as it was.
    void unlist()
    {
        for (SourceList* list : lists_)
            list->remove(page_.getId());
    }

private:
    const ZAPart& page_;
    std::vector<SourceList*> lists_;
};

} // namespace

ZAFixedPagePart& ZAFixedDocumentPart::insertPage(std::size_t position, ZAFixedPagePart& page)
{
    ZAPackage& package = getPackage();
    const std::size_t documentIndex = getDocumentIndex();
    const std::size_t pageIndex = std::min(position, getNumPages());
    shiftPageNames(*this, pageIndex);

    PartCopier copier(package, documentIndex, PartCopier::Policy::ShareEqual,
                      getNumPages() == 0 ? 0 : package.findUnusedPartNumber());
    copier.setPage(page, pageIndex);
    copier.redirectDocumentOf(page, *this);
    copier.redirect(page, package.makeUnusedPartName(newPageName(documentIndex, pageIndex)));
    copier.copyRelationships(page);
    auto& copy = copier.copyListedPart(page).as<ZAFixedPagePart>();
    copy.compact();
    copy.setOwnerDocumentId(getId());
    pages_.insert(pageIndex, copy);
    copier.keep();
    return copy;
}

void ZAFixedDocumentPart::removePage(std::size_t index)
{
    ZAFixedPagePart& page = getPagePart(index);
    ZAPart* relationships = page.findRelationshipPart();
    ZAPageDeleteVisitor visitor(page);
    getPackage().visitParts(visitor);
    // The last step that can fail, for want of memory, is taking the page out of its list.
    visitor.unlist();
    getPackage().removePart(page, relationships);
}

} // namespace ZolvyAccess
