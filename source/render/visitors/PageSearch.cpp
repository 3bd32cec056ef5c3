#include "render/fonts/GlyphLayout.h"
#include "render/visitors/Objects.h"
#include "render/visitors/RunText.h"
#include "render/visitors/TextMarquee.h"
#include "render/visitors/TransformTracker.h"

namespace ZolvyAccess {

namespace {

/// The layout box, but for a run without glyphs, which covers nothing, the point at its origin.
ZCommon::Box layoutBoxOf(const GlyphRun& run)
{
    return run.glyphs.empty() ? ZCommon::Box{run.originY, run.originX, run.originY, run.originX} : run.box;
}

/// Which of the runs that hold the text are wanted.
struct SearchScope {
    std::optional<int> occurrence; ///< only this one, counted from 0
    std::optional<ZCommon::Box> marquee;
};

/// Finds the runs that hold a text, and where they lie. An empty search text matches the whole of every run.
class ZAXVPageSearch : public TransformTracker {
public:
    ZAXVPageSearch(ZAFixedPagePart& page, std::string_view search, SearchScope scope)
        : TransformTracker(page.getPackage()), page_(page), search_(search), scope_(scope)
    {
    }

    /// Replaces the entries, and returns whether there are any. Those found before a failure stay.
    bool collect(ZASelectionBase::TextSelections& matches)
    {
        matches.clear();
        matches_ = &matches;
        walk(page_);
        return !matches.empty();
    }

private:
    bool visitGlyphs(ZAXGlyphs glyphs) override
    {
        if (const std::optional<std::string> text = readRunText(glyphs)) {
            const std::size_t at = search_.empty() ? 0 : findInRunText(*text, search_);
            if (at != std::string_view::npos && (!scope_.occurrence || matchCount_++ == *scope_.occurrence))
                record(glyphs, at);
        }
        return true;
    }

    void record(const ZAXGlyphs& glyphs, std::size_t at)
    {
        const GlyphRun& run = layout_.layoutGlyphRun(page_, glyphs);
        // The run has no text at all when the markup's is not UTF-8.
        const std::size_t size = run.text.size();
        ZATextSelectionEntry entry{.text = run.text,
                                   .firstChar = std::min(at, size),
                                   .endChar = search_.empty() ? size : std::min(at + search_.size(), size),
                                   .transform = placementOf(Properties(glyphs)).toPage(),
                                   .box = layoutBoxOf(run)};
        if (!scope_.marquee || narrowToMarquee(entry, run, *scope_.marquee))
            matches_->emplace(objectIdOf(glyphs), std::move(entry));
    }

    ZAFixedPagePart& page_;
    std::string_view search_;
    SearchScope scope_;
    GlyphLayout layout_;
    int matchCount_ = 0;
    ZASelectionBase::TextSelections* matches_ = nullptr;
};

} // namespace

bool ZAFixedPagePart::findAndSelectText(std::string_view search, int occurrence)
{
    ZASelectionBase::TextSelections match;
    if (search.empty() || !ZAXVPageSearch(*this, search, {.occurrence = occurrence}).collect(match))
        return false;
    selection_.getTextSelections() = std::move(match);
    return true;
}

bool ZAFixedPagePart::findAndSelectTextAll(std::string_view search)
{
    return ZAXVPageSearch(*this, search, {}).collect(selection_.getTextSelections()) && !search.empty();
}

void ZAFixedPagePart::selectTextMarquee(const ZCommon::Box& rectangle)
{
    ZAXVPageSearch(*this, "", {.marquee = rectangle}).collect(selection_.getTextSelections());
}

TextProperties ZAFixedPagePart::getTextProperties(ObjectId id)
{
    const ZAXGlyphs glyphs = ZAXGlyphs::fromBase(objectAt(*this, id));
    const ZCommon::Matrix toPage = findPlacement(*this, glyphs).toPage();
    GlyphLayout layout;
    const GlyphRun& run = layout.layoutGlyphRun(*this, glyphs);
    const ZCommon::Box box = layoutBoxOf(run);
    return {.corners = {toPage.map({box.left, box.top}), toPage.map({box.right, box.top}),
                        toPage.map({box.right, box.bottom}), toPage.map({box.left, box.bottom})},
            .fontSize = run.emSize * toPage.yy};
}

} // namespace ZolvyAccess
