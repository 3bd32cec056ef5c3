/*
 * Lets a host walk and edit the XML of a part through a small record that holds an owner, a part
 * id and a position. No cursor outlives a call: cursorOf builds one from the record, the operation
 * moves it or edits with it, and guardedCursor stores the slot where it ended back into the
 * record. Some readers build the cursor themselves and leave the position alone, in part through
 * despiteError. Further exports read or replace a part's whole content stream.
 */
#include "api/Guard.h"
#include "api/Records.h"
#include "markup/XmlText.h"
#include "package/XMLPart.h"

using namespace ZCommon;
using namespace ZolvyAccess;
using namespace ZolvyObjects;
using namespace ZolvyXML;

namespace {

using Navigator = ZOContentStreamNavigator;

// The part is looked up anew on each call, so the position is the only navigation state that has
// to survive between two calls.
XmlNavigator cursorOf(const Navigator& navigator)
{
    return partOf<ZAXMLPart>({navigator.owner, navigator.partId}).getCursorAt(navigator.position);
}

/// The guard of an export that works on a navigator, which follows wherever the operation moves the cursor.
template <class Operation>
int guardedCursor(Navigator* navigator, Operation operation)
{
    return guardedCall(navigator, [&] {
        XmlNavigator cursor = cursorOf(*navigator);
        const int result = operation(cursor);
        // Comes after the operation, so when that throws, the navigator keeps its old position.
        navigator->position = static_cast<int32_t>(cursor.getSlot());
        return result;
    });
}

/// The guard of the few exports that also work on a record that carries an error.
template <class Record, class Operation, class Result = std::invoke_result_t<Operation>>
Result despiteError(Record* record, Operation operation)
{
    // The error word plays no part in the choice, but a null record or one without an owner yields
    // Result() and the operation does not run.
    return record && record->owner ? reportingTo(record->error, operation) : Result();
}

/// A string that is not there must not pass for an empty name or value.
std::string_view textOf(const ZOString* string)
{
    // A string that exists but has no characters passes. The view points into the host's string,
    // so it must not be kept beyond the call.
    if (const std::string* text = contentOf(string))
        return *text;
    throw ZAException(ERR_GENERIC_ERROR);
}

/// A name, value or markup that goes into the part, which must stay readable for others.
std::string_view writtenTextOf(const ZOString* string)
{
    const std::string_view text = textOf(string);
    requireXmlText(text);
    return text;
}

} // namespace

int ZOXMLPartBased_getContentStreamLength(ZOHandle* part)
{
    // Asks for a plain ZAPart, as the export below does, whereas replacing the content asks for a
    // ZAXMLPart.
    return despiteError(part, [&] { return partOf<ZAPart>(*part).getDataSize(); });
}

void ZOXMLPartBased_getContentStream(ZOHandle* part, void* buffer, int capacity)
{
    despiteError(part, [&] {
        // The size comes from bufferOf and not from the raw capacity: a capacity of -1 becomes 0
        // here, where a direct conversion to size_t would give a huge number.
        ZMemoryOutputStream stream(buffer, bufferOf(buffer, capacity).size());
        partOf<ZAPart>(*part).writeTo(stream);
    });
}

void ZOXMLPartBased_replaceContentStream(ZOHandle* part, const void* bytes, int length)
{
    despiteError(part, [&] {
        // Must precede the cast below, which would turn a negative length into a huge count. A
        // length of 0 passes.
        if (!bytes || length < 0)
            throw XMLException(ERR_PARSE);
        ZAXMLPart& xml = partOf<ZAXMLPart>(*part);
        const std::string_view markup(static_cast<const char*>(bytes), static_cast<size_t>(length));
        // Checked before setXmlData, so markup that is refused leaves the part's content as it
        // was.
        requireXmlText(markup);
        xml.setXmlData(markup);
    });
}

Navigator ZOXMLPartBased_getContentStreamNavigator(ZOHandle* part)
{
    return ZOContentStreamNavigator_new(part);
}

Navigator ZOContentStreamNavigator_new(ZOHandle* part)
{
    // Loading comes first, so that the test below judges the handle as the load left it.
    guarded<ZAXMLPart>(part, [](auto& xml) { xml.load(); });
    // The fields not named here are zeroed, so a new navigator starts at position 0.
    return isUsable(part) ? Navigator{part->owner, part->partId} : neutralResult<Navigator>(ERR_NO_NAVIGATOR);
}

int ZOContentStreamNavigator_toID(Navigator* navigator, int position)
{
    return guardedCall(navigator, [&] {
        // No part is consulted. The position is stored as given, and the next call that builds a
        // cursor is the first to use it.
        navigator->position = position;
        return true;
    });
}

int ZOContentStreamNavigator_toChild(Navigator* navigator, int index)
{
    return guardedCursor(navigator, [&](auto& cursor) { return cursor.toChild(index); });
}

int ZOContentStreamNavigator_toChildWithName(Navigator* navigator, const ZOString* name, int caseSensitive,
                                             int localNameOnly)
{
    return guardedCursor(
        navigator, [&](auto& cursor) { return cursor.toChildWithName(textOf(name), caseSensitive, localNameOnly); });
}

int ZOContentStreamNavigator_toSibling(Navigator* navigator)
{
    return guardedCursor(navigator, [](auto& cursor) { return cursor.toSibling(); });
}

int ZOContentStreamNavigator_toParent(Navigator* navigator)
{
    return guardedCursor(navigator, [](auto& cursor) { return cursor.toParent(); });
}

int ZOContentStreamNavigator_toAttributeValue(Navigator* navigator, const ZOString* name)
{
    return guardedCursor(navigator, [&](auto& cursor) {
        // Replaces the guard's cursor with one over the same document at the attribute's slot,
        // which is how the new position reaches the record.
        cursor = XmlNavigator(cursor.getDocument(), cursor.getAttributeSlot(textOf(name)));
        return true;
    });
}

void ZOContentStreamNavigator_getName(Navigator* navigator, ZOString* name)
{
    // Copies the node's text as it stands, whereas character data and attribute values are decoded
    // before they go to the host.
    despiteError(navigator, [&] { assignTo(name, cursorOf(*navigator).getCurrentNode().getText()); });
}

int ZOContentStreamNavigator_hasCharacterData(Navigator* navigator)
{
    return guardedCursor(navigator, [](auto& cursor) { return cursor.hasCharacterData(); });
}

void ZOContentStreamNavigator_getCharacterData(Navigator* navigator, ZOString* text)
{
    despiteError(navigator, [&] { assignTo(text, cursorOf(*navigator).getCharacterDataNode().getDecodedText()); });
}

int ZOContentStreamNavigator_getNumberOfChilds(Navigator* navigator)
{
    return guardedCursor(navigator, [](auto& cursor) { return cursor.getNumberOfChilds(); });
}

void ZOContentStreamNavigator_getNodeInfo(Navigator* navigator, int* offset, int* length)
{
    guardedCall(navigator, [&] {
        // Offset and length locate the token in the source text; they are not slots and do not
        // suit ZOContentStreamNavigator_toID.
        const XmlSpan source = cursorOf(*navigator).getToken().source;
        store(offset, source.offset);
        store(length, source.length);
    });
}

int ZOContentStreamNavigator_hasAttributeValue(Navigator* navigator, const ZOString* name)
{
    return guardedCursor(navigator, [&](auto& cursor) { return cursor.hasAttribute(textOf(name)); });
}

void ZOContentStreamNavigator_getAttributeValue(Navigator* navigator, const ZOString* name, ZOString* value)
{
    despiteError(navigator,
                 [&] { assignTo(value, cursorOf(*navigator).getAttributeNode(textOf(name)).getDecodedText()); });
}

int ZOContentStreamNavigator_setAttributeValue(Navigator* navigator, const ZOString* name, const ZOString* value)
{
    // The name only serves to find the attribute, so textOf is enough. The value goes into the
    // part and needs the check of writtenTextOf, which addAttribute applies to both of its
    // strings.
    return guardedCursor(navigator,
                         [&](auto& cursor) { return cursor.setAttributeValue(textOf(name), writtenTextOf(value)); });
}

int ZOContentStreamNavigator_addAttribute(Navigator* navigator, const ZOString* name, const ZOString* value)
{
    return guardedCursor(navigator, [&](auto& cursor) {
        cursor.addAttribute(writtenTextOf(name), writtenTextOf(value));
        return true;
    });
}

int ZOContentStreamNavigator_insertChild(Navigator* navigator, const ZOString* name, int position, int moveTo)
{
    return guardedCursor(navigator, [&](auto& cursor) {
        // When moveTo makes the cursor go to the new child, guardedCursor passes that place on to
        // the host's navigator.
        cursor.insertChild(writtenTextOf(name), position, moveTo ? Move::Yes : Move::No);
        return true;
    });
}

int ZOContentStreamNavigator_insertAsChild(Navigator* navigator, const ZOString* markup)
{
    return guardedCursor(navigator, [&](auto& cursor) {
        cursor.appendVerbatim(writtenTextOf(markup));
        return true;
    });
}

int ZOContentStreamNavigator_insertAsChildWithNavigator(Navigator* navigator, Navigator* source)
{
    // An unusable source turns the target into null, which keeps the operation from running and
    // cursorOf from being asked about that source.
    return guardedCursor(isUsable(source) ? navigator : nullptr, [&](auto& cursor) {
        std::string markup;
        ZStringOutputStream stream(markup);
        // The source element is written out in full before the append starts. An element can thus
        // be copied within its own part without reading a document that is changing meanwhile.
        cursorOf(*source).writeElement(stream);
        cursor.appendVerbatim(markup);
        return true;
    });
}
