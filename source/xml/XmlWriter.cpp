#include "xml/XmlWriter.h"

#include <vector>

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

    // The parser nests by counting tags, not by matching names, so text that left an element open puts an element
    // that an edit added behind it inside it. These are the elements that are open at this point of what is written,
    // and those at an added tag's depth or deeper are closed before it. What is still open at the end is closed there:
    // once an edit has removed the markup behind an open element's text, that text would otherwise run off the end.
    // Stray end tags leave elements at depth 0, so the depths, not the count of open elements, say what to close.
    std::vector<uint32_t> open;
    const auto closeFromDepth = [&](unsigned depth) {
        for (; !open.empty() && table[open.back()].depth >= depth; open.pop_back()) {
            write("</");
            write(document.textOf(table[open.back()].current));
            write(">");
        }
    };

    uint32_t openTagEnd = 0; // the index behind the attributes of the new start tag being written
    for (uint32_t index = first; index < end; ++index) {
        const XmlToken& token = table[index];
        const bool isNew = !token.parsed;
        if (token.type == StartTag) {
            if (isNew) {
                copySourceUpTo(token.source.offset);
                closeFromDepth(token.depth);
            }
            if (token.opened || !isEmptyElement(table, token.depth, table.skipAttributes(index)))
                open.push_back(index);
        } else if (token.type == EndTag) {
            if (isNew) {
                copySourceUpTo(token.source.offset);
                closeFromDepth(token.depth + 1);
            }
            if (!open.empty())
                open.pop_back();
        }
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
    closeFromDepth(0);
}

} // namespace ZolvyXML
