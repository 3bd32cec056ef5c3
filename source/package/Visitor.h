#pragma once

#include <cstddef>

namespace ZolvyAccess {

class ZAFixedDocumentPart;
class ZAFixedPagePart;
class ZAFontPart;
class ZAImagePart;
class ZAPart;
class ZARelationship;

/// Has an operation for each kind of part that some visitor treats apart; by default they all lead to visitPart.
class ZAVisitor {
public:
    virtual ~ZAVisitor() = default;

    virtual void visitRelationship(ZARelationship& part);
    virtual void visitImage(ZAImagePart& part);
    virtual void visitFont(ZAFontPart& part);
    virtual void visitFixedPage(ZAFixedPagePart& part);
    virtual void visitFixedDocument(ZAFixedDocumentPart& part);
    virtual void visitPart(ZAPart&) {}
};

/// A visitor for ZAFixedDocumentPart::acceptRecursive, which tells it the page that it is in.
class ZADocumentVisitor : public ZAVisitor {
public:
    std::size_t getPageIndex() const { return pageIndex_; }
    void setPageIndex(std::size_t index) { pageIndex_ = index; }

private:
    std::size_t pageIndex_ = 0;
};

} // namespace ZolvyAccess
