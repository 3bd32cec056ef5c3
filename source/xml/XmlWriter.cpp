#include "xml/XmlWriter.h"

namespace ZolvyXML {
namespace {

using enum XmlTokenType;

struct Syntax {
    std::string_view before, after;
};

Syntax syntaxAround(const XmlToken& token)
{
    if (token.parsed)
        return {};
    switch (token.type) {
    case StartTag:
        return {"<", ""};
    case EndTag:
        return {"</", ">"};
    case AttributeName:
        return {" ", ""};
    case AttributeValue:
        return {"=\"", "\""};
    default:
        return {};
    }
}

bool isUntouched(const XmlToken& token)
{
    return token.parsed && token.current.offset == token.source.offset && token.current.length == token.source.length;
}

/// An element that an edit made has content only once it has been given an end tag.
bool isEmptyElement(const XmlTokenTable& table, unsigned depth, uint32_t behindAttributes)
{
    if (behindAttributes == table.getCount())
        return true;
    const XmlToken& next = table[behindAttributes];
    return next.depth < depth || (next.depth == depth && next.type != EndTag);
}

} // namespace

void writeXmlTokens(const XmlDocument& document, uint32_t first, uint32_t end, XmlSpan source,
                    ZCommon::ZOutputStream& stream)
{
    const XmlTokenTable& table = document.getTable();
    uint32_t position = source.offset;
    const auto write = [&](std::string_view text) {
        if (!text.empty())
            stream.writeString(text);
    };
    const auto copySourceUpTo = [&](uint32_t offset) {
        if (position < offset) {
            write(document.textOf({position, offset - position}));
            position = offset;
        }
    };

    uint32_t openTagEnd = 0; // the index behind the attributes of the new start tag being written
    for (uint32_t index = first; index < end; ++index) {
        const XmlToken& token = table[index];
        if (isUntouched(token))
            continue;

        copySourceUpTo(token.source.offset);
        const Syntax syntax = syntaxAround(token);
        write(syntax.before);
        write(document.textOf(token.current));
        write(syntax.after);
        position += token.source.length;

        if (token.type == StartTag)
            openTagEnd = table.skipAttributes(index);
        if (index + 1 == openTagEnd)
            write(isEmptyElement(table, token.depth, openTagEnd) ? "/>" : ">");
    }
    copySourceUpTo(source.end());
}

} // namespace ZolvyXML
