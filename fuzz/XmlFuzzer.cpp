// The input is markup, then a divider, then a series of moves and edits of two bytes each.

#include "Harness.h"
#include "Operations.h"

#include "common/Exception.h"
#include "xml/XmlEscaping.h"
#include "xml/XmlNavigator.h"

#include <algorithm>

namespace ZolvyFuzz {
namespace {

using namespace ZolvyXML;

// The names mix plain ones, prefixed ones and a namespace declaration, so an attribute edit can
// also be asked to write xmlns:x.
constexpr std::string_view kNames[] = {"a", "b", "Path", "x:Key", "Canvas", "xmlns:x"};
// Covers the empty text, the five characters that XML escapes, braces, a two-byte letter with
// white space, and the marker that ends a CDATA section.
constexpr std::string_view kValues[] = {"", "1", "<&>\"'", "{}x", "\xC3\xA9\t\n", "]]>"};
/// Copying an element into itself doubles the document.
constexpr uint32_t kMaxTokensToCopy = 2000;

// Only a ZException counts as an orderly refusal; an exception of another type passes through and
// ends the run.
template <class Operation>
bool succeeds(Operation operation)
{
    try {
        operation();
        return true;
    } catch (const ZCommon::ZException&) {
        return false;
    }
}

// The results are dropped, since the calls are made only to run the reading code. A ZException
// from here is judged like a failed edit.
void read(const XmlNavigator& at)
{
    std::string text;
    at.getNameId();
    at.getNumberOfChilds();
    at.forEachAttribute([&](const XmlAttribute& attribute) { decodeReferences(text, attribute.value.getText()); });
    if (at.hasCharacterData())
        decodeReferences(text, at.getCharacterDataNode().getText());
    ZCommon::ZOutputStreamCounter counter;
    at.writeElement(counter);
}

// Refers to the two navigators of fuzz(), so where one step leaves them is where the next begins.
// One number feeds several arguments: 200 gives the name "Path", the value "1" and a set top bit.
struct Step {
    XmlNavigator& at;
    XmlNavigator& mark;
    unsigned number;

    std::string_view name() const { return kNames[number % std::size(kNames)]; }
    // Dividing by 8 lets the value vary while the name stays: 0 and 24 both name "a", but give ""
    // and "{}x".
    std::string_view value() const { return kValues[number / 8 % std::size(kValues)]; }
    Move move() const { return Move{number >= 128}; }
    XmlDocument& document() const { return at.getDocument(); }
};

// The first byte of a step picks the entry, modulo the table's size, so adding or reordering
// entries changes what a stored input does. Undoing or removing does not reset the navigators, so
// later steps may start from stale positions.
void (*const kSteps[])(Step) = {
    [](Step s) { s.at.toChild(s.number % 4); },
    [](Step s) { s.at.toSibling(); },
    [](Step s) { s.at.toParent(); },
    [](Step s) { s.at.toNamedChild(nameId("Path"), s.number % 4); },
    [](Step s) { s.at.toChildWithName(s.name(), s.number & 64, s.number & 128); },
    [](Step s) { s.at.toNextElementWithName(s.name()); },
    [](Step s) { s.at = XmlNavigator(s.document(), s.number); },
    [](Step s) { std::swap(s.at, s.mark); },
    [](Step s) { read(s.at); },
    [](Step s) { s.at.setAttribute(s.name(), s.value()); },
    [](Step s) { s.at.removeAttribute(s.name()); },
    [](Step s) { s.at.setCharacterData(s.value()); },
    [](Step s) { s.at.appendChild(s.name(), s.move()); },
    [](Step s) { s.at.appendVerbatim("<a b='1'><Path/></a>"); },
    [](Step s) { s.at.insertBefore(s.name(), s.move()); },
    [](Step s) { s.at.insertChild(s.name(), s.number / 8 % 4, s.move()); },
    [](Step s) { s.at.removeElement(); },
    [](Step s) {
        // Tested before the copy, so a document just under the limit can still double once.
        if (s.document().getTable().getCount() < kMaxTokensToCopy)
            s.at.appendChildCopies({&s.mark, 1});
    },
    [](Step s) { s.document().checkpoint(); },
    [](Step s) { s.document().undo(); },
    [](Step s) { s.document().redo(); },
    [](Step s) { s.document().normalize(); },
};

/// The parser lets tags pass that XML does not allow. Edits must survive those, but need not make sense of them.
bool hasRegularTags(const std::string& markup)
{
    using enum XmlTokenType;
    XmlDocument document;
    // This last element is at the top only if all before it are closed.
    if (!succeeds([&] { document.parse(markup + "<last/>"); }))
        return false;
    const XmlTokenTable& table = document.getTable();
    // Token 0 is the document itself and has no tag to check.
    for (uint32_t i = 1; i < table.getCount(); ++i) {
        const XmlToken& token = table[i];
        const std::string_view text = document.textOf(token.source);
        // The source of a name token ends with the name, so this starts at the character after it.
        // The tests below are stricter than XML: "</a >" is refused for its space, which merely
        // skips the last checks of fuzz().
        const std::string_view behind = document.getSource().substr(token.source.end());
        const bool isName = token.type == StartTag || token.type == EndTag || token.type == AttributeName;
        if (isName && (text.empty() || text.find_first_of("<>/\"'") != std::string_view::npos))
            return false;
        if (token.type == EndTag && (token.depth == 0 || !behind.starts_with('>')))
            return false;
        if (token.type == AttributeName || token.type == NamespaceDeclaration) {
            if (!behind.starts_with("=\"") && !behind.starts_with("='"))
                return false;
        }
    }
    // After an unclosed "<a>" the added element lies inside a, deeper than 1.
    return table[table.getCount() - 1].depth == 1;
}

/// The names of all elements, in their nesting. Verbatim markup has none yet.
std::string outlineOf(XmlDocument& document)
{
    std::string outline;
    XmlNavigator at(document);
    // Going up clears descend, so the children just left are not entered again. For
    // <a><b/><c/></a> the result is "(a(bc))"; a document without elements gives "".
    for (bool descend = true;;) {
        if (descend && at.toChild(0))
            outline += '(';
        else if (!(descend = at.toSibling()) && !at.toParent())
            return outline;
        outline += descend ? at.getCurrentNode().getLocalName() : ")";
    }
}

} // namespace

// Parses the markup, applies the steps while checking the text around each, then parses the edited
// text again and compares the element trees. Markup that is refused at the start ends the run
// without a complaint.
void fuzz(std::string_view input, const ZolvyTest::ScratchFolder&)
{
    const std::string markup(takeField(input));
    XmlDocument document;
    if (!succeeds([&] { document.parse(markup); }))
        return;
    require(document.serialize() == markup, "untouched markup is written as it was read");

    XmlNavigator at(document), mark(document);
    // The cap leaves at most 200 steps, which bounds the cost of serializing the document before
    // each.
    for (input = input.substr(0, 400); !input.empty();) {
        const auto step = kSteps[takeByte(input) % std::size(kSteps)];
        const unsigned number = takeByte(input);
        const std::string before = document.serialize();
        // Only the text is compared; a failed step may still have moved a navigator.
        if (!succeeds([&] { step({at, mark, number}); }))
            require(document.serialize() == before, "an edit that fails changes nothing");
    }

    const std::string edited = document.serialize();
    require(edited.size() == document.getSerializedSize(), "the size is known beforehand");
    const std::string outline = outlineOf(document);
    // Without elements there is no tree to compare, and irregular tags in the original markup may
    // keep the edited text from being read back alike.
    if (outline.empty() || !hasRegularTags(markup))
        return;
    XmlDocument again;
    require(succeeds([&] { again.parse(edited); }), "edited markup can be parsed");
    // Appended verbatim markup is missing from the tree but becomes elements when parsed again, so
    // the outlines could differ. The text sought must match the start tag in kSteps.
    if (edited.find("<a b='1'>") == std::string::npos)
        require(outlineOf(again) == outline, "the markup that is written has the elements of the tree");
}

} // namespace ZolvyFuzz
