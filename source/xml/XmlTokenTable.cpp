/*
 * Keeps a document's tokens in document order and answers questions about the tree from their
 * depths, since no token links to another. An element's tag comes first, then its attribute run,
 * then content one level deeper, so searches for children and siblings are scans that stop at a
 * shallower token. Slots stay fixed while indexes shift; `slots_` maps the one to the other and is
 * rewritten from the place of an insertion or removal onwards. Recently found children are
 * remembered to shorten repeated walks.
 */
#include "xml/XmlTokenTable.h"

#include "common/Exception.h"
#include "xml/XmlChecks.h"

#include <numeric>

namespace ZolvyXML {
namespace {

constexpr uint32_t kLastChild = UINT32_MAX;

template <class Item>
void reserveMore(std::vector<Item>& items, size_t count)
{
    if (items.size() + count > items.capacity())
        items.reserve(std::max(items.size() + count, 2 * items.capacity()));
}

} // namespace

void XmlTokenTable::failOutOfTable()
{
    throw XMLException(ERR_NAV_OUT_OF_TABLE);
}

const XmlToken& XmlTokenTable::elementAt(uint32_t index) const
{
    const XmlToken& token = (*this)[index];
    if (token.type != XmlTokenType::StartTag && token.type != XmlTokenType::Root)
        throw XMLException(ERR_NAV_NO_CHILDS);
    return token;
}

uint32_t XmlTokenTable::skipAttributes(uint32_t index) const
{
    do
        ++index;
    while (index < tokens_.size() && tokens_[index].isInAttributeRun());
    return index;
}

uint32_t XmlTokenTable::findCharacterData(uint32_t index) const
{
    if ((*this)[index].type != XmlTokenType::StartTag)
        return getCount();
    const uint32_t next = skipAttributes(index);
    return next < getCount() && tokens_[next].type == XmlTokenType::CharacterData ? next : getCount();
}

/// The first start tag of that depth before anything shallower.
uint32_t XmlTokenTable::findStartTag(uint32_t from, unsigned depth) const
{
    const uint32_t count = getCount();
    // In "<a><b/><c/></a>" the tags have depths 1, 2, 2 and 1: a search for depth 2 behind c meets
    // the end tag of a and stops.
    for (uint32_t index = from; index < count && tokens_[index].depth >= depth; ++index) {
        if (tokens_[index].depth == depth && tokens_[index].type == XmlTokenType::StartTag)
            return index;
    }
    return count;
}

XmlTokenTable::ChildPlace& XmlTokenTable::recentChildOf(uint32_t index) const
{
    // Depths that differ by the array's size share a place, so a caller has to compare the parent.
    return recentChildren_[elementAt(index).depth % recentChildren_.size()];
}

XmlTokenTable::ChildPlace& XmlTokenTable::recentNamedChildOf(uint32_t index, ElementNameId name) const
{
    ChildPlace& place = recentNamedChildren_[elementAt(index).depth % recentNamedChildren_.size()];
    if (place.parent != index || tokens_[place.index].nameId != name)
        place = {};
    return place;
}

/// The n-th child, or the last when there are fewer.
XmlTokenTable::ChildPlace XmlTokenTable::walkChildren(uint32_t index, uint32_t n) const
{
    // A copy, so the walk itself changes no remembered place: `getChild` and `skipContent` store
    // the result, while counting the children does not disturb a loop over them.
    ChildPlace place = recentChildOf(index);
    const unsigned childDepth = tokens_[index].depth + 1u;
    // Index 0 marks an empty place, since the root is nobody's child. From a remembered child 5,
    // child 7 is two steps on, but child 4 is sought from the first child again.
    if (place.index == 0 || place.parent != index || place.ordinal > n) {
        const uint32_t first = findStartTag(skipAttributes(index), childDepth);
        if (first == getCount())
            return {};
        place = {index, 0, first};
    }
    for (; place.ordinal < n; ++place.ordinal) {
        const uint32_t next = findStartTag(place.index + 1, childDepth);
        if (next == getCount())
            break;
        place.index = next;
    }
    return place;
}

uint32_t XmlTokenTable::getChild(uint32_t index, uint32_t n) const
{
    const ChildPlace place = recentChildOf(index) = walkChildren(index, n);
    return place.index != 0 && place.ordinal == n ? place.index : getCount();
}

uint32_t XmlTokenTable::getNumberOfChilds(uint32_t index) const
{
    const ChildPlace last = walkChildren(index, kLastChild);
    return last.index != 0 ? last.ordinal + 1 : 0;
}

uint32_t XmlTokenTable::getNextSibling(uint32_t index) const
{
    const unsigned depth = elementAt(index).depth;
    return index == 0 ? getCount() : findStartTag(index + 1, depth);
}

uint32_t XmlTokenTable::getParent(uint32_t index) const
{
    const unsigned depth = elementAt(index).depth;
    if (index == 0)
        return getCount();
    if (depth <= 1)
        return 0;
    // The parent's attributes have its depth too, so on the way back only a start tag counts.
    while (index > 0 && !(tokens_[index].depth < depth && tokens_[index].type == XmlTokenType::StartTag))
        --index;
    return index;
}

uint32_t XmlTokenTable::skipContent(uint32_t index) const
{
    const ChildPlace last = recentChildOf(index) = walkChildren(index, kLastChild);
    // Attributes share their element's depth and would end the loop below at once, so they are
    // skipped first.
    uint32_t next = last.index != 0 ? last.index : skipAttributes(index);
    while (next < getCount() && tokens_[next].depth > tokens_[index].depth)
        ++next;
    return next;
}

uint32_t XmlTokenTable::findEndToken(uint32_t index) const
{
    const uint32_t next = skipContent(index);
    // For b in "<a><b/></a>" the next token is an end tag, but of depth 1 instead of 2, so b has
    // none.
    const bool found =
        next < getCount() && tokens_[next].type == XmlTokenType::EndTag && tokens_[next].depth == tokens_[index].depth;
    return found ? next : getCount();
}

void XmlTokenTable::init(std::vector<XmlToken> tokens)
{
    // Numbering goes on behind the old slots, so that no old number is given to a new token: with
    // `firstSlot_` at 1 and 5 entries, the new slots begin at 6.
    const uint32_t firstSlot = firstSlot_ + static_cast<uint32_t>(slots_.size());
    slots_ = allocating([&] { return std::vector<uint32_t>(tokens.size() - 1); });
    std::iota(slots_.begin(), slots_.end(), 1u);
    for (uint32_t entry = 0; entry < slots_.size(); ++entry)
        tokens[entry + 1].slot = firstSlot + entry;
    firstSlot_ = firstSlot;
    tokens_ = std::move(tokens);
    recentChildren_ = recentNamedChildren_ = {};
}

void XmlTokenTable::reserveInsertions(uint32_t count)
{
    allocating([&] {
        reserveMore(tokens_, count);
        reserveMore(slots_, count);
    });
}

uint32_t XmlTokenTable::insertToken(uint32_t index, XmlToken token)
{
    insertTokens(index, {&token, 1});
    return tokens_[index].slot;
}

void XmlTokenTable::insertTokens(uint32_t index, std::span<const XmlToken> tokens)
{
    if (index == 0 || index > getCount())
        failOutOfTable();
    // With room made in both vectors beforehand, a failed allocation cannot leave one of them
    // longer than the other.
    reserveInsertions(static_cast<uint32_t>(tokens.size()));
    for (XmlToken& token :
         std::span(tokens_.insert(tokens_.begin() + index, tokens.begin(), tokens.end()), tokens.size())) {
        token.slot = firstSlot_ + static_cast<uint32_t>(slots_.size());
        slots_.push_back(index);
    }
    noteShiftFrom(index);
}

void XmlTokenTable::removeTokens(uint32_t index, uint32_t count)
{
    removeTokens(std::array{Stretch{index, count}});
}

void XmlTokenTable::removeTokens(std::span<const Stretch> stretches)
{
    if (stretches.empty())
        return;
    uint32_t earliest = 1;
    for (const auto [index, count] : stretches) {
        // All stretches are checked before anything moves: they must ascend, not overlap, and
        // spare the root. The subtraction avoids the overflow that index + count could have.
        if (index < earliest || index > getCount() || count > getCount() - index)
            throw XMLException(ERR_PARSE_INTERNAL_OVERFLOW);
        earliest = index + count;
    }

    // Closes the gaps in one pass. With 10 tokens and the stretches {3, 2} and {7, 1}, tokens 5
    // and 6 move to 3 and 4, and the final erase brings 8 and 9 to 5 and 6.
    auto kept = tokens_.begin() + stretches.front().index;
    auto next = kept;
    for (const auto [index, count] : stretches) {
        const auto first = tokens_.begin() + index;
        kept = std::move(next, first, kept);
        // The entry itself stays in `slots_`, so the number is not given out again.
        for (next = first; next != first + count; ++next)
            slots_[next->slot - firstSlot_] = kRetired;
    }
    tokens_.erase(kept, next);
    noteShiftFrom(stretches.front().index);
}

/// The tokens from `index` on have new places.
void XmlTokenTable::noteShiftFrom(uint32_t index)
{
    for (auto* places : {&recentChildren_, &recentNamedChildren_}) {
        for (ChildPlace& place : *places) {
            // A child stands behind its parent, so this test also catches a place whose parent has
            // moved.
            if (place.index >= index)
                place = {};
        }
    }
    for (const uint32_t count = getCount(); index < count; ++index)
        slots_[tokens_[index].slot - firstSlot_] = index;
}

void XmlTokenTable::voidTokenPair(uint32_t index)
{
    // The tokens stay as an empty pair, so no index shifts and a loop that steps over name and
    // value together keeps its pace. The value goes first because its bounds check then covers
    // both.
    for (const uint32_t emptied : {index + 1, index}) {
        setTokenSpan(emptied, {});
        tokens_[emptied].type = XmlTokenType::RemovedAttribute;
        tokens_[emptied].source.length = 0;
        // A name's prefix would reach beyond the text that it no longer has.
        tokens_[emptied].prefixLength = 0;
        tokens_[emptied].nameId = ElementNameId::Unknown;
    }
}

void XmlTokenTable::setTokenSpan(uint32_t index, XmlSpan span)
{
    if (index >= getCount())
        throw XMLException(ERR_PARSE_INTERNAL_OVERFLOW);
    tokens_[index].current = span;
}

} // namespace ZolvyXML
