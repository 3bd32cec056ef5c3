#pragma once

#include "common/OutputStream.h"
#include "xml/XmlTokenTable.h"

#include <string>
#include <string_view>
#include <vector>

namespace ZolvyXML {

/// One state of a document. Edits never move its text: new text is appended behind the source, where only tokens refer
/// to it, and removed markup is overwritten with blanks.
struct XmlVersion {
    std::string text;
    uint32_t sourceLength = 0;
    uint32_t contentStart = 0; ///< the first byte behind the XML declaration
    bool edited = false;
    XmlTokenTable table;
};

/// The markup of one part, with its versions for undo and redo. It is walked and edited through an XmlNavigator.
/// An operation that fails leaves the document as it was.
class XmlDocument {
public:
    XmlDocument() = default;
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    /// Makes `text`, in UTF-8, the current version's markup. The slots of the markup it replaces are retired.
    void parse(std::string text);
    /// Writes the current version and parses it again: edits become source text and verbatim markup becomes elements.
    void normalize();
    /// Forgets everything, and starts the slots anew.
    void reset() noexcept;

    /// Writes the current version. Bytes that no edit touched come out as they came in.
    void write(ZCommon::ZOutputStream& stream) const;
    std::string serialize() const;
    size_t getSerializedSize() const;
    /// The text of every version, one behind the other: all that `undo` and `redo` can make current.
    std::string serializeAllVersions() const;

    /// Keeps the present state for `undo`, and drops what `redo` could have brought back.
    void checkpoint();
    bool undo();
    bool redo();
    bool canUndo() const { return !earlier_.empty(); }
    bool canRedo() const { return !later_.empty(); }

    /// Makes room for new text: up to so many bytes of unescaped attribute values can then be set without failing.
    void reserveText(size_t bytes);

    /// Whether the current version differs, or may differ, from the first text that was parsed.
    bool isEdited() const { return current_.edited; }

    /// Changes whenever the current markup may have, so that an index over it can tell when it is stale.
    uint64_t getRevision() const { return revision_; }

    /// While it lives, edits go to a copy of the current version. Afterwards the document is exactly as it was.
    class ScratchVersion {
    public:
        explicit ScratchVersion(XmlDocument& document);
        ScratchVersion(const ScratchVersion&) = delete;
        ScratchVersion& operator=(const ScratchVersion&) = delete;
        ~ScratchVersion();

        /// Lets the edits stay after all, which makes a series of edits all or nothing.
        void keep() noexcept { document_ = nullptr; }

    private:
        XmlDocument* document_;
        XmlVersion saved_;
    };

    const XmlTokenTable& getTable() const { return current_.table; }
    /// The text that was parsed, with blanks for removed markup. Like all views of the text, it lasts until the next
    /// edit.
    std::string_view getSource() const { return textOf({0, current_.sourceLength}); }
    std::string_view textOf(XmlSpan span) const { return {current_.text.data() + span.offset, span.length}; }

private:
    friend class XmlNavigator;

    XmlTokenTable& editTable();
    XmlSpan appendText(std::string_view text);
    void blankText(uint32_t from, uint32_t to);
    bool step(std::vector<XmlVersion>& from, std::vector<XmlVersion>& to);

    std::vector<XmlVersion> earlier_;
    XmlVersion current_;
    std::vector<XmlVersion> later_; ///< the next one last
    uint64_t revision_ = 0;
};

} // namespace ZolvyXML
