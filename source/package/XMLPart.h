#pragma once

#include "package/Part.h"
#include "package/PartReference.h"
#include "xml/XmlDocument.h"
#include "xml/XmlNavigator.h"

#include <optional>

namespace ZolvyAccess {

/// A part whose data is markup: read and parsed on first use, with a stack of versions for undo.
class ZAXMLPart : public ZAPart {
public:
    using ZAPart::ZAPart;

    /// Every other operation calls this first. A failure leaves the part as it was.
    void load();
    bool isParsed() const { return parsed_; }
    /// Frees the parsed markup if loading again brings back the same: no edit and no version is ever lost.
    void unload();
    /// Frees the parsed markup and its versions and keeps the current text deflated until the next use.
    void compact();

    /// Replaces the current version's text. Text that does not parse is an error and changes nothing.
    void setXmlData(std::string_view text);

    ZolvyXML::XmlDocument& getDocument();
    /// A navigator on the current version, above the root element.
    ZolvyXML::XmlNavigator getCursor();
    ZolvyXML::XmlNavigator getCursorAt(std::uint32_t slot);
    /// The top-level element with that local name.
    std::optional<ZolvyXML::XmlNavigator> findRoot(std::string_view name);
    /// The same, or the error `missing`.
    ZolvyXML::XmlNavigator getRoot(std::string_view name, ZOError missing);

    void checkpoint();
    bool undo();
    bool redo();

    /// The image among this part's relationships that `reference` names, or null.
    ZAPart* findRelatedImage(const PartReference& reference);
    /// The parts that links in any version of the markup name, as written. Loads nothing; a damaged part has none.
    const std::vector<std::string>& getLinkedNames();

    std::size_t getDataSize() override;
    void writeTo(ZCommon::ZOutputStream& out) override;
    void copyDataTo(ZAPart& other) override;
    std::uint64_t estimateEntrySize() const override;
    void writeEntry(ZipWriter& zip) override;

private:
    bool matchesOrigin() const;
    std::string readMarkup() const;
    std::shared_ptr<const DeflatedData> deflateMarkup();

    ZolvyXML::XmlDocument document_;
    bool parsed_ = false;
    std::vector<std::string> linkedNames_;
    std::optional<std::uint64_t> linkedNamesRevision_;
};

} // namespace ZolvyAccess
