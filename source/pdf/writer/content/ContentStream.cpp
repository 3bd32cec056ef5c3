/*
 * Builds the operators of one content stream in a single string. The path and text writers share
 * that string with write(), which ends an open text object before it appends. The colour, line
 * style and clips in force are remembered so that unchanged ones need not be repeated, and what a
 * Q may have undone is forgotten. openClipScope must come before setClip, and finish closes the
 * scopes still open.
 */
#include "pdf/writer/content/ContentStream.h"

namespace ZolvyPdf {
namespace {

/// A clip of more points gets a scope of its own, to be written once however many clips come and go inside it.
constexpr std::size_t kPointsWorthAScope = 64;
/// Readers need not nest "q" deeper than 28.
constexpr std::size_t kMaxClipScopes = 20;

bool sameComponents(const DrawingColor& a, const DrawingColor& b)
{
    return a.cmyk == b.cmyk && a.red == b.red && a.green == b.green && a.blue == b.blue;
}

} // namespace

ContentStream::ContentStream(PdfFile& file, FontSubsets& fonts, const Box& frame, const Clip* givenClip)
    : frame_(frame), pdfA_(file.isPdfA()), paths_(out_, toPdfSpace(frame)),
      text_(out_, toPdfSpace(frame), fonts, resources_), givenClip_(givenClip)
{
}

void ContentStream::openClipScope()
{
    write("q\n");
    scopes_.push_back({clips_.size()});
}

// Keeps the leading clips that match and writes the rest. With A, B, C in force and A, B, D
// wanted, two match; keepClips may still drop A and B along with C, so adding resumes at whatever
// clips_ holds afterwards.
void ContentStream::setClip(const Clip* clip)
{
    if (clip == lastClip_)
        return;
    lastClip_ = clip;
    std::vector<const Clip*> wanted;
    for (; clip && clip != givenClip_; clip = clip->outer.get())
        wanted.push_back(clip);
    std::ranges::reverse(wanted);

    // Producers often repeat one clip on every element, so equal paths count as the same.
    const auto same = [](const Clip* a, const Clip* b) { return a == b || (a->rule == b->rule && a->path == b->path); };
    keepClips(std::ranges::mismatch(clips_, wanted, same).in1 - clips_.begin());
    while (clips_.size() < wanted.size())
        addClip(*wanted[clips_.size()]);
}

/// Drops the clips after the first `count`, and those that share a scope with them.
void ContentStream::keepClips(std::size_t count)
{
    if (count == clips_.size())
        return;
    // A clip can be undone only by a Q. With scopes starting at clips 0 and 3 and a count of 2,
    // the second is closed and the first restarted, which leaves no clips; a count of 3 restarts
    // just the second and keeps three.
    for (; scopes_.back().firstClip > count; scopes_.pop_back())
        write("Q\n");
    write("Q q\n");
    scopes_.back().points = 0;
    clips_.resize(scopes_.back().firstClip);
    selected_.reset();
    paths_.forgetLineStyle();
}

void ContentStream::addClip(const Clip& clip)
{
    if (scopes_.back().points > kPointsWorthAScope && scopes_.size() < kMaxClipScopes)
        openClipScope();
    text_.end();
    paths_.clip(clip);
    clips_.push_back(&clip);
    scopes_.back().points += clip.path.points.size();
}

void ContentStream::selectColor(const DrawingColor& given, Role role)
{
    DrawingColor color = given;
    if (pdfA_) {
        color.cmyk.reset();
        color.alpha = 1;
    }
    // One selection is remembered for both roles, so a switch between fill and stroke writes the
    // colour again.
    if (!selected_ || selected_->role != role || !sameComponents(selected_->color, color)) {
        const bool stroke = role == Role::Stroke;
        if (const auto& inks = color.cmyk)
            write("%f %f %f %f %s ", inks->cyan, inks->magenta, inks->yellow, inks->black, stroke ? "K" : "k");
        else
            write("%f %f %f %s ", color.red, color.green, color.blue, stroke ? "RG" : "rg");
    }
    if (!selected_ || selected_->color.alpha != color.alpha)
        write("/a%d gs\n", resources_.addAlpha(color.alpha));
    selected_ = {color, role};
}

// Opens a q that unselectPattern closes. setClip must not drop clips in between, since its Q would
// close this one instead.
void ContentStream::selectPattern(PdfResource pattern, Role role)
{
    resources_.addPattern(pattern);
    write(role == Role::Stroke ? "q /Pattern CS /p%d SCN /a%d gs\n" : "q /Pattern cs /p%d scn /a%d gs\n", pattern,
          resources_.addAlpha(1));
    selected_.reset();
}

void ContentStream::unselectPattern()
{
    write("Q\n");
    paths_.forgetLineStyle();
}

void ContentStream::draw(const Shape& shape)
{
    if (const auto* text = std::get_if<Text>(&shape))
        return text_.show(*text);
    text_.end();
    if (const auto* fill = std::get_if<Fill>(&shape))
        paths_.fill(*fill);
    else if (const auto* stroke = std::get_if<Stroke>(&shape))
        paths_.stroke(*stroke);
    else
        write("0 0 %f %f re f\n", frame_.width(), frame_.height());
}

// Text rendering mode 3 neither fills nor strokes. The last write ends the text object before the
// Q, so that the two do not overlap.
void ContentStream::drawInvisibly(const Text& text)
{
    write("q 3 Tr\n");
    text_.show(text);
    write("Q\n");
}

void ContentStream::drawBlackBackground()
{
    write("q /a%d gs 0 0 0 rg 0 0 %f %f re f Q\n", resources_.addAlpha(1), frame_.width(), frame_.height());
}

void ContentStream::drawXObject(PdfResource object)
{
    resources_.addXObject(object);
    write("/x%d Do\n", object);
}

void ContentStream::drawThroughSoftMask(PdfResource state, PdfResource group)
{
    resources_.addSoftMask(state);
    resources_.addXObject(group);
    write("q /s%d gs /x%d Do Q\n", state, group);
}

// Device y runs downward and PDF y upward: with a frame bottom of 800 and a bounds bottom of 300,
// the form moves up by 500.
void ContentStream::drawFormInPlace(PdfResource form, const Box& bounds)
{
    resources_.addXObject(form);
    write("q /a%d gs 1 0 0 1 %f %f cm /x%d Do Q\n", resources_.addAlpha(1), bounds.left - frame_.left,
          frame_.bottom - bounds.bottom, form);
}

// The view points into out_, so it holds only while the stream lives and nothing more is written.
std::string_view ContentStream::finish()
{
    text_.end();
    for (; !scopes_.empty(); scopes_.pop_back())
        out_ += "Q\n";
    return out_;
}

} // namespace ZolvyPdf
