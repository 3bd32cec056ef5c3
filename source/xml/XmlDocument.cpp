/*
 * Holds a document's markup as versions, each a text plus a token table that refers to it by
 * offset, and moves whole versions between the undo list, the current state and the redo list.
 * Edits append text first and then point tokens at it through editTable, which marks the version
 * as edited. Writing copies the source unchanged until that mark is set, and from then on goes
 * through the tokens. The revision only ever counts up, even on undo or reset, so an index built
 * earlier can't mistake a new state for its own.
 */
#include "xml/XmlDocument.h"

#include "xml/XmlChecks.h"
#include "xml/XmlParser.h"
#include "xml/XmlWriter.h"

namespace ZolvyXML {
namespace {

/// Offsets are 32 bits, and hosts see them as int.
uint32_t toOffset(size_t size)
{
    if (size > INT32_MAX)
        throw XMLException(ERR_XML_OUT_OF_MEMORY);
    return static_cast<uint32_t>(size);
}

} // namespace

void XmlDocument::parse(std::string text)
{
    const uint32_t length = toOffset(text.size());
    const bool replacesMarkup = current_.table.getCount() > 0;
    // Tokenizing comes before the first assignment, so markup that is refused leaves the current
    // version alone.
    XmlParseResult parsed = tokenizeXml(text);
    current_.table.init(std::move(parsed.tokens));
    current_.text = std::move(text);
    current_.sourceLength = length;
    current_.contentStart = parsed.contentStart;
    current_.edited = replacesMarkup;
    ++revision_;
}

void XmlDocument::normalize()
{
    parse(serialize());
}

void XmlDocument::reset() noexcept
{
    earlier_.clear();
    later_.clear();
    // Assigning an empty string would keep the text's memory.
    XmlVersion discarded;
    std::swap(current_, discarded);
    ++revision_;
}

void XmlDocument::write(ZCommon::ZOutputStream& stream) const
{
    if (current_.edited)
        writeXmlTokens(*this, 0, getTable().getCount(), {0, current_.sourceLength}, stream);
    else
        stream.writeString(getSource());
}

std::string XmlDocument::serialize() const
{
    return allocating([&] {
        std::string text;
        text.reserve(current_.text.size());
        ZCommon::ZStringOutputStream stream(text);
        write(stream);
        return text;
    });
}

std::string XmlDocument::serializeAllVersions() const
{
    return allocating([&] {
        std::string text = serialize();
        XmlDocument other;
        for (const auto* versions : {&earlier_, &later_}) {
            for (const XmlVersion& version : *versions) {
                other.current_ = version;
                // The order is current version, then undo states from the oldest, then redo states
                // from the farthest.
                text += other.serialize();
            }
        }
        return text;
    });
}

size_t XmlDocument::getSerializedSize() const
{
    ZCommon::ZOutputStreamCounter counter;
    write(counter);
    return counter.getTotal();
}

void XmlDocument::checkpoint()
{
    // The copy comes first: if memory runs out, the redo list is still there.
    allocating([&] { earlier_.push_back(current_); });
    later_.clear();
}

bool XmlDocument::undo()
{
    return step(earlier_, later_);
}

bool XmlDocument::redo()
{
    return step(later_, earlier_);
}

bool XmlDocument::step(std::vector<XmlVersion>& from, std::vector<XmlVersion>& to)
{
    if (from.empty())
        return false;
    // With A and B in `from` and C current, C goes to `to` and B becomes current. The edited flag
    // travels along, so undoing to an unedited version writes its source bytes again.
    allocating([&] { to.push_back(std::move(current_)); });
    current_ = std::move(from.back());
    from.pop_back();
    ++revision_;
    return true;
}

XmlTokenTable& XmlDocument::editTable()
{
    current_.edited = true;
    ++revision_;
    return current_.table;
}

void XmlDocument::reserveText(size_t bytes)
{
    std::string& text = current_.text;
    // At least doubling keeps many small requests from copying the text each time: with 990 bytes
    // used of 1000, asking for 20 reserves 2000.
    if (const size_t needed = toOffset(text.size() + bytes); needed > text.capacity())
        allocating([&] { text.reserve(std::max(needed, 2 * text.capacity())); });
}

XmlSpan XmlDocument::appendText(std::string_view text)
{
    const auto offset = static_cast<uint32_t>(current_.text.size());
    const uint32_t end = toOffset(offset + text.size());
    allocating([&] { current_.text += text; });
    return {offset, end - offset};
}

void XmlDocument::blankText(uint32_t from, uint32_t to)
{
    // Only source text can be blanked, as the half-open range from `from` to `to`. Its length
    // stays the same, so the offsets in other tokens remain right.
    if (from > to || to > current_.sourceLength)
        throw XMLException(ERR_INDEX_OUT_OF_BOUNDS);
    std::fill(current_.text.begin() + from, current_.text.begin() + to, ' ');
}

XmlDocument::ScratchVersion::ScratchVersion(XmlDocument& document)
    : document_(&document), saved_(allocating([&] { return document.current_; }))
{
}

XmlDocument::ScratchVersion::~ScratchVersion()
{
    if (!document_)
        return;
    document_->current_ = std::move(saved_);
    // An index built over the scratch edits must become stale as well.
    ++document_->revision_;
}

} // namespace ZolvyXML
