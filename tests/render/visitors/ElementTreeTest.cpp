/*
 * Parses small pages, sends a printing visitor through their element trees and compares the whole
 * text it writes. Accepting the visitor on the page element starts the walk, which goes on into
 * children and property elements, and each element prints one line on entry and one on leaving.
 * Whole outputs are compared, so a missing, doubled or misplaced line fails the case.
 */
#include "render/visitors/ElementTree.h"

#include "markup/Markup.h"
#include "support/Expect.h"

#include <sstream>

namespace ZolvyTest {
namespace {

using namespace ZolvyAccess;

TEST(ElementTree, PrintsEachElementItsLeavingAndCanvasIndentation)
{
    // Only a Canvas indents. Its own line stands at the outer depth, while its contents and also
    // its leaving line stand one tab deeper, so the depth drops after the leaving line is written.
    // Detail lines add one space to the tabs of their element. A property element such as
    // Path.Fill shows up as a wrapper around the brush, without further indentation, and the
    // brush's colour is not printed. Attribute values appear decoded, so R&amp;D prints as R&D,
    // but a font URI stays relative as written.
    const struct {
        const char* content;
        const char* tree;
    } cases[] = {
        {"", "ZAXFixedPage\n"
             "leave ZAXFixedPage\n"},
        {R"(<Canvas><Path Data="M 0,0 L 1,1"/><Glyphs FontUri="../f.ttf" UnicodeString="R&amp;D"/></Canvas>)",
         "ZAXFixedPage\n"
         "ZAXCanvas\n"
         "\tZAXPath\n"
         "\t Data: M 0,0 L 1,1\n"
         "\tleave ZAXPath\n"
         "\tZAXGlyphs\n"
         "\t Font URI: ../f.ttf\n"
         "\t UnicodeString: R&D\n"
         "\tleave ZAXGlyphs\n"
         "\tleave ZAXCanvas\n"
         "leave ZAXFixedPage\n"},
        // A Path without Data gets no Data line; a Glyphs element gets both of its lines, read or not.
        {"<Canvas><Canvas><Path/></Canvas><Glyphs/></Canvas><Path/>", "ZAXFixedPage\n"
                                                                      "ZAXCanvas\n"
                                                                      "\tZAXCanvas\n"
                                                                      "\t\tZAXPath\n"
                                                                      "\t\tleave ZAXPath\n"
                                                                      "\t\tleave ZAXCanvas\n"
                                                                      "\tZAXGlyphs\n"
                                                                      "\t Font URI: \n"
                                                                      "\t UnicodeString: \n"
                                                                      "\tleave ZAXGlyphs\n"
                                                                      "\tleave ZAXCanvas\n"
                                                                      "ZAXPath\n"
                                                                      "leave ZAXPath\n"
                                                                      "leave ZAXFixedPage\n"},
        {"<Path><Path.Fill><SolidColorBrush Color='#f00'/></Path.Fill></Path>", "ZAXFixedPage\n"
                                                                                "ZAXPath\n"
                                                                                "ZAXCP_Brush\n"
                                                                                "ZAXSolidColorBrush\n"
                                                                                "leave ZAXSolidColorBrush\n"
                                                                                "leave ZAXCP_Brush\n"
                                                                                "leave ZAXPath\n"
                                                                                "leave ZAXFixedPage\n"},
    };
    for (const auto& [content, tree] : cases) {
        // The empty content of the first case leaves a bare page, which must still print its entry
        // and its leaving.
        Markup markup(std::string("<FixedPage>") + content + "</FixedPage>");
        std::ostringstream out;
        // Stream and printer are new for each case, so neither text nor indentation carries over
        // from the one before.
        ZAXVisitorTest printer(out);
        ZAXFixedPage(markup.root()).accept(printer);
        EXPECT_EQ(out.str(), tree) << content;
    }
}

} // namespace
} // namespace ZolvyTest
