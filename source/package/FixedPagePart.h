#pragma once

#include "package/SelectionBase.h"
#include "package/XMLPart.h"

#include <string>

namespace ZolvyAccess {

class ZAFixedDocumentPart;
class ZAXBase;
class ZAXCanvas;
class ZAXFixedPage;
class ZAXStoryFragments;

/// In 1/96 inch.
struct PageSize {
    double width = 0;
    double height = 0;
};

/// One page. An object on it (a Canvas, Path or Glyphs element) is known by its slot.
class ZAFixedPagePart : public ZAXMLPart {
public:
    ZAFixedPagePart(ZAPackage& package, std::string_view name);

    PartId getOwnerDocumentId() const { return ownerDocumentId_; }
    void setOwnerDocumentId(PartId id) { ownerDocumentId_ = id; }
    ZAFixedDocumentPart& getOwnerDocument() const;

    ZASelectionBase& getSelection() { return selection_; }

    // Markup

    /// ERR_OBJECT_PARSE_ERROR when the root is not a FixedPage.
    ZAXFixedPage getFixedPage();
    PageSize getPageSize();
    /// A view of kind Glyphs, Path or Canvas by the element's whole name, and of no kind for any other.
    ZAXBase makeElementView(std::uint32_t slot);

    bool hasStoryFragments();
    PartId getStoryFragmentsPartId();
    ZAXStoryFragments getStoryFragments();

    /// Empties the Indices of the runs in that font, so that they are laid out from their text again.
    void clearIndicesForFont(const ZAPart& font);

    // Resources

    /// Adds a copy of an image or font of any package; ERR_ACCESS_PART_NAME_ALREADY_IN_USE when its name is taken.
    ZAPart& addResource(ZAPart& resource);
    /// Adds a file as an image (of `imageKind`, as for makeCanonicalPartName) or as a font.
    ZAPart& addResourceFile(PartType type, const std::string& path, int imageKind = 0);
    /// Adds copies of all that the other page's relationships lead to; a name that is taken fails as in addResource.
    void copyResourcesFrom(ZAFixedPagePart& other);
    /// Makes the page use its resources under their canonical names.
    void normalizeResourceNames();
    /// Lays this page's content over that of `target`, in a new Canvas.
    ZAXCanvas copyPageOnTop(ZAFixedPagePart& target);

    // Visiting

    void accept(ZAVisitor& visitor) override;

private:
    ZAPart* findStoryFragmentsPart();

    ZASelectionBase selection_;
    PartId ownerDocumentId_ = 0;
};

} // namespace ZolvyAccess
