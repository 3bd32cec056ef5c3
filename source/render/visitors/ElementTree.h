#pragma once

// For whoever debugs a document: the element tree of a page as a visitor walks it.

#include "markup/Visitor.h"

#include <ostream>
#include <string>

namespace ZolvyAccess {

/// Writes a line for every element that it visits and for every one that it leaves, and flushes each, so that a walk
/// that fails still shows how far it came. Lines inside a Canvas are indented by one more tab, and Glyphs and Path
/// elements add their font, text and geometry.
class ZAXVisitorTest : public ZAXUniformVisitor {
public:
    explicit ZAXVisitorTest(std::ostream& out) : out_(out) {}

    bool visitCanvas(ZAXCanvas canvas) override;
    void leaveCanvas(ZAXCanvas canvas) override;
    bool visitGlyphs(ZAXGlyphs glyphs) override;
    bool visitPath(ZAXPath path) override;

private:
    bool visitElement(const ZAXBase& element, std::string_view viewName) override;
    void leaveElement(const ZAXBase& element, std::string_view viewName) override;
    void writeDetail(std::string_view label, std::string_view text);

    std::ostream& out_;
    std::string indentation_;
};

} // namespace ZolvyAccess
