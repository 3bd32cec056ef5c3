/*
 * Keeps the package's documents in two places: the ids registered in memory and the
 * DocumentReference elements of the root's markup. Counting and access by index use the ids, while
 * the search for a document's position reads the markup. Adding a document therefore has to change
 * both or neither.
 */
#include "package/FixedDocumentSequencePart.h"

#include "package/FixedDocumentPart.h"
#include "package/ListMarkup.h"
#include "package/Package.h"

namespace ZolvyAccess {

ZAFixedDocumentSequencePart::ZAFixedDocumentSequencePart(ZAPackage& package, std::string_view name)
    : ZAXMLPart(package, name, ZO_PART_FIXED_DOCUMENT_SEQUENCE),
      references_(*this, "FixedDocumentSequence", "DocumentReference", ZO_PART_FIXED_DOCUMENT)
{
}

void ZAFixedDocumentSequencePart::registerDocument(PartId document)
{
    if (documentIds_.size() == kMaxDocuments)
        throw ZAException(ERR_INTERNAL_OVERFLOW);
    documentIds_.push_back(document);
}

PartId ZAFixedDocumentSequencePart::getDocumentId(std::size_t index) const
{
    if (index >= documentIds_.size())
        throw ZAException(ERR_INTERNAL_OVERFLOW);
    return documentIds_[index];
}

ZAFixedDocumentPart& ZAFixedDocumentSequencePart::getDocumentPart(std::size_t index) const
{
    return getPackage().getPartById(getDocumentId(index)).as<ZAFixedDocumentPart>();
}

std::size_t ZAFixedDocumentSequencePart::getDocumentIndex(PartId document)
{
    if (const std::optional<std::size_t> position = references_.findPosition(document))
        return *position;
    throw ZAException(ERR_ACCESS_UNKNOWN_DOCUMENT);
}

void ZAFixedDocumentSequencePart::addDocumentReference(ZAFixedDocumentPart& document)
{
    // Goes first because it enforces the limit: with 8192 documents it throws before the markup is
    // touched. Once it has succeeded, a failed insertion has to take the id back.
    registerDocument(document.getId());
    try {
        references_.insert(kAppend, document);
    } catch (...) {
        documentIds_.pop_back();
        throw;
    }
}

} // namespace ZolvyAccess
