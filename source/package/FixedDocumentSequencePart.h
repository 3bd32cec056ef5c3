#pragma once

#include "package/SourceList.h"
#include "package/XMLPart.h"

#include <vector>

namespace ZolvyAccess {

class ZAFixedDocumentPart;

/// The root of a package: the list of its documents.
class ZAFixedDocumentSequencePart : public ZAXMLPart {
public:
    static constexpr std::size_t kMaxDocuments = 8'192;

    ZAFixedDocumentSequencePart(ZAPackage& package, std::string_view name);

    std::vector<PartReference> getDocumentSources() { return references_.getSources(); }
    /// Counts a document that the markup names already; ERR_INTERNAL_OVERFLOW beyond kMaxDocuments.
    void registerDocument(PartId document);

    std::size_t getDocumentCount() const { return documentIds_.size(); }
    /// ERR_INTERNAL_OVERFLOW past the end.
    PartId getDocumentId(std::size_t index) const;
    ZAFixedDocumentPart& getDocumentPart(std::size_t index) const;
    /// The position among the root's children of the first reference to it; else ERR_ACCESS_UNKNOWN_DOCUMENT.
    std::size_t getDocumentIndex(PartId document);

    void addDocumentReference(ZAFixedDocumentPart& document);

private:
    std::vector<PartId> documentIds_;
    SourceList references_;
};

} // namespace ZolvyAccess
