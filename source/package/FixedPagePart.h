#pragma once

#include "package/SelectionBase.h"
#include "package/XMLPart.h"

#include <array>
#include <string>

struct _cairo_surface;

namespace ZolvyAccess {

class ZAFixedDocumentPart;
class ZAXBase;
class ZAXCanvas;
class ZAXFixedPage;
class ZAXStoryFragments;
struct ImageRequest;
struct TextReplacement;

/// In 1/96 inch.
struct PageSize {
    double width = 0;
    double height = 0;
};

/// Where a Glyphs element lies on its page.
struct TextProperties {
    std::array<ZCommon::Point, 4> corners; ///< the run's top left, top right, bottom right and bottom left
    double fontSize = 0;
};

/// Scripts use these numbers; any other counts as Left.
enum class Alignment { Left = 0, Right = 1, Centre = 2 };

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

    /// Both fail with ERR_ACCESS_PART_NOT_FOUND on a page without relationships.
    bool hasStoryFragments() { return findStoryFragmentsPart() != nullptr; }
    ZAXStoryFragments getStoryFragments();

    // Resources

    /// Adds a copy of an image or font of any package; ERR_ACCESS_PART_NAME_ALREADY_IN_USE when its name is taken.
    ZAPart& addResource(ZAPart& resource);
    /// Adds a file as an image or a font, unless the part of that name already holds the same.
    ZAPart& addResourceFile(PartType type, const std::string& path);
    /// Adds copies of all that the other page's relationships lead to; a name that is taken fails as in addResource.
    void copyResourcesFrom(ZAFixedPagePart& other);
    /// Makes the page use its resources under their canonical names.
    void normalizeResourceNames();
    /// Lays this page's content over that of `target`, in a new Canvas.
    ZAXCanvas copyPageOnTop(ZAFixedPagePart& target);

    // Reading the content. From here on the operations are defined in render/visitors/ and api/editing/.

    /// The text of all Glyphs elements in document order, with nothing between them.
    std::string getTextContent();
    /// Every Name on the page, with the last element that carries it.
    std::map<std::string, ObjectId, std::less<>> getNamedElements();
    std::optional<ObjectId> findNamedElement(std::string_view name);
    /// The object itself, and those that the page's story fragments put into one paragraph with it.
    std::set<ObjectId> getObjectsInParagraph(ObjectId id);
    /// Whether the object is a Path whose Data spells out one upright rectangle with M and L.
    bool isRectangularPath(ObjectId id);
    /// Whether the object's colours leave nothing visible. Opacity, masks and resources are not considered.
    bool isTransparentObject(ObjectId id);
    TextProperties getTextProperties(ObjectId id);

    // Drawing; defined in render/targets/.

    /// Also replaces the boxes of the page's objects.
    void renderToImage(const ImageRequest& request);
    /// `resolution` is only recorded in the file.
    void renderToTiff(const std::string& path, int width, int height, unsigned resolution, bool smooth);
    void renderToGDI(_cairo_surface* surface);
    void exportToSVG(const std::string& path);

    // Selecting

    /// Renders the page to record the boxes of its objects, unless an earlier rendering has left some.
    void collectObjectBoxes();
    /// Makes the first match in the n-th matching run, counted from 0, the only text selection, if there is one.
    bool findAndSelectText(std::string_view search, int occurrence);
    /// Makes the first match in each run the text selection. An empty search selects all text and still finds nothing.
    bool findAndSelectTextAll(std::string_view search);
    void selectTextMarquee(const ZCommon::Box& rectangle);

    // Editing. It changes the current version and takes no checkpoint.

    /// Moves the object and its box by a distance in page units.
    void moveObject(ObjectId id, ZCommon::Point distance);
    /// Its box and text selection stay.
    void removeObject(ObjectId id);
    /// Gives a Glyphs element a new text and shifts it along its baseline to keep an edge or the centre in place.
    void alignObject(Alignment alignment, ObjectId id, std::string_view text);
    void replaceTextInGlyphs(ObjectId id, TextReplacement& job);
    /// Unlike the other edits, this marks the package as modified.
    void replaceTextInAllGlyphs(TextReplacement& job);
    /// Drops opacities, masks and invisible paths, and blends translucent colours onto white.
    void flattenTransparency();

    // Visiting

    void accept(ZAVisitor& visitor) override;

private:
    ZAPart* findStoryFragmentsPart();

    ZASelectionBase selection_;
    PartId ownerDocumentId_ = 0;
};

} // namespace ZolvyAccess
