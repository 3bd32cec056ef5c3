#pragma once

#include "xml/XmlDocument.h"
#include "xml/XmlNodeRef.h"

#include <iterator>
#include <optional>

namespace ZolvyXML {

/// Whether a value is escaped on its way into the markup. Names never are.
enum class Escape : bool { No, Yes };
/// Where an escaped value goes, which decides what becomes a reference (XmlEscaping.h).
enum class EscapeFor : uint8_t;

/// Whether the navigator moves onto the element that it adds.
enum class Move : bool { No, Yes };

struct XmlAttribute {
    XmlNodeRef name;
    XmlNodeRef value;
};

/// A cursor on one token of a document's current version, usually an element. It owns nothing, copies freely and stays
/// on its token while others come and go; once that token is removed, every use fails with ERR_NAV_OUT_OF_TABLE.
/// An edit that fails leaves the tree as it was.
class XmlNavigator {
public:
    /// Slot 0 is the root token, whose child is the root element.
    explicit XmlNavigator(XmlDocument& document, uint32_t slot = 0) : document_(&document), slot_(slot) {}

    XmlDocument& getDocument() const { return *document_; }
    uint32_t getSlot() const { return slot_; }
    bool operator==(const XmlNavigator&) const = default;

    // Moves. One that finds nothing returns false and, unless it says otherwise, stays.

    bool toParent();
    bool toChild(uint32_t n);
    /// To the n-th of the children with that local name. Fetching them one by one in order takes linear time.
    bool toNamedChild(ElementNameId name, uint32_t n);
    bool toSibling();
    /// Without a match it ends on the last child.
    bool toChildWithName(std::string_view name, bool caseSensitive = true, bool localOnly = true);
    /// To the next element with that name in document order, at any depth.
    bool toNextElementWithName(std::string_view name, bool localOnly = true);

    // Reading

    XmlNodeRef getCurrentNode() const { return {*document_, index()}; }
    const XmlToken& getToken() const { return table()[index()]; }
    ElementNameId getNameId() const { return getCurrentNode().getNameId(); }
    uint32_t getNumberOfChilds() const { return table().getNumberOfChilds(index()); }

    class ChildIterator;
    struct Children;
    /// The child elements, for a range-for. Its body may edit or remove the child at hand.
    Children children() const;

    bool hasCharacterData() const;
    /// Fails with ERR_NAV_NO_CHARACTER_DATA.
    XmlNodeRef getCharacterDataNode() const;

    /// The value as stored, of the first attribute with exactly that name. It lasts until the next edit.
    std::optional<std::string_view> findAttribute(std::string_view name) const
    {
        const uint32_t value = findAttributeValue(name);
        return value == table().getCount() ? std::nullopt : std::optional(document_->textOf(table()[value].current));
    }
    bool hasAttribute(std::string_view name) const { return findAttributeValue(name) != table().getCount(); }
    /// Fails with ERR_NAV_ATTRIBUTE_NOT_FOUND.
    XmlNodeRef getAttributeNode(std::string_view name) const;
    /// The slot of the attribute's value. Fails with ERR_PARSE.
    uint32_t getAttributeSlot(std::string_view name) const;

    /// Calls `visit(XmlAttribute)` for each attribute and namespace declaration in turn. It must not edit.
    template <class Visit>
    void forEachAttribute(Visit&& visit) const
    {
        const XmlTokenTable& tokens = table();
        const uint32_t element = index();
        for (uint32_t name = element + 1, end = tokens.skipAttributes(element); name + 1 < end; name += 2) {
            if (tokens[name].type != XmlTokenType::RemovedAttribute)
                visit(XmlAttribute{{*document_, name}, {*document_, name + 1}});
        }
    }

    /// Writes the element with its attributes and content.
    void writeElement(ZCommon::ZOutputStream& stream) const;

    // Editing. What needs an element fails with ERR_NAV_NO_CHILDS on any other token.

    /// Adds the attribute in front of the others, without looking for one of the same name.
    void addAttribute(std::string_view name, std::string_view value, Escape escape = Escape::Yes);
    /// False when there is no such attribute.
    bool setAttributeValue(std::string_view name, std::string_view value, Escape escape = Escape::Yes);
    /// Replaces the attribute's value, or adds the attribute.
    void setAttribute(std::string_view name, std::string_view value, Escape escape = Escape::Yes);
    /// False when there is no such attribute.
    bool removeAttribute(std::string_view name);

    /// False when the content begins with something other than text.
    bool setCharacterData(std::string_view text, Escape escape = Escape::Yes);

    void appendChild(std::string_view name, Move move);
    /// Appends raw markup to the content. Its elements cannot be reached until the document is normalised.
    void appendVerbatim(std::string_view markup);
    void insertBefore(std::string_view name, Move move);
    /// Inserts before the child at `position`, and without `move` ends on that child; past the last child it appends.
    void insertChild(std::string_view name, uint32_t position, Move move);
    /// Removes the element with its content. False on the root token.
    bool removeElement();
    /// Removes many elements for the cost of one. They belong to one document, and none lies inside another.
    static void removeElements(std::vector<XmlNavigator> elements);

    /// Appends copies of elements of this or another document, among which the same namespaces are in force: their
    /// attributes (which end up in reverse order), leading text and child elements. The declarations that they need go
    /// onto this element, which must not use those prefixes itself.
    void appendChildCopies(std::span<const XmlNavigator> sources);

private:
    const XmlTokenTable& table() const { return document_->getTable(); }
    uint32_t index() const { return table().slotToIndex(slot_); }
    uint32_t elementIndex() const;
    bool moveTo(uint32_t index);

    /// The index of the value token, or the token count.
    uint32_t findAttributeValue(std::string_view name) const
    {
        const XmlTokenTable& tokens = table();
        const uint32_t count = tokens.getCount();
        for (uint32_t i = index() + 1; i < count && tokens[i].isInAttributeRun(); ++i) {
            if (tokens[i].type == XmlTokenType::AttributeName && document_->textOf(tokens[i].current) == name)
                return i + 1;
        }
        return count;
    }

    XmlSpan appendValue(std::string_view value, Escape escape, EscapeFor place);
    uint32_t anchorAt(uint32_t tag) const;
    uint32_t requireEndToken(uint32_t element);
    uint32_t appendContent(XmlTokenType type, XmlSpan text, uint8_t prefixLength);

    XmlDocument* document_;
    uint32_t slot_;
};

class XmlNavigator::ChildIterator {
public:
    using value_type = XmlNavigator;
    using difference_type = std::ptrdiff_t;

    explicit ChildIterator(const XmlNavigator& parent) : current_(parent), next_(parent), hasNext_(next_.toChild(0))
    {
        ++*this;
    }

    XmlNavigator operator*() const { return current_; }
    ChildIterator& operator++()
    {
        atEnd_ = !hasNext_;
        current_ = next_;
        hasNext_ = hasNext_ && next_.toSibling();
        return *this;
    }
    void operator++(int) { ++*this; }
    bool operator==(std::default_sentinel_t) const { return atEnd_; }

private:
    XmlNavigator current_;
    XmlNavigator next_;
    bool hasNext_;
    bool atEnd_ = false;
};

struct XmlNavigator::Children {
    XmlNavigator parent;

    ChildIterator begin() const { return ChildIterator(parent); }
    std::default_sentinel_t end() const { return {}; }
};

inline XmlNavigator::Children XmlNavigator::children() const
{
    return {*this};
}

} // namespace ZolvyXML
