#pragma once

#include "xml/XmlToken.h"

#include <array>
#include <span>
#include <vector>

namespace ZolvyXML {

/// The tokens of a document in their order. An element is its start tag, its run of attribute tokens, its content and,
/// unless it is an empty-element tag, its end tag; the tree is found from the tokens' depths alone.
///
/// An index is a token's place now. A slot names a token for good, and is never given to another. Queries answer
/// "none" with `getCount()`; an index or slot that names no token fails with ERR_NAV_OUT_OF_TABLE.
class XmlTokenTable {
public:
    struct Stretch {
        uint32_t index;
        uint32_t count;
    };

    /// The token at `index` is child number `ordinal` of the one at `parent`; index 0 stands for no child.
    struct ChildPlace {
        uint32_t parent = 0;
        uint32_t ordinal = 0;
        uint32_t index = 0;
    };

    uint32_t getCount() const { return static_cast<uint32_t>(tokens_.size()); }

    const XmlToken& operator[](uint32_t index) const
    {
        if (index >= tokens_.size())
            failOutOfTable();
        return tokens_[index];
    }

    uint32_t slotToIndex(uint32_t slot) const
    {
        if (slot == 0)
            return 0;
        // A slot of an earlier parse wraps around to beyond the end.
        const uint32_t entry = slot - firstSlot_;
        if (entry >= slots_.size() || slots_[entry] == kRetired)
            failOutOfTable();
        return slots_[entry];
    }

    /// The first index behind the attribute run that follows `index`.
    uint32_t skipAttributes(uint32_t index) const;
    uint32_t findCharacterData(uint32_t index) const;

    // These fail with ERR_NAV_NO_CHILDS unless `index` is a start tag or the root token.
    uint32_t getChild(uint32_t index, uint32_t n) const;
    uint32_t getNumberOfChilds(uint32_t index) const;
    uint32_t getNextSibling(uint32_t index) const;
    uint32_t getParent(uint32_t index) const;
    /// The first index behind the element's attributes and content: its end tag, when it has one.
    uint32_t skipContent(uint32_t index) const;
    uint32_t findEndToken(uint32_t index) const;

    /// Where a walk that counts only the children of one name can leave off and resume; edits keep it true or clear it.
    ChildPlace& recentNamedChildOf(uint32_t index, ElementNameId name) const;

    /// Takes the tokens of a new parse, the root token first, and gives them slots. All earlier slots are retired.
    void init(std::vector<XmlToken> tokens);
    /// Makes the next `count` insertions certain to succeed.
    void reserveInsertions(uint32_t count);
    /// Inserts the token so that it has `index`, and returns its new slot.
    uint32_t insertToken(uint32_t index, XmlToken token);
    void insertTokens(uint32_t index, std::span<const XmlToken> tokens);
    void removeTokens(uint32_t index, uint32_t count);
    /// Removes stretches, which are in order and do not overlap, in one pass over the table.
    void removeTokens(std::span<const Stretch> stretches);
    /// Empties an attribute's name, at `index`, and its value.
    void voidTokenPair(uint32_t index);
    void setTokenSpan(uint32_t index, XmlSpan span);

private:
    static constexpr uint32_t kRetired = UINT32_MAX;

    [[noreturn]] static void failOutOfTable();
    const XmlToken& elementAt(uint32_t index) const;
    uint32_t findStartTag(uint32_t from, unsigned depth) const;
    ChildPlace& recentChildOf(uint32_t index) const;
    ChildPlace walkChildren(uint32_t index, uint32_t n) const;
    void noteShiftFrom(uint32_t index);

    std::vector<XmlToken> tokens_;
    std::vector<uint32_t> slots_; ///< the index of slot `firstSlot_` and onward
    uint32_t firstSlot_ = 1;
    /// Where the last walk at each depth ended. The next one resumes there, so that fetching or appending children one
    /// by one takes linear time.
    mutable std::array<ChildPlace, 8> recentChildren_;
    mutable std::array<ChildPlace, 8> recentNamedChildren_;
};

} // namespace ZolvyXML
