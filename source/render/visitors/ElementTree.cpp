#include "render/visitors/ElementTree.h"

#include "render/visitors/RunText.h"

namespace ZolvyAccess {

bool ZAXVisitorTest::visitElement(const ZAXBase&, std::string_view viewName)
{
    out_ << indentation_ << viewName << '\n' << std::flush;
    return true;
}

void ZAXVisitorTest::leaveElement(const ZAXBase&, std::string_view viewName)
{
    out_ << indentation_ << "leave " << viewName << '\n' << std::flush;
}

void ZAXVisitorTest::writeDetail(std::string_view label, std::string_view text)
{
    out_ << indentation_ << ' ' << label << text << '\n' << std::flush;
}

// A Canvas's line stands at its parent's indentation and its leave line at its children's: the tab goes on after the
// one and comes off after the other.

bool ZAXVisitorTest::visitCanvas(ZAXCanvas canvas)
{
    ZAXUniformVisitor::visitCanvas(canvas);
    indentation_ += '\t';
    return true;
}

void ZAXVisitorTest::leaveCanvas(ZAXCanvas canvas)
{
    ZAXUniformVisitor::leaveCanvas(canvas);
    indentation_.pop_back();
}

bool ZAXVisitorTest::visitGlyphs(ZAXGlyphs glyphs)
{
    ZAXUniformVisitor::visitGlyphs(glyphs);
    // Read without failing: a debugging aid must show a run that lacks what a renderer insists on.
    writeDetail("Font URI: ", *glyphs.findFontUri());
    writeDetail("UnicodeString: ", readRunText(glyphs).value_or(""));
    return true;
}

bool ZAXVisitorTest::visitPath(ZAXPath path)
{
    ZAXUniformVisitor::visitPath(path);
    if (const AttributeText data = path.findData())
        writeDetail("Data: ", *data);
    return true;
}

} // namespace ZolvyAccess
