// The navigator's edits. Each does all that can fail before it changes the tree.

#include "xml/XmlChecks.h"
#include "xml/XmlEscaping.h"
#include "xml/XmlNavigator.h"
#include "xml/XmlWriter.h"

namespace ZolvyXML {
namespace {

using enum XmlTokenType;

// The length in front of the colon, so 1 for "x:Key" and 0 for "Path". A prefix above 255 bytes
// throws.
uint8_t prefixLengthOf(std::string_view name)
{
    const size_t colon = name.find(':');
    return colon == std::string_view::npos ? 0 : toTokenByte(colon);
}

// A token for new markup: its source span is empty and only marks the place in the source where it
// belongs, while `text` says what it reads. A depth above 255 throws here, before the token gets
// into the table.
XmlToken editToken(XmlTokenType type, uint32_t anchor, size_t depth, XmlSpan text, uint8_t prefixLength = 0)
{
    XmlToken token{{anchor, 0}, text};
    token.type = type;
    token.depth = toTokenByte(depth);
    token.prefixLength = prefixLength;
    return token;
}

/// The place in the source text in front of a start or end tag.
uint32_t anchorOf(const XmlDocument& document, const XmlToken& tag)
{
    // A parsed tag's span begins at its name, so the search runs back to the "<", past the "/" of
    // an end tag. In "<a><b/>" the name b is at 4 and the result is 3. An added tag stores its
    // place directly.
    return tag.parsed ? static_cast<uint32_t>(document.getSource().rfind('<', tag.source.offset - 1))
                      : tag.source.offset;
}

/// The place behind the tag in which the last parsed token before `end` stands.
uint32_t endOfSourceTag(const XmlDocument& document, uint32_t end)
{
    const XmlTokenTable& table = document.getTable();
    // Added tokens have no source text to search from.
    while (!table[end - 1].parsed)
        --end;
    const std::string_view source = document.getSource();
    // The parser lets an end tag go without its ">".
    const size_t stop = std::min(source.find_first_of("<>", table[end - 1].source.end()), source.size());
    // A ">" is included, while a "<" belongs to the next tag and is not. In `<a x="1">` the value
    // ends at 7, the ">" is at 8 and the result is 9.
    return static_cast<uint32_t>(stop + source.substr(stop).starts_with('>'));
}

/// The "/" that makes a parsed start tag an empty-element tag.
std::optional<uint32_t> findClosingSlash(const XmlDocument& document, uint32_t element)
{
    const uint32_t tagEnd = endOfSourceTag(document, document.getTable().skipAttributes(element));
    // tagEnd - 2 is the byte in front of ">", and blanks before it are skipped. A "/" at the end
    // of an attribute value isn't mistaken for the closing one, because its quote comes later.
    const size_t last = document.getSource().find_last_not_of(" \t\r\n", tagEnd - 2);
    return document.getSource()[last] == '/' ? std::optional(static_cast<uint32_t>(last)) : std::nullopt;
}

/// All of an element: its tokens up to `end`, and the source text in which they stand.
struct Extent {
    // One past the element's last token.
    uint32_t end;
    XmlSpan source;
};

// Finds where an element stops among the tokens and in the source, which can differ once it has
// been edited. For b in "<a><b/></a>" the source span starts at 3 and is 4 bytes long. It reads
// the tag characters in the source, so it must run before any of them are blanked.
Extent extentOf(const XmlDocument& document, uint32_t element)
{
    const XmlTokenTable& table = document.getTable();
    const uint32_t endTag = table.findEndToken(element);
    const bool hasEndTag = endTag != table.getCount();
    // findEndToken returns the token count when there is no end tag; the content's end then closes
    // the extent.
    const uint32_t end = hasEndTag ? endTag + 1 : table.skipContent(element);
    const uint32_t from = anchorOf(document, table[element]);

    uint32_t to;
    // An added end tag has no text of its own, so the source stops at its anchor. An added element
    // without an end tag covers no source at all.
    if (hasEndTag && !table[endTag].parsed)
        to = table[endTag].source.offset;
    else if (!table[element].parsed)
        to = from;
    else if (hasEndTag || findClosingSlash(document, element))
        to = endOfSourceTag(document, end);
    else // never closed
        to = static_cast<uint32_t>(document.getSource().size());
    return {end, {from, to - from}};
}

} // namespace

uint32_t XmlNavigator::elementIndex() const
{
    if (getToken().type != StartTag)
        throw XMLException(ERR_NAV_NO_CHILDS);
    return index();
}

// With Escape::No the value is stored as it is, so it must already be escaped for its place.
// Nothing refers to the new text until a token is pointed at it.
XmlSpan XmlNavigator::appendValue(std::string_view value, Escape escape, EscapeFor place)
{
    if (escape == Escape::No)
        return document_->appendText(value);
    std::string escaped;
    escapeXml(escaped, value, place);
    return document_->appendText(escaped);
}

// Doesn't look for an attribute of the same name; setAttribute does that first.
void XmlNavigator::addAttribute(std::string_view name, std::string_view value, Escape escape)
{
    const uint32_t element = elementIndex();
    // The name may be a view of this document's text, which appending the value can move.
    const std::string ownName(name);
    const uint8_t prefixLength = prefixLengthOf(ownName);
    const XmlSpan valueText = appendValue(value, escape, EscapeFor::AttributeValue);
    const XmlSpan nameText = document_->appendText(ownName);

    XmlTokenTable& tokens = document_->editTable();
    // Room for both tokens is made beforehand, so that a name can't end up without its value.
    tokens.reserveInsertions(2);
    const XmlToken tag = tokens[element];
    // Both go in at the same index, value first: the name then pushes it back, which gives name,
    // value, ahead of the attributes already there.
    tokens.insertToken(element + 1, editToken(AttributeValue, tag.source.end(), tag.depth, valueText));
    tokens.insertToken(element + 1, editToken(AttributeName, tag.source.end(), tag.depth, nameText, prefixLength));
}

bool XmlNavigator::setAttributeValue(std::string_view name, std::string_view value, Escape escape)
{
    const uint32_t valueToken = findAttributeValue(name);
    if (valueToken == table().getCount())
        return false;
    // Appending can throw, so it comes before the token is pointed at the new value.
    const XmlSpan text = appendValue(value, escape, EscapeFor::AttributeValue);
    document_->editTable().setTokenSpan(valueToken, text);
    return true;
}

void XmlNavigator::setAttribute(std::string_view name, std::string_view value, Escape escape)
{
    if (!setAttributeValue(name, value, escape))
        addAttribute(name, value, escape);
}

bool XmlNavigator::removeAttribute(std::string_view name)
{
    const uint32_t value = findAttributeValue(name);
    if (value == table().getCount())
        return false;
    // The name token stands right before its value. Blanking runs from the name through the
    // closing quote, hence the + 1; an added attribute has nothing in the source to blank.
    if (table()[value].parsed)
        document_->blankText(table()[value - 1].source.offset, table()[value].source.end() + 1);
    document_->editTable().voidTokenPair(value - 1);
    return true;
}

uint32_t XmlNavigator::anchorAt(uint32_t tag) const
{
    return anchorOf(*document_, table()[tag]);
}

/// The index of the element's end tag; one without gets it now.
uint32_t XmlNavigator::requireEndToken(uint32_t element)
{
    if (const uint32_t endTag = table().findEndToken(element); endTag != table().getCount())
        return endTag;

    const XmlToken tag = table()[element];
    // The slash and the extent are both found before anything changes. With the slash already
    // blanked, extentOf would take the element for one never closed and run to the end of the
    // source.
    const std::optional<uint32_t> slash = tag.parsed ? findClosingSlash(*document_, element) : std::nullopt;
    const Extent extent = extentOf(*document_, element);
    document_->editTable().insertToken(
        extent.end, editToken(EndTag, extent.source.end(), tag.depth, tag.current, tag.prefixLength));
    // "<b/>" becomes "<b >", now that a separate end tag closes it.
    if (slash)
        document_->blankText(*slash, *slash + 1);
    return extent.end;
}

/// Adds a token at the end of the content, and returns its slot.
uint32_t XmlNavigator::appendContent(XmlTokenType type, XmlSpan text, uint8_t prefixLength)
{
    // Built first, so that a depth that is too large throws before requireEndToken can add an end
    // tag.
    XmlToken token = editToken(type, 0, getToken().depth + 1u, text, prefixLength);
    uint32_t place = table().getCount();
    if (slot_ == 0) {
        const uint32_t contentStart = document_->current_.contentStart;
        // At the top level, new content goes behind the whole source, or right behind the XML
        // declaration if no token starts later than that.
        const bool hasContent = table()[place - 1].source.offset > contentStart;
        token.source.offset = hasContent ? document_->current_.sourceLength : contentStart;
    } else {
        // Inserting at the end tag's index pushes that tag back, so the new token becomes the last
        // of the content.
        place = requireEndToken(elementIndex());
        token.source.offset = anchorAt(place);
    }
    return document_->editTable().insertToken(place, token);
}

bool XmlNavigator::setCharacterData(std::string_view text, Escape escape)
{
    const uint32_t element = elementIndex();
    const uint32_t contentEnd = table().skipContent(element);
    // Content that isn't character data, such as child elements, is left alone and the call
    // reports false.
    if (contentEnd != table().skipAttributes(element) && !hasCharacterData())
        return false;

    const XmlSpan stored = appendValue(text, escape, EscapeFor::Content);
    const XmlToken& last = table()[contentEnd - 1];
    // The depth check tells the element's own text from that of a nested element. In an empty
    // element the last token is a tag or an attribute value, so new text is appended instead.
    if (last.type == CharacterData && last.depth == table()[element].depth + 1)
        document_->editTable().setTokenSpan(contentEnd - 1, stored);
    else
        appendContent(CharacterData, stored, 0);
    return true;
}

void XmlNavigator::appendChild(std::string_view name, Move move)
{
    // Measured before appendText, which can move the text that `name` may be a view of.
    const uint8_t prefixLength = prefixLengthOf(name);
    const uint32_t child = appendContent(StartTag, document_->appendText(name), prefixLength);
    if (move == Move::Yes)
        slot_ = child;
}

void XmlNavigator::appendVerbatim(std::string_view markup)
{
    // The markup stays one unescaped token and gets no elements of its own until the document is
    // normalized.
    appendContent(Verbatim, document_->appendText(markup), 0);
}

void XmlNavigator::insertBefore(std::string_view name, Move move)
{
    // Nothing can stand before the root, so the new element goes inside it, at the end.
    if (slot_ == 0)
        return appendChild(name, move);

    const uint32_t element = elementIndex();
    const uint8_t prefixLength = prefixLengthOf(name);
    const XmlToken tag = editToken(StartTag, anchorOf(*document_, getToken()), getToken().depth,
                                   document_->appendText(name), prefixLength);
    const uint32_t sibling = document_->editTable().insertToken(element, tag);
    if (move == Move::Yes)
        slot_ = sibling;
}

void XmlNavigator::insertChild(std::string_view name, uint32_t position, Move move)
{
    // A position without a child appends instead of failing.
    if (toChild(position))
        insertBefore(name, move);
    else
        appendChild(name, move);
}

bool XmlNavigator::removeElement()
{
    if (slot_ == 0)
        return false;
    const uint32_t element = elementIndex();
    const Extent extent = extentOf(*document_, element);
    // The navigator keeps its slot, which no longer stands for an element in the document
    // afterwards.
    document_->blankText(extent.source.offset, extent.source.end());
    document_->editTable().removeTokens(element, extent.end - element);
    return true;
}

void XmlNavigator::removeElements(std::vector<XmlNavigator> elements)
{
    if (elements.empty())
        return;
    XmlDocument& document = elements.front().getDocument();
    // All elements must belong to the first one's document. A navigator that isn't on an element
    // throws here, before any change.
    std::ranges::sort(elements, {}, &XmlNavigator::elementIndex);

    std::vector<XmlTokenTable::Stretch> tokens;
    std::vector<XmlSpan> sources;
    // Every extent is taken before the first removal: removing 2 tokens at index 5 would shift an
    // element from 9 to 7, and blanking would erase the brackets that extentOf searches for.
    for (const XmlNavigator& element : elements) {
        const uint32_t start = element.elementIndex();
        const Extent extent = extentOf(document, start);
        tokens.push_back({start, extent.end - start});
        sources.push_back(extent.source);
    }
    document.editTable().removeTokens(tokens);
    for (const XmlSpan source : sources)
        document.blankText(source.offset, source.end());
}

void XmlNavigator::writeElement(ZCommon::ZOutputStream& stream) const
{
    const uint32_t element = elementIndex();
    const Extent extent = extentOf(*document_, element);
    writeXmlTokens(*document_, element, extent.end, extent.source, stream);
}

} // namespace ZolvyXML
