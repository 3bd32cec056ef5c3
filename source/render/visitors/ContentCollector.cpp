/*
 * Joins the text of a page's Glyphs elements in the order in which the walk meets them, with
 * nothing put between runs; a run without a UnicodeString adds nothing.
 */
#include "markup/Elements.h"
#include "markup/Visitor.h"
#include "package/FixedPagePart.h"
#include "render/visitors/RunText.h"

namespace ZolvyAccess {

namespace {

struct ZAVDocumentContentCollector : ZAXVisitor {
    bool visitGlyphs(ZAXGlyphs glyphs) override
    {
        text += readRunText(glyphs).value_or("");
        return true;
    }

    std::string text;
};

} // namespace

std::string ZAFixedPagePart::getTextContent()
{
    ZAVDocumentContentCollector collector;
    getFixedPage().accept(collector);
    return std::move(collector.text);
}

} // namespace ZolvyAccess
