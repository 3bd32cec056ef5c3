/*
 * Moves markup between its stored form and a parsed document, converting UTF-16 to UTF-8 on the
 * way in. The text can live in the document, in deflated own data or in an entry of the source
 * package. Loading fills the document from one of the other two, unloading drops it when they can
 * restore it, and compacting turns it into own data. Replacing the text cuts both origins, which
 * leaves the document as the sole holder. Copying and writing pick the form that is current.
 */
#include "package/XMLPart.h"

#include "common/Text.h"
#include "common/Unicode.h"
#include "package/PackageReader.h"
#include "package/Relationships.h"
#include "package/UnlessDamaged.h"
#include "package/copy/MarkupReferences.h"
#include "package/zip/ZipWriter.h"

namespace ZolvyAccess {
namespace {

using ZolvyXML::XmlNavigator;

/// Makes an XML declaration that names an encoding name UTF-8.
void declareUtf8(std::string& text)
{
    constexpr auto npos = std::string::npos;
    if (!text.starts_with("<?xml"))
        return;
    const std::string_view declaration = std::string_view(text).substr(0, text.find("?>"));
    // For encoding='utf-16' this finds the quote after the word, and the matching quote ends the
    // name. Without the word the search starts at npos and finds nothing, so the text stays
    // unchanged.
    const std::size_t open = declaration.find_first_of("\"'", declaration.find("encoding"));
    const std::size_t close = open == npos ? npos : declaration.find(declaration[open], open + 1);
    if (close != npos && !ZCommon::equalsIgnoreCase(declaration.substr(open + 1, close - open - 1), "UTF-8"))
        text.replace(open + 1, close - open - 1, "UTF-8");
}

/// Text without a UTF-16 byte-order mark stays as it is.
void convertUtf16PartData(std::string& text)
{
    const bool bigEndian = text.starts_with("\xFE\xFF");
    if (!bigEndian && !text.starts_with("\xFF\xFE"))
        return;
    // Drops the two bytes of the mark and an odd byte at the end: 11 bytes give a length of 8.
    text = ZCommon::utf16ToUtf8(std::string_view(text).substr(2, text.size() / 2 * 2 - 2),
                                bigEndian ? ZCommon::ByteOrder::BigEndian : ZCommon::ByteOrder::LittleEndian,
                                ZCommon::LoneSurrogates::Keep);
    // Strips trailing NULs; if there is nothing else, npos + 1 wraps to 0 and the text becomes
    // empty.
    text.erase(text.find_last_not_of('\0') + 1);
    // The declaration may still name UTF-16, which no longer fits the converted bytes.
    declareUtf8(text);
}

} // namespace

std::string ZAXMLPart::readMarkup() const
{
    if (state_ == DataSourceState::None)
        return {};
    std::string text;
    // Own data takes precedence over the source entry.
    if (sourceEntryIndex_ && !ownData_) {
        text = getSource().readMarkup(*sourceEntryIndex_);
    } else {
        if (sourceEntryIndex_)
            getSource().admitMarkup(*sourceEntryIndex_);
        text.resize(getOriginSize());
        readOrigin({reinterpret_cast<std::uint8_t*>(text.data()), text.size()});
    }
    convertUtf16PartData(text);
    return text;
}

void ZAXMLPart::load()
{
    if (parsed_)
        return;
    document_.parse(readMarkup());
    parsed_ = true;
    state_ = DataSourceState::Loaded;
}

bool ZAXMLPart::matchesOrigin() const
{
    return (sourceEntryIndex_ || ownData_) && !document_.isEdited();
}

void ZAXMLPart::unload()
{
    // An unedited document still stays while it has undo or redo steps, since the origin holds
    // just one text.
    if (!parsed_ || !matchesOrigin() || document_.canUndo() || document_.canRedo())
        return;
    document_.reset();
    parsed_ = false;
    // A part that has only own data stays Loaded, as there is no source entry to return to.
    if (sourceEntryIndex_)
        state_ = DataSourceState::InSource;
}

void ZAXMLPart::compact()
{
    if (!parsed_)
        return;
    // Unedited own data without a source entry is already the current text and is kept. Otherwise
    // the text is deflated before anything is released, so a failure here loses nothing.
    if (!matchesOrigin() || sourceEntryIndex_)
        ownData_ = deflateMarkup();
    sourceEntryIndex_.reset();
    document_.reset();
    parsed_ = false;
}

void ZAXMLPart::setXmlData(std::string_view text)
{
    document_.parse(std::string(text));
    parsed_ = true;
    state_ = DataSourceState::Loaded;
    // Reached only after a successful parse. Without an origin matchesOrigin is false, so unload
    // will not discard this text.
    sourceEntryIndex_.reset();
    ownData_.reset();
}

ZolvyXML::XmlDocument& ZAXMLPart::getDocument()
{
    load();
    return document_;
}

XmlNavigator ZAXMLPart::getCursor()
{
    return XmlNavigator(getDocument());
}

XmlNavigator ZAXMLPart::getCursorAt(std::uint32_t slot)
{
    return XmlNavigator(getDocument(), slot);
}

std::optional<XmlNavigator> ZAXMLPart::findRoot(std::string_view name)
{
    XmlNavigator root = getCursor();
    return root.toChildWithName(name) ? std::optional(root) : std::nullopt;
}

XmlNavigator ZAXMLPart::getRoot(std::string_view name, ZOError missing)
{
    if (const std::optional<XmlNavigator> root = findRoot(name))
        return *root;
    throw ZAException(missing);
}

void ZAXMLPart::checkpoint()
{
    getDocument().checkpoint();
}

bool ZAXMLPart::undo()
{
    return getDocument().undo();
}

bool ZAXMLPart::redo()
{
    return getDocument().redo();
}

ZAPart* ZAXMLPart::findRelatedImage(const PartReference& reference)
{
    ZARelationshipBase* relationships = findRelationshipPart();
    return relationships ? relationships->findImageTargetByReference(reference) : nullptr;
}

const std::vector<std::string>& ZAXMLPart::getLinkedNames()
{
    // Asks document_ directly, because getDocument would load the part.
    if (linkedNamesRevision_ != document_.getRevision()) {
        linkedNames_.clear();
        // A parsed part is searched in all its versions, so links that undo can bring back count
        // too. A damaged part yields an empty list, and storing the revision afterwards avoids
        // reading it again on each call.
        unlessDamaged(
            [&] { linkedNames_ = findLinkedNames(parsed_ ? document_.serializeAllVersions() : readMarkup()); });
        linkedNamesRevision_ = document_.getRevision();
    }
    return linkedNames_;
}

std::size_t ZAXMLPart::getDataSize()
{
    return getDocument().getSerializedSize();
}

void ZAXMLPart::writeTo(ZCommon::ZOutputStream& out)
{
    getDocument().write(out);
}

std::shared_ptr<const DeflatedData> ZAXMLPart::deflateMarkup()
{
    if (!parsed_)
        return ownData_;
    // The writer hands out a few bytes at a time, which deflate takes slowly.
    const std::string text = document_.serialize();
    return std::make_shared<const DeflatedData>([&](ZCommon::ZOutputStream& out) { out.writeString(text); });
}

void ZAXMLPart::copyDataTo(ZAPart& other)
{
    if (sourceEntryIndex_)
        getSource().admitMarkup(*sourceEntryIndex_);
    if (!isLoaded())
        return ZAPart::copyDataTo(other);

    auto& copy = other.as<ZAXMLPart>();
    // The copy receives the current version only, not the undo history. An unparsed part shares
    // its deflated data instead, which is const and so can have two owners.
    if (parsed_) {
        copy.setXmlData(document_.serialize());
    } else {
        copy.ownData_ = ownData_;
        copy.state_ = DataSourceState::Loaded;
    }
}

std::uint64_t ZAXMLPart::estimateEntrySize() const
{
    constexpr std::uint64_t kUsualRatio = 8;
    // A parsed source of 80,000 bytes is estimated at 10,000, which avoids deflating it just to
    // learn the size.
    return parsed_ ? document_.getSource().size() / kUsualRatio : ZAPart::estimateEntrySize();
}

void ZAXMLPart::writeEntry(ZipWriter& zip)
{
    // Markup that was never loaded takes the base class's path and is neither parsed nor
    // serialized here.
    if (isLoaded())
        zip.add(getName(), *deflateMarkup());
    else
        ZAPart::writeEntry(zip);
}

} // namespace ZolvyAccess
