/*
 * Hit-tests and selects the objects of a page by their boxes, held in a vector that addObjectBox
 * keeps sorted by id and the lookups search by bisection. Selecting by rectangle or selecting all
 * reaches just the objects with a recorded box, so the boxes have to be reported first. Selecting
 * by id has no such condition.
 */
#include "package/SelectionBase.h"

#include <algorithm>

namespace ZolvyAccess {

using ZCommon::Box;
using ZCommon::Point;

void ZASelectionBase::addObjectBox(ObjectId id, const Box& box, bool replace)
{
    // With 2 and 5 recorded, 7 is appended without a search, 3 goes in before 5, and 5 meets its
    // own entry. When isLast is false some id is at least as large, so place can be dereferenced.
    const bool isLast = objectBoxes_.empty() || objectBoxes_.back().id < id;
    const auto place = isLast ? objectBoxes_.end() : std::ranges::lower_bound(objectBoxes_, id, {}, &ObjectBox::id);
    if (isLast || place->id != id)
        objectBoxes_.insert(place, {id, box.ordered()});
    else if (replace)
        place->box = box.ordered();
}

std::optional<Box> ZASelectionBase::getObjectBox(ObjectId id) const
{
    const auto found = std::ranges::lower_bound(objectBoxes_, id, {}, &ObjectBox::id);
    return found != objectBoxes_.end() && found->id == id ? std::optional(found->box) : std::nullopt;
}

void ZASelectionBase::moveObjectBox(ObjectId id, Point distance)
{
    const auto object = std::ranges::lower_bound(objectBoxes_, id, {}, &ObjectBox::id);
    if (object != objectBoxes_.end() && object->id == id)
        object->box = object->box.movedBy(distance);
    if (const auto text = textSelections_.find(id); text != textSelections_.end()) {
        // The entry's own box is measured before the transform, so shifting the translation alone
        // moves the whole text selection.
        text->second.transform.x0 += distance.x;
        text->second.transform.y0 += distance.y;
    }
}

ObjectId ZASelectionBase::findObjectAt(Point point) const
{
    const ObjectBox* hit = nullptr;
    for (auto object = objectBoxes_.rbegin(); object != objectBoxes_.rend(); ++object) {
        // Going down from the largest id, a later box takes over only if the current hit encloses
        // it. If 1 spans 0 to 100 and 2 spans 10 to 20, a point at 15 hits 2 first, and 1 cannot
        // displace it.
        if (object->box.encloses(point) && (!hit || hit->box.encloses(object->box)))
            hit = &*object;
    }
    return hit ? hit->id : 0;
}

template <class Test>
void ZASelectionBase::selectWhere(Test test)
{
    std::set<ObjectId> ids;
    for (const ObjectBox& object : objectBoxes_) {
        // Ids arrive in ascending order, so the end is the right hint for each insertion.
        if (test(object.box))
            ids.insert(ids.end(), object.id);
    }
    selectedIds_ = std::move(ids);
}

void ZASelectionBase::selectInRectangle(const Box& rectangle, bool intersect)
{
    selectWhere([&](const Box& box) { return intersect ? rectangle.overlaps(box) : rectangle.encloses(box); });
}

void ZASelectionBase::selectAll()
{
    selectWhere([](const Box&) { return true; });
}

void ZASelectionBase::toggleInRectangle(const Box& rectangle)
{
    for (const ObjectBox& object : objectBoxes_) {
        if (rectangle.encloses(object.box))
            swapSelection(object.id);
    }
}

void ZASelectionBase::setSelected(ObjectId id, bool selected)
{
    if (selected)
        selectedIds_.insert(id);
    else
        selectedIds_.erase(id);
}

void ZASelectionBase::swapSelection(ObjectId id)
{
    setSelected(id, !selectedIds_.contains(id));
}

} // namespace ZolvyAccess
