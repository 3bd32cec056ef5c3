#pragma once

#include "package/SourceList.h"
#include "package/XMLPart.h"

#include <optional>

namespace ZCommon {
class ZProgressReporter;
}

namespace ZolvyAccess {

class ZADocumentVisitor;
class ZAFixedPagePart;
class ZAXDocumentStructure;
struct TextReplacement;

/// One document: the list of its pages. Every child element of the root takes a page index.
class ZAFixedDocumentPart : public ZAXMLPart {
public:
    ZAFixedDocumentPart(ZAPackage& package, std::string_view name);

    /// This document's position in its package's sequence.
    std::size_t getDocumentIndex() const;

    std::size_t getNumPages() { return pages_.getItems().size(); }
    PartId getPagePartId(std::size_t index);
    ZAFixedPagePart& getPagePart(std::size_t index);
    /// ERR_ACCESS_UNKNOWN_PAGE when the document does not list the page.
    std::size_t getPageIndex(PartId page);
    SourceList& getPageContents() { return pages_; }

    /// Appends an empty page, which has no size yet.
    ZAFixedPagePart& createPage();
    /// Copies a page of any package, with all that it uses, to `position`, and returns the copy. Past the end it is
    /// appended.
    ZAFixedPagePart& insertPage(std::size_t position, ZAFixedPagePart& page);
    /// The page's resources stay in the package.
    void removePage(std::size_t index);

    /// This document's own structure part, or null.
    ZAXMLPart* findDocumentStructurePart() const;
    bool hasDocumentStructure();
    ZAXDocumentStructure getDocumentStructure();

    /// The position of the page whose PageContent lists the link target `name`.
    std::optional<std::size_t> findLinkTarget(std::string_view name);
    /// Whether the link leads to an element of this document. Once its page is known, both results are written.
    /// Defined with the page visitors.
    bool resolveLink(std::string_view link, PartId& pageId, int& elementPosition);

    /// Applies the replacement to every page, and marks the package as modified when it changes one.
    /// Defined with page editing.
    void replaceText(TextReplacement& job, ZCommon::ZProgressReporter* progress = nullptr);

    void accept(ZAVisitor& visitor) override;
    /// Visits what the document's relationships lead to, then each page after what its relationships lead to, and
    /// last the document. A page that is listed twice is visited once.
    void acceptRecursive(ZADocumentVisitor& visitor, ZCommon::ZProgressReporter* progress = nullptr);

private:
    SourceList pages_;
    std::unordered_map<std::string, std::size_t> linkTargets_;
    std::optional<std::uint64_t> linkTargetsRevision_;
};

} // namespace ZolvyAccess
