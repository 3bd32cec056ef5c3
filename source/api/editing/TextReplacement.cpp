/*
 * Replaces text in the glyph runs of one object, a page or a whole document. The document call
 * visits its pages, each page walks its Glyphs elements, and both end in the same method for a
 * single run. One job travels through them all by reference, carrying the wishes down and
 * gathering the replacement count and the skipped fonts.
 */
#include "package/TextReplacement.h"

#include "package/FixedDocumentPart.h"
#include "package/FontPart.h"
#include "package/Package.h"
#include "package/TemporaryLoad.h"
#include "package/copy/MarkupReferences.h"
#include "render/visitors/Objects.h"
#include "render/visitors/RunText.h"

namespace ZolvyAccess {

namespace {

constexpr std::size_t kNotFound = std::string_view::npos;

ZAPart& fontOf(const ZAXGlyphs& glyphs, const ZAFixedPagePart& page)
{
    // The URI is decoded first and then resolved against the page that refers to it.
    const std::string uri = glyphs.getNavigator().getAttributeNode("FontUri").getDecodedText();
    if (ZAPart* font = findReferencedPart(uri, page).part)
        return *font;
    throw ZAException(ERR_ACCESS_PART_NOT_FOUND);
}

struct ReplacedText {
    std::string text;
    int count = 0;
};

/// What has been put in is not searched again.
ReplacedText replaceAll(std::string_view text, std::string_view search, std::string_view replacement)
{
    // An empty search matches the run as a whole, so its text is replaced once, even if it was
    // empty.
    if (search.empty())
        return {std::string(replacement), 1};

    ReplacedText result;
    std::size_t done = 0;
    // Each search starts behind the last match in the original text. Replacing "a" by "bb" in
    // "aXa" finds 0 and 2 and gives "bbXbb" with a count of 2.
    for (std::size_t at; (at = findInRunText(text, search, done)) != kNotFound; done = at + search.size()) {
        result.text.append(text, done, at - done).append(replacement);
        ++result.count;
    }
    result.text.append(text, done);
    return result;
}

class ZAVDocumentSearchAndReplace : public ZADocumentVisitor {
public:
    explicit ZAVDocumentSearchAndReplace(TextReplacement& job) : job_(job) {}

    void visitFixedPage(ZAFixedPagePart& page) override
    {
        // Keeps the page's markup loaded for the length of this visit.
        const TemporaryLoad markup(&page);
        page.replaceTextInAllGlyphs(job_);
    }

private:
    TextReplacement& job_;
};

} // namespace

void ZAFixedPagePart::replaceTextInGlyphs(ObjectId id, TextReplacement& job)
{
    const ZAXGlyphs glyphs(getCursorAt(static_cast<std::uint32_t>(id)));
    const std::optional<std::string> text = readRunText(glyphs);
    // Runs with nothing to replace leave before the font is looked up, so a missing font part is
    // an error only where text would change.
    if (!text || !job.replacement || (!job.search.empty() && findInRunText(*text, job.search) == kNotFound))
        return;

    ZAPart& font = fontOf(glyphs, *this);
    // The whole replacement must be covered by the font, or the run stays as it is. What is
    // counted for the font is runs, not matches.
    if (!job.ignoreMissingGlyphs && !font.as<ZAFontPart>().hasGlyphsForText(*job.replacement)) {
        ++job.skippedFonts[font.getId()];
    } else if (!job.countOnly) {
        const ReplacedText replaced = replaceAll(*text, job.search, *job.replacement);
        writeRunText(glyphs, replaced.text);
        job.replaceCount += replaced.count;
    }
}

void ZAFixedPagePart::replaceTextInAllGlyphs(TextReplacement& job)
{
    // The element's slot is its object id, the same number that getCursorAt takes to find it
    // again.
    for (ZolvyXML::XmlNavigator glyphs = getCursor(); glyphs.toNextElementWithName("Glyphs");) {
        replaceTextInGlyphs(static_cast<ObjectId>(glyphs.getSlot()), job);
        // Here rather than at the end, so that a failure further on does not hide the edits made so far.
        if (job.replaceCount > 0)
            getPackage().setDirty(true);
    }
}

void ZAFixedDocumentPart::replaceText(TextReplacement& job, ZCommon::ZProgressReporter* progress)
{
    // The visitor only refers to the job, so the counts of the pages add up in the caller's
    // object.
    ZAVDocumentSearchAndReplace visitor(job);
    acceptRecursive(visitor, progress);
}

} // namespace ZolvyAccess
