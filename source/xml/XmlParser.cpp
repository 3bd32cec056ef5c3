/*
 * Cuts markup into a flat list of tokens, reading from front to back with one position and one
 * depth counter. The declaration comes first; then the main loop jumps from "<" to "<" and hands
 * each tag or section to a reader, which appends tokens and moves the position on. Nesting is
 * recorded as a depth on each token, not as a tree. A name, quoted value or section that the end
 * of the text cuts off throws.
 */
#include "xml/XmlParser.h"

#include "common/Text.h"
#include "xml/XmlChecks.h"

namespace ZolvyXML {
namespace {

using enum XmlTokenType;

/// A set of bytes at which a scan stops.
class StopBytes {
public:
    consteval explicit StopBytes(std::string_view bytes)
    {
        for (const unsigned char byte : bytes)
            stops_[byte] = true;
        // The text's terminator ends every scan, which spares the scans a test for the end.
        stops_[0] = true;
    }
    // Without the cast, a byte above 127 would be a negative index where char is signed.
    bool operator()(char byte) const { return stops_[static_cast<unsigned char>(byte)]; }

private:
    std::array<bool, 256> stops_{};
};

// The ":" does not end a name; it is in this set so that `readName` can note where the prefix
// ends.
constexpr StopBytes kStartTagNameEnd(" \t\r\n>/:");
constexpr StopBytes kEndTagNameEnd(" \t\r\n>:");
constexpr StopBytes kAttributeNameEnd(" \t\r\n=:");
constexpr StopBytes kTargetEnd(" \t\r\n?");
constexpr StopBytes kQuote("\"'");

class XmlParser {
public:
    explicit XmlParser(const std::string& text) : text_(text) {}

    XmlParseResult parse()
    {
        constexpr size_t kTypicalBytesPerToken = 12;
        constexpr size_t kLargestGuess = 1 << 16;
        // A text of 1200 bytes reserves 101 tokens, the extra one for the root; a huge text
        // reserves 65537, and the vector grows from there.
        tokens_.reserve(std::min(text_.size() / kTypicalBytesPerToken, kLargestGuess) + 1);
        tokens_.emplace_back();

        parseDeclaration();
        const auto contentStart = static_cast<uint32_t>(position_);
        parseContent();
        return {std::move(tokens_), contentStart};
    }

private:
    void parseDeclaration()
    {
        accept("\xEF\xBB\xBF");
        if (!accept("<?xml"))
            return;
        while (peekPastBlanks() != '?') {
            readUpTo("=", DeclarationName);
            readQuoted(DeclarationValue);
        }
        expect("?>");
    }

    void parseContent()
    {
        // Text skipped on the way to the next "<" gets no token: in "<a><b/>x</a>" the "x" is left
        // out.
        while ((position_ = text_.find('<', position_)) != std::string_view::npos) {
            const size_t tagStart = position_++;
            const char mark = peekPastBlanks();
            if (mark == '/') {
                ++position_;
                // Lowered before the token is added, so that an end tag gets the depth of its
                // start tag: in "<a><b/></a>" both tags of a have depth 1, and b has 2.
                --depth_;
                readName(EndTag, kEndTagNameEnd);
                continue;
            }
            position_ = tagStart + 1;
            if (mark == '!')
                readSection();
            else if (mark == '?')
                readProcessingInstruction();
            else
                readStartTag();
        }
    }

    void readStartTag()
    {
        // An index, since adding the attributes may move the vector's tokens.
        const size_t tag = tokens_.size();
        readName(StartTag, kStartTagNameEnd);
        char next;
        while ((next = peekPastBlanks()) != '>' && next != '/')
            readAttribute();
        ++position_;

        if (next == '/') {
            skipBlanks();
            expect(">");
        } else {
            tokens_[tag].opened = true;
            // Raised before the text is read, which puts the content one level below its element.
            // An empty-element tag leaves the depth alone, as no end tag will lower it again.
            ++depth_;
            readCharacterData();
        }
    }

    void readAttribute()
    {
        readName(lookingAt("xmlns:") ? NamespaceDeclaration : AttributeName, kAttributeNameEnd);
        if (text_[position_] != '=')
            position_ = find('=');
        ++position_;
        readQuoted(AttributeValue);
    }

    void readCharacterData()
    {
        const size_t start = position_;
        skipBlanks();
        // Blanks alone make no token, but blanks in front of text belong to it: "<a> x</a>" gives
        // " x".
        if (position_ == text_.size() || text_[position_] == '<')
            return;
        position_ = find('<');
        addToken(CharacterData, start, position_);
    }

    void readSection()
    {
        if (accept("!--")) {
            readComment();
        } else if (accept("![CDATA[")) {
            skipBlanks();
            readUpTo("]]>", CData);
        } else {
            expect("!DOCTYPE");
            skipBlanks();
            readUpTo(">", Doctype);
        }
    }

    /// The first "->" must be the end of the comment.
    void readComment()
    {
        const size_t arrow = find("->");
        // The first test keeps the opener's own "-" from counting as part of the end, as it would
        // in "<!--->".
        if (arrow == position_ || text_[arrow - 1] != '-')
            fail();
        addToken(Comment, position_, arrow - 1);
        position_ = arrow + 2;
    }

    void readProcessingInstruction()
    {
        expect("?");
        skipBlanks();
        const size_t start = position_;
        while (scanTo(kTargetEnd) == '?' && !lookingAt("?>"))
            ++position_;
        addToken(PiTarget, start, position_);
        skipBlanks();
        readUpTo("?>", PiData);
    }

    void readName(XmlTokenType type, const StopBytes& endsOrColon)
    {
        const size_t start = position_;
        size_t firstColon = std::string_view::npos;
        // Only the first colon ends the prefix: "a:b:c" has prefix length 1. Without a colon the
        // minimum stays at npos, and the length becomes 0.
        while (scanTo(endsOrColon) == ':')
            firstColon = std::min(firstColon, position_++);
        addToken(type, start, position_, firstColon < position_ ? firstColon - start : 0);
    }

    void readQuoted(XmlTokenType type)
    {
        const char quote = scanTo(kQuote);
        const size_t start = ++position_;
        // Searches for the same quote that opened the value, so the other kind may occur inside
        // it.
        position_ = find(quote);
        addToken(type, start, position_++);
    }

    void readUpTo(std::string_view closing, XmlTokenType type)
    {
        const size_t end = find(closing);
        addToken(type, position_, end);
        position_ = end + closing.size();
    }

    void addToken(XmlTokenType type, size_t start, size_t end, size_t prefixLength = 0)
    {
        const uint8_t depth = toTokenByte(depth_);
        const XmlSpan span{static_cast<uint32_t>(start), static_cast<uint32_t>(end - start)};
        XmlToken& token = tokens_.emplace_back();
        token.source = token.current = span;
        token.type = type;
        token.parsed = true;
        token.depth = depth;
        token.prefixLength = toTokenByte(prefixLength);
    }

    /// Moves to the next of the bytes, and returns it.
    char scanTo(const StopBytes& stopsAt)
    {
        const char* const text = text_.data();
        for (size_t position = position_;; ++position) {
            while (!stopsAt(text[position]))
                ++position;
            // A zero byte inside the text is passed over; only the one at the text's size is the
            // end.
            if (text[position] != '\0') {
                position_ = position;
                return text[position];
            }
            if (position == text_.size())
                fail();
        }
    }

    void skipBlanks()
    {
        // Reads through data() because the position may equal the size, an index that a
        // string_view's operator[] does not allow.
        while (ZCommon::isBlank(text_.data()[position_]))
            ++position_;
    }

    char peekPastBlanks()
    {
        skipBlanks();
        if (position_ == text_.size())
            fail();
        return text_[position_];
    }

    template <class Sought>
    size_t find(Sought sought) const
    {
        const size_t found = text_.find(sought, position_);
        if (found == std::string_view::npos)
            fail();
        return found;
    }

    bool lookingAt(std::string_view word) const { return text_.substr(position_).starts_with(word); }

    bool accept(std::string_view word)
    {
        const bool found = lookingAt(word);
        if (found)
            position_ += word.size();
        return found;
    }

    void expect(std::string_view word)
    {
        if (!accept(word))
            fail();
    }

    [[noreturn]] static void fail() { throw XMLException(ERR_PARSE); }

    std::string_view text_; ///< followed by a zero byte
    size_t position_ = 0;
    size_t depth_ = 1;
    std::vector<XmlToken> tokens_;
};

} // namespace

XmlParseResult tokenizeXml(const std::string& text)
{
    return allocating([&] { return XmlParser(text).parse(); });
}

} // namespace ZolvyXML
