/*
 * Tests edits to a parsed XML document by what it serializes afterwards. Tables of small cases fix
 * the exact bytes, further tests cover copied namespaces, the lifetime of slots and the steps of
 * undo and redo, and a random test makes the same edits in a document and in a plain Tree. After
 * each random step the Tree must match both the live document and a fresh parse of what it writes.
 */
#include "support/Expect.h"
#include "xml/XmlNavigator.h"

#include <functional>
#include <random>

namespace ZolvyXML {
namespace {

// Takes the cursor by value, so the caller's own stays where it is. A missing child is recorded as
// a failure, but the test runs on.
XmlNavigator childOf(XmlNavigator node, uint32_t n = 0)
{
    EXPECT_TRUE(node.toChild(n));
    return node;
}

XmlNavigator rootOf(XmlDocument& document)
{
    // A cursor made from the document alone stands above the root element, so the root is its
    // first child.
    return childOf(XmlNavigator(document));
}

TEST(XmlEditing, ChangesOnlyTheBytesItMust)
{
    using Node = XmlNavigator;
    // Each edit starts with a cursor on the root. The expected bytes show the rules: removed
    // markup turns into as many blanks, so dropping x='1' leaves five between the two already
    // there, and a new attribute goes directly behind the element's name, ahead of older ones.
    // Elements left open get their end tags once an edit needs them.
    const struct {
        std::string before;
        std::function<void(Node)> edit;
        std::string after;
    } cases[] = {
        {"<a\t\nx='1'/>", [](Node a) { a.addAttribute("y", "<\"&'>"), a.addAttribute("z", ""); },
         "<a z=\"\" y=\"&lt;&quot;&amp;&apos;&gt;\"\t\nx='1'/>"},
        {"<a x='1'/>", [](Node a) { a.setAttributeValue("x", "22"); }, "<a x='22'/>"},
        {"<a x='1' y='2'/>", [](Node a) { a.removeAttribute("x"), a.setAttribute("y", "3"); }, "<a       y='3'/>"},
        {"<t/>", [](Node t) { t.setCharacterData("old"), t.setCharacterData("text"); }, "<t >text</t>"},
        {"<t>x<b/></t>", [](Node t) { t.setCharacterData("y"); }, "<t>x<b/>y</t>"},
        {"<t><b/></t>", [](Node t) { EXPECT_FALSE(t.setCharacterData("y")); }, "<t><b/></t>"},
        {"<a x='/>'/\t>", [](Node a) { a.appendChild("c", Move::No); }, "<a x='/>' \t><c/></a>"},
        {"<a> <b/></a>", [](Node a) { a.insertChild("n", 0, Move::No), a.addAttribute("x", ""); },
         "<a> <n/><b x=\"\"/></a>"},
        {"<a><b x='1'/><c/></a>", [](Node a) { childOf(a).appendChild("d", Move::No), childOf(a).removeElement(); },
         "<a>          <c/></a>"},
        {"<a/>", [](Node a) { a.appendChild("e", Move::Yes), a.appendChild("f", Move::Yes), a.removeElement(); },
         "<a ><e></e></a>"},
        {"<a></a>", [](Node a) { a.removeElement(); }, "       "},
        {"<a></a>", [](Node a) { a.appendVerbatim("<b c='" + std::string(300, ' ') + "http://'/>"); },
         "<a><b c='" + std::string(300, ' ') + "http://'/></a>"},
        {"<a></a>", [](Node a) { a.toParent(), a.appendChild("b", Move::No); }, "<a></a><b/>"},
        {"<?xml?><a/>", [](Node a) { a.removeElement(), Node(a.getDocument()).appendChild("b", Move::No); },
         "<?xml?><b/>    "},
        {"<a><b/>", [](Node a) { a.appendChild("c", Move::No); }, "<a><b/><c/></a>"},
        {"<a><b><c></b>", [](Node a) { a.appendChild("d", Move::No); }, "<a><b><c></b></b><d/></a>"},
        {"<a>t<b/>", [](Node a) { childOf(a).removeElement(); }, "<a>t    </a>"},
        {"<a></a></b><c/>", [](Node a) { a.toNextElementWithName("c"), a.insertBefore("n", Move::No); },
         "<a></a></b><n/><c/>"},
        {"<r/></x><a><b/>", [](Node r) { r.toNextElementWithName("a"), r.appendChild("c", Move::No); },
         "<r/></x><a><b/><c/></a>"},
        {"<s a='\"' b='{}&amp;'><t/></s>", [](Node s) { s.appendChildCopies(std::array{s}); },
         "<s a='\"' b='{}&amp;'><t/><s b=\"{}&amp;\" a=\"&quot;\"><t/></s></s>"},
    };
    for (const auto& [before, edit, after] : cases) {
        XmlDocument document;
        document.parse(before);
        edit(rootOf(document));
        EXPECT_EQ(document.serialize(), after);
        // The size must be foretold to the byte, blanks and added end tags included.
        EXPECT_EQ(document.getSerializedSize(), after.size());
    }
}

TEST(XmlEditing, ACopyBringsTheNamespacesItNeeds)
{
    XmlDocument source, target;
    source.parse("<r xmlns:p='1' xmlns:q='2' xmlns:s='3' xmlns:unused='4'>"
                 "<p:a xml:lang='en'><b q:x='' s:x=''/><o:c xmlns:o='5'/></p:a></r>");
    target.parse("<u xmlns:s='other'><t xmlns:q='2'></t></u>");
    // The copy needs p, q and s from outside itself. The target already binds q to '2', so only p
    // and s are declared on t, s again because u binds it to another namespace. The unused prefix
    // stays behind, and o travels with its own element.
    childOf(rootOf(target)).appendChildCopies(std::array{childOf(rootOf(source))});
    EXPECT_EQ(target.serialize(), R"(<u xmlns:s='other'><t xmlns:p="1" xmlns:s="3" xmlns:q='2'>)"
                                  R"(<p:a xml:lang="en"><b s:x="" q:x=""/><o:c xmlns:o="5"/></p:a></t></u>)");
    // This cursor stands on the source document itself, which is not an element that could be
    // copied.
    EXPECT_ERROR(rootOf(target).appendChildCopies(std::array{XmlNavigator(source)}), ERR_NAV_NO_CHILDS);
}

TEST(XmlEditing, SlotsOutliveOtherEditsAndAreNeverReused)
{
    XmlDocument document;
    document.parse("<a><b/><c/></a>");
    XmlNavigator b = childOf(rootOf(document), 0);
    const XmlNavigator c = childOf(rootOf(document), 1);
    b.removeElement();
    // The new element must not take over b's slot, or the old cursor b would silently point at n.
    rootOf(document).insertChild("n", 0, Move::No);
    EXPECT_ERROR(b.toParent(), ERR_NAV_OUT_OF_TABLE);
    EXPECT_EQ(c.getCurrentNode().getText(), "c");

    // Cursors do not survive normalize(), not even those on elements that are still there, so they
    // must be found anew.
    document.normalize();
    EXPECT_ERROR(c.getCurrentNode(), ERR_NAV_OUT_OF_TABLE);
    EXPECT_EQ(document.serialize(), "<a>    <n/><c/></a>");
}

// A cursor may be left on the tokens of an attribute that is gone: they read as nothing, and undoing brings them back.
TEST(XmlEditing, ARemovedAttributeReadsAsNothing)
{
    XmlDocument document;
    document.parse("<a xmlns:x='u' x:b='1'/>");
    document.checkpoint();
    EXPECT_TRUE(rootOf(document).removeAttribute("x:b"));
    // Slots count from 1: the element, the declaration's name and value, then the name x:b in 4
    // and its value in 5.
    const XmlNavigator name(document, 4), value(document, 5);
    for (const XmlNavigator& removed : {name, value}) {
        EXPECT_EQ(removed.getCurrentNode().getLocalName(), "");
        EXPECT_EQ(removed.getCurrentNode().getPrefix(), "");
        EXPECT_NO_THROW(removed.getNameId());
    }
    document.undo();
    EXPECT_EQ(name.getCurrentNode().getPrefix(), "x");
    EXPECT_EQ(name.getCurrentNode().getLocalName(), "b");
    EXPECT_EQ(document.serialize(), "<a xmlns:x='u' x:b='1'/>");
}

TEST(XmlDocument, StepsThroughItsVersions)
{
    XmlDocument document;
    document.parse("<a v='0'/>");
    XmlNavigator a = rootOf(document);
    EXPECT_FALSE(document.undo() || document.redo());
    for (const char* value : {"1", "2"}) {
        // The checkpoint comes before the edit, so that undo returns to the state in front of it:
        // first v='0', then v='1'.
        document.checkpoint();
        a.setAttribute("v", value);
    }
    ASSERT_TRUE(document.undo());
    {
        // Whatever is done while the scratch version lives is gone when it leaves scope, and the
        // redo to v='2' must survive it.
        const XmlDocument::ScratchVersion scratch(document);
        XmlNavigator(a).removeElement();
    }
    EXPECT_EQ(a.findAttribute("v"), "1");
    ASSERT_TRUE(document.redo());
    EXPECT_EQ(document.serialize(), "<a v='2'/>");

    ASSERT_TRUE(document.undo() && document.undo());
    EXPECT_FALSE(document.undo() || document.isEdited());
    EXPECT_EQ(document.serialize(), "<a v='0'/>");
    // A new checkpoint drops the versions that could still be redone.
    document.checkpoint();
    EXPECT_FALSE(document.redo());
}

/// The tree that a series of edits describes, kept without the engine.
struct Tree {
    std::string name;
    // Kept in document order, and compared in that order too.
    std::vector<std::pair<std::string, std::string>> attributes;
    std::string text;
    std::vector<Tree> children;

    bool operator==(const Tree&) const = default;
};

Tree treeOf(const XmlNavigator& node)
{
    Tree tree{std::string(node.getCurrentNode().getText())};
    node.forEachAttribute([&](const XmlAttribute& attribute) {
        tree.attributes.emplace_back(attribute.name.getText(), attribute.value.getDecodedText());
    });
    if (node.hasCharacterData())
        tree.text = node.getCharacterDataNode().getDecodedText();
    // Removed markup leaves blanks, which join the text in front of them.
    std::erase(tree.text, ' ');
    for (const XmlNavigator child : node.children())
        tree.children.push_back(treeOf(child));
    return tree;
}

// Copying an element writes its attributes in reverse order, at each level of the subtree, so the
// model of a copy has to be turned round likewise.
Tree reversingAttributes(Tree tree)
{
    std::ranges::reverse(tree.attributes);
    for (Tree& child : tree.children)
        child = reversingAttributes(child);
    return tree;
}

/// Makes the same random edits in a document and in a Tree.
class RandomEditor {
public:
    RandomEditor(unsigned seed, const std::string& text) : random_(seed)
    {
        document.parse(text);
        tree = treeOf(rootOf(document));
    }

    void edit()
    {
        // Found anew for each edit, since an earlier normalize() or undo may have made old cursors
        // useless.
        XmlNavigator node = rootOf(document);
        Tree* model = &tree;
        // Goes one level deeper with a chance of two in three while there are children. The cursor
        // and the model pointer take the same turns, so they end on the same element.
        while (!model->children.empty() && pick(3) != 0) {
            const uint32_t n = pick(model->children.size());
            node = childOf(node, n);
            model = &model->children[n];
        }
        switch (pick(4)) {
        case 0:
            return editAttribute(node, *model);
        case 1:
        case 2:
            return editContent(node, *model);
        default:
            return changeVersion();
        }
    }

    XmlDocument document;
    Tree tree;

private:
    // `count` must not be zero. The plain remainder keeps a seed's run the same on every standard
    // library.
    uint32_t pick(size_t count) { return static_cast<uint32_t>(random_() % count); }
    // Apart from "v" and the empty text these need escaping or more than one byte. None holds a
    // blank, which treeOf would drop.
    std::string pickText() { return std::array{"v", "", "<&>", "\"'", "/>", "é"}[pick(6)]; }

    void editAttribute(XmlNavigator node, Tree& model)
    {
        const std::string name(1, "xyz"[pick(3)]);
        const auto found = std::ranges::find_if(model.attributes, [&](const auto& pair) { return pair.first == name; });
        if (pick(2)) {
            EXPECT_EQ(node.removeAttribute(name), found != model.attributes.end());
            if (found != model.attributes.end())
                model.attributes.erase(found);
        } else {
            // An attribute that exists keeps its place, while a new one goes to the front, just as
            // the document writes it.
            auto& value =
                (found != model.attributes.end() ? found : model.attributes.emplace(model.attributes.begin(), name, ""))
                    ->second;
            value = pickText();
            node.setAttribute(name, value);
        }
    }

    void editContent(XmlNavigator node, Tree& model)
    {
        auto& children = model.children;
        ASSERT_EQ(node.getNumberOfChilds(), children.size());
        // May equal the number of children, which means behind the last. Removing and copying need
        // a real child, so in that case they fall through to the insertion.
        const uint32_t position = pick(children.size() + 1);
        const uint32_t action = pick(4);
        // An element that has children but no text refuses character data, hence the demand for a
        // childless one.
        if (action == 0 && children.empty() && &model != &tree) {
            model.text = pickText();
            EXPECT_TRUE(node.setCharacterData(model.text));
        } else if (action == 1 && position < children.size()) {
            childOf(node, position).removeElement();
            children.erase(children.begin() + position);
        } else if (action == 2 && position < children.size()) {
            node.appendChildCopies(std::array{childOf(node, position)});
            // The argument is copied before push_back can move the vector's elements, so passing
            // one of its own children is fine.
            children.push_back(reversingAttributes(children[position]));
        } else {
            // The cursor moves to the new element, but it is this method's own copy.
            node.insertChild("n", position, Move::Yes);
            children.insert(children.begin() + position, Tree{"n"});
        }
    }

    void changeVersion()
    {
        const uint32_t action = pick(6);
        // Only the document is touched, as normalizing must not change the tree that it describes.
        if (action == 0) {
            document.normalize();
        } else if (action == 1) {
            document.checkpoint();
            earlier_.push_back(tree);
        } else if (action == 2 && document.undo()) {
            tree = earlier_.back();
            earlier_.pop_back();
        }
    }

    std::mt19937 random_;
    std::vector<Tree> earlier_;
};

TEST(XmlEditing, RandomEditsWriteTheTreeTheyDescribe)
{
    const std::string texts[] = {
        "<?xml version='1.0'?>\n<r k='/>'><a x='1' y=\"2\"/><!--c--><b\n>text</b  ><c z='' ><d/ ><e><f x='&amp;'/></e></c></r>\n",
        // Tags are counted, not matched, so here b lies inside a, and c, e and r stay open.
        "<r><a x='1'><b>text</a><c z=''><d/><e><f/></c>",
        // Every element stays open, and text stands in front of what may be removed.
        "<r>t<a>u<b/><c x='1'>v<d/>",
    };
    // The remainder shares the seeds out evenly, 100 to each text. A failure names its seed, which
    // is enough to repeat the run.
    for (unsigned seed = 0; seed < 300; ++seed) {
        RandomEditor editor(seed, texts[seed % std::size(texts)]);
        for (int step = 0; step < 80; ++step) {
            editor.edit();
            const std::string written = editor.document.serialize();
            XmlDocument reread;
            reread.parse(written);
            // The first check catches an edit that went wrong in the document, the second one that
            // reads right there but is written wrongly.
            ASSERT_TRUE(treeOf(rootOf(editor.document)) == editor.tree) << "seed " << seed << ": " << written;
            ASSERT_TRUE(treeOf(rootOf(reread)) == editor.tree) << "seed " << seed << ": " << written;
        }
    }
}

} // namespace
} // namespace ZolvyXML
