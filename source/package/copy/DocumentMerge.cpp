// Appending a document of one package to another.

#include "package/FixedDocumentPart.h"
#include "package/FixedDocumentSequencePart.h"
#include "package/FixedPagePart.h"
#include "package/Package.h"
#include "package/PartNames.h"
#include "package/Relationships.h"
#include "package/Visitor.h"
#include "package/copy/PartCopier.h"

namespace ZolvyAccess {
namespace {

class ZADocumentMergeVisitor final : public ZADocumentVisitor {
public:
    ZADocumentMergeVisitor(ZAFixedDocumentPart& document, ZAPackage& target)
        : target_(target), documentIndex_(target.getFixedDocumentSequencePart().getDocumentCount()),
          copier_(target, documentIndex_, PartCopier::Policy::Copy)
    {
        // All names come first, because a link can lead to a page that has not been copied yet.
        copier_.redirect(document, makeCanonicalPartName(documentIndex_, 0, {.package = &target}, document.getName(),
                                                         ZO_PART_FIXED_DOCUMENT));
        std::unordered_set<PartId> named;
        for (const SourceList::Item& item : document.getPageContents().getItems())
            if (item.part && named.insert(item.part->getId()).second)
                copier_.redirect(*item.part, reservePageName(*item.part));

        copier_.copyRelationships(document);
        if (ZAPart* structure = document.findDocumentStructurePart())
            structure_ = copier_.copyResource(*structure);
    }

    void visitFixedPage(ZAFixedPagePart& page) override
    {
        copier_.setPage(page, getPageIndex());
        copier_.copyRelationships(page);
        auto& copy = copier_.copyListedPart(page).as<ZAFixedPagePart>();
        copy.compact();
        pages_.push_back(&copy);
    }

    void visitFixedDocument(ZAFixedDocumentPart& document) override
    {
        auto& copy = copier_.copyListedPart(document).as<ZAFixedDocumentPart>();
        for (ZAFixedPagePart* page : pages_) {
            page->setOwnerDocumentId(copy.getId());
            // They may lead to later pages.
            if (ZARelationshipBase* relationships = page->findRelationshipPart())
                relationships->forgetTargets();
        }
        if (structure_ && !copy.ensureRelationshipPart().hasTarget(structure_->getId()))
            copy.ensureRelationshipPart().addRelationship(*structure_, RelationshipType::DocumentStructure);
        target_.getFixedDocumentSequencePart().addDocumentReference(copy);
        copier_.keep();
    }

private:
    /// A page keeps its file name, unless another page has it too.
    std::string reservePageName(const ZAPart& page)
    {
        const std::string canonical = makeCanonicalPartName(documentIndex_, 0, {}, page.getName(), ZO_PART_FIXED_PAGE);
        std::string name = canonical;
        unsigned& variant = nextVariant_[partNameKey(canonical)];
        while (!target_.isPartNameFree(name) || !reservedNames_.insert(partNameKey(name)).second)
            name = insertNameSuffix(canonical, std::to_string(variant++));
        return name;
    }

    ZAPackage& target_;
    std::size_t documentIndex_;
    PartCopier copier_;
    std::unordered_set<std::string> reservedNames_;
    std::unordered_map<std::string, unsigned> nextVariant_;
    std::vector<ZAFixedPagePart*> pages_;
    ZAPart* structure_ = nullptr;
};

} // namespace

void ZAPackage::mergeDocument(ZAFixedDocumentPart& document, ZCommon::ZProgressReporter& progress)
{
    ZADocumentMergeVisitor visitor(document, *this);
    document.acceptRecursive(visitor, &progress);
}

} // namespace ZolvyAccess
