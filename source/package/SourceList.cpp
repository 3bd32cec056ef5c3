/*
 * Caches one item for each child of a list root, with the child's slot and the part that its
 * Source names. Readers of the items go through refresh, which rebuilds them when the document's
 * revision has moved on. The class's own edits change items and markup together and then adopt the
 * new revision, which spares a rebuild. Positions by part id are a second cache, filled by
 * findPosition and dropped when items shift.
 */
#include "package/SourceList.h"

#include "package/ListMarkup.h"
#include "package/Package.h"
#include "package/PartNames.h"

#include <algorithm>

namespace ZolvyAccess {

using ZolvyXML::XmlNavigator;

SourceList::SourceList(ZAXMLPart& owner, std::string_view rootName, std::string_view itemName, PartType itemType)
    : owner_(owner), rootName_(rootName), itemName_(itemName), itemType_(itemType)
{
}

std::optional<PartReference> SourceList::sourceOf(const XmlNavigator& child) const
{
    const auto source = hasLocalName(child, itemName_) ? readAttribute(child, "Source") : std::nullopt;
    return source ? std::optional(PartReference(*source, owner_.getName())) : std::nullopt;
}

void SourceList::refresh()
{
    const ZAPackage& package = owner_.getPackage();
    const std::uint64_t revision = owner_.getDocument().getRevision();
    // When no lookup has failed, the part count is compared with itself and only the revision
    // matters. If a lookup failed at 12 parts, a 13th makes the index stale although the markup is
    // unchanged.
    if (revision_ == revision && unresolvedAt_.value_or(package.getPartCount()) == package.getPartCount())
        return;

    // The revision is cleared first and set again last, so an exception in between leaves an index
    // that the next call rebuilds.
    revision_.reset();
    unresolvedAt_.reset();
    rootSlot_.reset();
    items_.clear();
    forgetPositions();
    if (const std::optional<XmlNavigator> root = owner_.findRoot(rootName_)) {
        rootSlot_ = root->getSlot();
        for (const XmlNavigator child : listItemsOf(*root)) {
            const std::optional<PartReference> source = sourceOf(child);
            ZAPart* part = source ? package.findPartByTypeAndReference(itemType_, *source) : nullptr;
            // A part of another type is accepted when none of the expected type matches. The count
            // is noted even then, so that a part of the right type added later can take its place.
            if (source && !part) {
                part = package.findPartByReference(*source);
                unresolvedAt_ = package.getPartCount();
            }
            items_.push_back({child.getSlot(), source.has_value(), part});
        }
    }
    revision_ = revision;
}

void SourceList::forgetPositions() noexcept
{
    positions_.clear();
    positioned_ = 0;
}

bool SourceList::hasRoot()
{
    refresh();
    return rootSlot_.has_value();
}

const std::vector<SourceList::Item>& SourceList::getItems()
{
    refresh();
    return items_;
}

std::optional<std::size_t> SourceList::findPosition(PartId id)
{
    refresh();
    // Resumes where the last call stopped, so after an append only the new item is entered. A part
    // named at positions 1 and 4 stays at 1, because try_emplace keeps the existing entry.
    for (; positioned_ < items_.size(); ++positioned_)
        if (const ZAPart* part = items_[positioned_].part)
            positions_.try_emplace(part->getId(), positioned_);
    const auto found = positions_.find(id);
    return found == positions_.end() ? std::nullopt : std::optional(found->second);
}

std::vector<PartReference> SourceList::getSources()
{
    std::vector<PartReference> sources;
    if (const std::optional<XmlNavigator> root = owner_.findRoot(rootName_))
        for (const XmlNavigator child : listItemsOf(*root))
            if (std::optional<PartReference> source = sourceOf(child))
                sources.push_back(std::move(*source));
    return sources;
}

void SourceList::insert(std::size_t position, ZAPart& part)
{
    if (!hasRoot())
        throw ZAException(ERR_ACCESS_SYNTAX_ERROR);
    position = std::min(position, items_.size());
    // An insertion before the end shifts the later items and makes their cached positions wrong.
    // With 3 items, position 9 becomes 3, an append, and the cache stays valid.
    if (position < items_.size())
        forgetPositions();

    // The markup changes last, so that a failure leaves it as it was and only the index to be made anew.
    revision_.reset();
    Item& item = *items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(position), Item{0, true, &part});
    const std::string source = withLeadingSlash(part.getName());
    // Until this returns, the item holds slot 0 as a placeholder, which the cleared revision keeps
    // from being used.
    item.slot = insertListItem(owner_.getCursorAt(*rootSlot_), position, itemName_, {{"Source", source}}).getSlot();
    revision_ = owner_.getDocument().getRevision();
}

void SourceList::remove(PartId id)
{
    const auto namesPart = [id](const Item& item) { return item.part && item.part->getId() == id; };
    std::vector<XmlNavigator> elements;
    for (const Item& item : getItems())
        if (namesPart(item))
            elements.push_back(owner_.getCursorAt(item.slot));
    // The cursors are gathered from the items before either changes. The items go only after the
    // markup, and those that remain keep their slots.
    XmlNavigator::removeElements(std::move(elements));
    if (std::erase_if(items_, namesPart) != 0)
        forgetPositions();
    revision_ = owner_.getDocument().getRevision();
}

} // namespace ZolvyAccess
