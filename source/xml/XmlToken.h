#pragma once

#include "xml/ElementNames.h"

#include <cstdint>

namespace ZolvyXML {

/// What a token's text is.
enum class XmlTokenType : uint8_t {
    Root,                 ///< nothing: the pseudo-token above the root element
    StartTag,             ///< the name in a start tag or an empty-element tag
    EndTag,               ///< the name in an end tag
    AttributeName,        ///< an attribute's name, a plain "xmlns" too
    NamespaceDeclaration, ///< a parsed attribute name that begins with "xmlns:"
    AttributeValue,       ///< what stands between the quotes
    CharacterData,        ///< the text directly behind a start tag
    Comment,
    PiTarget,
    PiData,
    DeclarationName,
    DeclarationValue,
    CData,
    Doctype,
    Verbatim,        ///< raw markup that an edit inserted
    RemovedAttribute ///< nothing: the former name or value of an attribute
};

/// A stretch of a document's text.
struct XmlSpan {
    uint32_t offset = 0;
    uint32_t length = 0;

    uint32_t end() const { return offset + length; }
};

/// A piece of markup: either parsed from the source text, or made by an edit.
struct XmlToken {
    /// Where a parsed token stood. An edit token has only an anchor: the offset before which it is written.
    XmlSpan source;
    /// Where the token's text is now.
    XmlSpan current;
    /// The token's identity, which survives insertions and removals around it.
    uint32_t slot = 0;
    XmlTokenType type : 6 = XmlTokenType::Root;
    bool parsed : 1 = false;
    /// A parsed start tag that ended in ">", not "/>": its element stays open in the text until a tag ends it.
    bool opened : 1 = false;
    /// An element's tags and attributes have its depth (1 for the root element), its content one more.
    uint8_t depth = 0;
    /// The bytes before the ":" of a name.
    uint8_t prefixLength = 0;
    mutable ElementNameId nameId = ElementNameId::Unknown;

    bool isInAttributeRun() const
    {
        return (type >= XmlTokenType::AttributeName && type <= XmlTokenType::AttributeValue) ||
               type == XmlTokenType::RemovedAttribute;
    }
};

} // namespace ZolvyXML
