#include "pdf/writer/TextStrings.h"

#include "common/Text.h"
#include "common/Unicode.h"
#include "pdf/PdfString.h"
#include "pdf/writer/Format.h"

namespace ZolvyPdf {
namespace {

/// Whether the text can stand between parentheses without ending the string early or never.
bool isLiteralContent(std::string_view text)
{
    int depth = 0;
    std::size_t i = 0;
    for (; i < text.size() && depth >= 0; ++i) {
        if (text[i] == '\\')
            ++i;
        else
            depth += (text[i] == '(') - (text[i] == ')');
    }
    return depth == 0 && i == text.size();
}

bool isOctal(char c)
{
    return c >= '0' && c <= '7';
}

/// Drops what follows a backslash from the text, and appends what it stands for.
void takeEscape(std::string_view& text, std::string& out)
{
    constexpr std::string_view kLetters = "nrtbf", kControls = "\n\r\t\b\f";
    if (isOctal(text.front())) {
        char32_t code = 0;
        for (int digits = 0; digits < 3 && !text.empty() && isOctal(text.front()); ++digits, text.remove_prefix(1))
            code = code * 8 + (text.front() - '0');
        return ZCommon::appendUtf8(out, code & 255);
    }
    if (const std::size_t index = kLetters.find(text.front()); index != kLetters.npos)
        out += kControls[index];
    else if (text.front() != '\n' && text.front() != '\r')
        out += text.front();
    text.remove_prefix(text.starts_with("\r\n") ? 2 : 1);
}

} // namespace

std::string unicodeString(std::string_view utf8)
{
    std::string out = "<feff";
    for (const unsigned char byte : ZCommon::utf8ToUtf16BE(utf8))
        appendHex(out, byte, 2);
    return out += '>';
}

std::string textString(std::string_view given)
{
    if (!ZCommon::isAscii(given))
        return unicodeString(given);
    // A text that would break the file has evidently not been escaped.
    return formatted("(%s)", isLiteralContent(given) ? std::string(given) : ZolvyAccess::escapePdfString(given));
}

std::string plainText(std::string_view given)
{
    if (!ZCommon::isAscii(given) || !isLiteralContent(given))
        return std::string(given);
    std::string plain;
    while (!given.empty()) {
        const char next = given.front();
        given.remove_prefix(1);
        if (next == '\\')
            takeEscape(given, plain);
        else
            plain += next;
    }
    return plain;
}

} // namespace ZolvyPdf
