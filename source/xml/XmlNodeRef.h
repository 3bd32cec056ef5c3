#pragma once

#include "xml/XmlDocument.h"

namespace ZolvyXML {

/// The text of one token, to be read at once: the next edit of the document makes it stale.
class XmlNodeRef {
public:
    XmlNodeRef(const XmlDocument& document, uint32_t index)
        : token_(&document.getTable()[index]), text_(document.textOf(token_->current))
    {
    }

    const XmlToken& getToken() const { return *token_; }

    /// As stored.
    std::string_view getText() const { return text_; }
    /// A text without "&" is returned as stored; any other goes through `unescapeXml`.
    std::string getDecodedText() const;
    /// The number that the text begins with, or 0. An empty text fails with ERR_STRING_INDEX_OUT_OF_BOUNDS.
    double getNumber() const;
    /// The same, but an empty text is 0.
    double getDouble() const;

    std::string_view getPrefix() const { return text_.substr(0, token_->prefixLength); }
    std::string_view getLocalName() const { return text_.substr(token_->prefixLength ? token_->prefixLength + 1 : 0); }
    bool isName(std::string_view name, bool caseSensitive, bool localOnly) const;

    /// The id of the local name, which the token remembers.
    ElementNameId getNameId() const
    {
        if (token_->nameId == ElementNameId::Unknown)
            token_->nameId = findNameId(getLocalName());
        return token_->nameId;
    }
    bool isElement(ElementNameId id) const { return getNameId() == id; }

private:
    const XmlToken* token_;
    std::string_view text_;
};

} // namespace ZolvyXML
