/*
 * Tests how XML text is read: which tokens the parser finds and what it refuses, how a cursor
 * walks elements and attributes, and how escaped text is written and decoded. Parser results are
 * turned into short strings by tokensOf, so that type, depth and text of a whole document compare
 * at once. Error cases also check that a refused text leaves the earlier document in place.
 */
#include "support/Expect.h"
#include "xml/XmlEscaping.h"
#include "xml/XmlNavigator.h"

namespace ZolvyXML {
namespace {

/// Each token as its type's letter, its depth and its text.
std::string tokensOf(const XmlDocument& document)
{
    // Indexed by the numeric value of the token's type, so the letters must stay in the order of
    // that enumeration.
    constexpr std::string_view letters = "RSEANVTCPIDWXY";
    std::string list;
    // Slot 0 is left out of the list.
    for (uint32_t index = 1; index < document.getTable().getCount(); ++index) {
        const XmlNodeRef node(document, index);
        list += letters[static_cast<size_t>(node.getToken().type)] + std::to_string(node.getToken().depth);
        list += '[' + std::string(node.getText()) + ']';
    }
    return list;
}

// Wraps the content in `depth` elements: nested(2, "x") is <a><a>x</a></a>.
std::string nested(int depth, const std::string& content = "")
{
    return depth == 0 ? content : "<a>" + nested(depth - 1, content) + "</a>";
}

TEST(XmlParser, FindsTokensAndKeepsEveryByte)
{
    // Blank runs between tags give no token, and a self-closed element has no end token. End tags
    // need not match: in <a></b></c> the first closes a at depth 1, the second stands at depth 0.
    const std::pair<std::string, std::string> cases[] = {
        {"<a>  <b/>  </a>", "S1[a]S2[b]E1[a]"},
        {"<a> x <b / > y < /a >", "S1[a]T2[ x ]S2[b]E1[a]"},
        {"\xEF\xBB\xBF<?xml version = '1.0' ?>\r\n<a/>", "D1[version ]W1[1.0]S1[a]"},
        {"<p:a xmlns='u' xmlns:p='v' p:b = \"'>\"/>", "S1[p:a]A1[xmlns]V1[u]N1[xmlns:p]V1[v]A1[p:b]V1['>]"},
        {"<!DOCTYPE a><a><!----><!-- c --><![CDATA[  <x>]]></a>", "Y1[a]S1[a]C2[]C2[ c ]X2[<x>]E1[a]"},
        {"<a><?t d ?><?u?></a>", "S1[a]P2[t]I2[d ]P2[u]I2[]E1[a]"},
        {"<a></b></c>", "S1[a]E1[b]E0[c]"},
        {"", ""},
    };
    for (const auto& [text, tokens] : cases) {
        XmlDocument document;
        document.parse(text);
        EXPECT_EQ(tokensOf(document), tokens);
        EXPECT_EQ(document.serialize(), text);
    }
}

TEST(XmlParser, RefusesBrokenMarkupAndKeepsWhatItHad)
{
    XmlDocument document;
    // Depth 255 is the deepest that parses. The document stays loaded, so the last line can show
    // that no refused text replaced it.
    document.parse(nested(255));
    for (const char* text : {"<?xml version='1.0'", "<", "<a", "<a b", "<a b=", "<a b='1", "<a b='1'", "<a/x>",
                             "<a>text", "</a", "<!--->", "<!-- a->b -->", "<![CDATA[x", "<!ENTITY>", "<?t d"})
        EXPECT_ERROR(document.parse(text), ERR_PARSE) << text;
    // These break limits, not grammar: elements at depth 256, text one level below depth 255, end
    // tags that lead below depth 0, and a prefix of 256 characters.
    for (const std::string& text :
         {nested(256), nested(255, "x"), std::string("<a/></a></a>"), '<' + std::string(256, 'p') + ":a/>"})
        EXPECT_ERROR(document.parse(text), ERR_PARSE_INTERNAL_OVERFLOW) << text;
    EXPECT_EQ(document.serialize(), nested(255));
}

TEST(XmlNavigator, WalksElementsAndReadsAttributes)
{
    XmlDocument document;
    document.parse("<a xmlns:p='u' p:x='1' n=' 12.5e1px'><b/><!--c--><p:Path>t&amp;<d/></p:Path></a>");
    XmlNavigator node(document);
    EXPECT_FALSE(node.toParent());
    ASSERT_TRUE(node.toChild(0));
    // The comment between the two elements does not count as a child.
    EXPECT_EQ(node.getNumberOfChilds(), 2u);
    EXPECT_FALSE(node.toChild(2));
    EXPECT_EQ(node.findAttribute("p:x"), "1");
    EXPECT_FALSE(node.hasAttribute("x") || node.hasAttribute("xmlns:p"));
    // The leading blank is skipped, the exponent is applied and the unit is ignored: 12.5e1px
    // reads as 125.
    EXPECT_EQ(node.getAttributeNode("n").getNumber(), 125);
    EXPECT_ERROR(node.getAttributeNode("x"), ERR_NAV_ATTRIBUTE_NOT_FOUND);
    EXPECT_ERROR(node.getAttributeSlot("x"), ERR_PARSE);
    EXPECT_ERROR(node.getCharacterDataNode(), ERR_NAV_NO_CHARACTER_DATA);

    XmlNavigator onValue(document, node.getAttributeSlot("n"));
    EXPECT_ERROR(onValue.toChild(0), ERR_NAV_NO_CHILDS);
    EXPECT_ERROR(onValue.addAttribute("y", ""), ERR_NAV_NO_CHILDS);
    EXPECT_ERROR(XmlNavigator(document, 999).toParent(), ERR_NAV_OUT_OF_TABLE);

    // The second argument makes case matter and the third lets the prefix be left out. So "path"
    // fails on its case, and "Path" fails because p: is not ignored.
    EXPECT_FALSE(XmlNavigator(node).toChildWithName("path", true, true));
    EXPECT_FALSE(XmlNavigator(node).toChildWithName("Path", true, false));
    ASSERT_TRUE(node.toChildWithName("path", false, true));
    EXPECT_EQ(node.getNameId(), nameId("Path"));
    EXPECT_EQ(node.getCharacterDataNode().getDecodedText(), "t&");
    EXPECT_FALSE(node.toSibling());

    XmlNavigator deep(document);
    ASSERT_TRUE(deep.toNextElementWithName("d") && deep.toParent());
    EXPECT_EQ(deep, node);
}

TEST(XmlEscaping, WritesWhatAnyReaderReadsBackAsItWas)
{
    const struct {
        EscapeFor place;
        // Attribute values get references for tabs and line ends, which an XML reader would
        // otherwise turn into blanks. Content needs one only for the carriage return, which a
        // reader would drop from a line end.
        std::string_view text, stored;
    } cases[] = {
        {EscapeFor::AttributeValue, "a<b&c\"d'e>", "a&lt;b&amp;c&quot;d&apos;e&gt;"},
        {EscapeFor::AttributeValue, "one\ttwo\nthree\r\nfour", "one&#x9;two&#xA;three&#xD;&#xA;four"},
        {EscapeFor::Content, "one\ttwo\nthree\r\nfour<", "one\ttwo\nthree&#xD;\nfour&lt;"},
        // A value that stood between single quotes keeps its bytes between double ones.
        {EscapeFor::Verbatim, "say \"a\tb\"\r\n", "say &quot;a\tb&quot;\r\n"},
    };
    for (const auto& [place, text, stored] : cases) {
        std::string escaped, decoded;
        escapeXml(escaped, text, place);
        EXPECT_EQ(escaped, stored);
        unescapeXml(decoded, escaped);
        EXPECT_EQ(decoded, text);
    }
}

TEST(XmlEscaping, NumbersReadTheBlanksThatSettersWroteAsReferences)
{
    XmlDocument document;
    document.parse("<a w='&#x9;2.5&#xD;&#xA;' h='7&amp' />");
    XmlNavigator node(document);
    node.toChild(0);
    // The decoded value is a tab, 2.5 and a line end, so blanks written as references must be
    // skipped like plain ones.
    EXPECT_EQ(node.getAttributeNode("w").getNumber(), 2.5);
    EXPECT_EQ(node.getAttributeNode("h").getNumber(), 7) << "an unclosed reference is read as it stands";
}

TEST(XmlEscaping, DecodesReferences)
{
    // References that name no known entity or no valid character vanish, such as the surrogate
    // D800 or a number too large to hold. An empty pair of braces vanishes too, while {abc} stays.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"&#x41;&#66;&amp;&lt;&gt;&quot;&apos;", "AB&<>\"'"},
        {"&#xE9;&#x1F600;", "\xC3\xA9\xF0\x9F\x98\x80"},
        {"a&nbsp;&;&#;&#x;&#xD800;&#x110000;&#99999999999;b", "ab"},
        {"{}{abc}&amp;", "{abc}&"},
    };
    for (const auto& [stored, text] : cases) {
        std::string decoded;
        unescapeXml(decoded, stored);
        EXPECT_EQ(decoded, text);
    }
    std::string out;
    // An ampersand with no semicolon after it is an error here, although getNumber() above accepts
    // one.
    EXPECT_ERROR(unescapeXml(out, "x&y"), ERR_PARSE_BUILTIN_ENTITY);
}

} // namespace
} // namespace ZolvyXML
