/*
 * Gives typed access to one page's markup and to the parts tied to it. Views and the page size are
 * made from the markup at each call instead of being kept here, and the owner is stored as an id
 * that the package resolves. Story fragments are found through the page's relationships.
 */
#include "package/FixedPagePart.h"

#include "markup/Elements.h"
#include "package/FixedDocumentPart.h"
#include "package/ListMarkup.h"
#include "package/Package.h"
#include "package/Relationships.h"
#include "package/Visitor.h"

#include <algorithm>

namespace ZolvyAccess {

using ZolvyXML::XmlNavigator;

ZAFixedPagePart::ZAFixedPagePart(ZAPackage& package, std::string_view name)
    : ZAXMLPart(package, name, ZO_PART_FIXED_PAGE)
{
}

ZAFixedDocumentPart& ZAFixedPagePart::getOwnerDocument() const
{
    // The id is 0 until setOwnerDocumentId has been called, and 0 is looked up like any other id.
    return getPackage().getPartById(ownerDocumentId_).as<ZAFixedDocumentPart>();
}

ZAXFixedPage ZAFixedPagePart::getFixedPage()
{
    return ZAXFixedPage(getRoot("FixedPage", ERR_OBJECT_PARSE_ERROR));
}

PageSize ZAFixedPagePart::getPageSize()
{
    // A wrong root gives another error code here than in getFixedPage, so the two calls are not
    // interchangeable.
    const XmlNavigator root = getRoot("FixedPage", ERR_OBJECT_PARSE_ERROR_ENUM);
    return {root.getAttributeNode("Width").getDouble(), root.getAttributeNode("Height").getDouble()};
}

ZAXBase ZAFixedPagePart::makeElementView(std::uint32_t slot)
{
    constexpr std::pair<std::string_view, ElementKind> kObjectKinds[] = {
        {"Glyphs", ZAXGlyphs::kKind}, {"Path", ZAXPath::kKind}, {"Canvas", ZAXCanvas::kKind}};

    // The comparison includes any prefix: an element written as x:Path matches no entry and gets
    // ZAX_KIND_ANY.
    const XmlNavigator element = getCursorAt(slot);
    for (const auto& [name, kind] : kObjectKinds)
        if (element.getCurrentNode().getText() == name)
            return {kind, element};
    return {ZAX_KIND_ANY, element};
}

ZAPart* ZAFixedPagePart::findStoryFragmentsPart()
{
    ZARelationshipBase* relationships = findRelationshipPart();
    if (!relationships)
        throw ZAException(ERR_ACCESS_PART_NOT_FOUND);
    if (!relationships->findRoot("Relationships"))
        throw ZAException(ERR_OBJECT_PARSE_ERROR);

    const std::vector<RelationshipElement> elements = relationships->getElements();
    const auto first = std::ranges::find(elements, relationshipTypeUri(RelationshipType::StoryFragments),
                                         &RelationshipElement::typeUri);
    // Only the first relationship of this type counts. The lookup of its target is returned as it
    // is, and a later relationship is not tried.
    return first == elements.end() ? nullptr : getPackage().findPartByReference(first->target);
}

ZAXStoryFragments ZAFixedPagePart::getStoryFragments()
{
    ZAPart* part = findStoryFragmentsPart();
    if (!part)
        throw ZAException(ERR_ACCESS_PART_NOT_FOUND);
    return ZAXStoryFragments(part->as<ZAXMLPart>().getRoot("StoryFragments", ERR_OBJECT_PARSE_ERROR));
}

void ZAFixedPagePart::accept(ZAVisitor& visitor)
{
    visitor.visitFixedPage(*this);
}

} // namespace ZolvyAccess
