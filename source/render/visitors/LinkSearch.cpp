/*
 * Maps the names of a page's elements to their object ids, and resolves links with that map. A
 * link takes two steps: the package finds the document and page, then that page is searched for
 * the target name. The map is built anew at each call, so every lookup costs a walk.
 */
#include "markup/Visitor.h"
#include "package/FixedDocumentPart.h"
#include "package/Package.h"
#include "render/visitors/Objects.h"

namespace ZolvyAccess {

namespace {

/// Gathers the names by which links and the document structure refer to a page's elements.
struct ZAXVLinkSearch : ZAXVisitor {
    bool visitFixedPage(ZAXFixedPage page) override { return note(page); }
    bool visitCanvas(ZAXCanvas canvas) override { return note(canvas); }
    bool visitPath(ZAXPath path) override { return note(path); }
    bool visitGlyphs(ZAXGlyphs glyphs) override { return note(glyphs); }

    template <class View>
    bool note(const View& element)
    {
        // When a name occurs twice, the element visited last wins. An element without a name is
        // passed over, but the walk goes on into it.
        if (const AttributeText name = element.findName())
            elements.insert_or_assign(std::string(*name), objectIdOf(element));
        return true;
    }

    std::map<std::string, ObjectId, std::less<>> elements;
};

} // namespace

std::map<std::string, ObjectId, std::less<>> ZAFixedPagePart::getNamedElements()
{
    ZAXVLinkSearch search;
    getFixedPage().accept(search);
    return std::move(search.elements);
}

std::optional<ObjectId> ZAFixedPagePart::findNamedElement(std::string_view name)
{
    const auto elements = getNamedElements();
    const auto found = elements.find(name);
    return found == elements.end() ? std::nullopt : std::optional(found->second);
}

bool ZAFixedDocumentPart::resolveLink(std::string_view link, PartId& pageId, ObjectId& elementPosition)
{
    const std::optional<LinkDestination> destination = getPackage().resolveLinkToPage(link, this);
    if (!destination || !destination->page)
        return false;

    // From here on both outputs are written, even when the result is false: a missing element
    // gives position 0, and a page of another document still gives its id.
    const std::optional<ObjectId> element = destination->page->findNamedElement(destination->targetName);
    pageId = destination->page->getId();
    elementPosition = element.value_or(0);
    return element && destination->document == this;
}

} // namespace ZolvyAccess
