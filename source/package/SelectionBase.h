#pragma once

#include "common/Geometry.h"
#include "package/TextSelectionEntry.h"

#include <map>
#include <optional>
#include <set>
#include <vector>

namespace ZolvyAccess {

/// The position of a Canvas, Path or Glyphs element in its page's markup.
using ObjectId = int;

/// What a caller can point at on one page, and what they have picked. Coordinates are page units.
/// Ids are never checked against the markup, and boxes are as old as the rendering that reported them.
class ZASelectionBase {
public:
    using TextSelections = std::map<ObjectId, ZATextSelectionEntry>;

    /// Records what an element drew; the box need not be ordered. Unless told to replace, the first report wins.
    void addObjectBox(ObjectId id, const ZCommon::Box& box, bool replace);
    std::optional<ZCommon::Box> getObjectBox(ObjectId id) const;
    bool hasObjectBoxes() const { return !objectBoxes_.empty(); }
    void clearObjectBoxes() { objectBoxes_.clear(); }

    /// Shifts the object's box and its text selection, whichever it has.
    void moveObjectBox(ObjectId id, ZCommon::Point distance);

    /// Of nested boxes the innermost, otherwise the one with the largest id; 0 when the point is inside none.
    ObjectId findObjectAt(ZCommon::Point point) const;

    /// Selects only the objects that lie inside the rectangle or, with `intersect`, share an area with it.
    void selectInRectangle(const ZCommon::Box& rectangle, bool intersect);
    void toggleInRectangle(const ZCommon::Box& rectangle);
    void setSelected(ObjectId id, bool selected);
    void swapSelection(ObjectId id);
    void selectAll();
    void clearSelection() { selectedIds_.clear(); }
    const std::set<ObjectId>& getSelectedIds() const { return selectedIds_; }

    void clearTextSelection() { textSelections_.clear(); }
    TextSelections& getTextSelections() { return textSelections_; }

private:
    struct ObjectBox {
        ObjectId id;
        ZCommon::Box box;
    };

    template <class Test>
    void selectWhere(Test test);

    // Sorted by id. Pages are drawn in the order of their markup, so recording a box is nearly always an append.
    std::vector<ObjectBox> objectBoxes_;
    std::set<ObjectId> selectedIds_;
    TextSelections textSelections_;
};

} // namespace ZolvyAccess
