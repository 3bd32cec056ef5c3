#pragma once

#include "pdf/writer/content/PathOperators.h"
#include "pdf/writer/content/Resources.h"
#include "pdf/writer/content/TextOperators.h"

namespace ZolvyPdf {

/// The operators of one page, form or group, and the graphics state that they have set so far.
class ContentStream {
public:
    enum class Role { Fill, Stroke };

    /// `frame` is the part of device space that the stream shows. `givenClip` is in force wherever it is drawn.
    ContentStream(PdfFile& file, FontSubsets& fonts, const Box& frame, const Clip* givenClip = nullptr);
    ContentStream(const ContentStream&) = delete;
    ContentStream& operator=(const ContentStream&) = delete;

    const Box& frame() const { return frame_; }
    Resources& resources() { return resources_; }

    /// Brackets the operators in "q" and "Q", which setClip needs.
    void openClipScope();
    void setClip(const Clip* clip);

    void selectColor(const DrawingColor& color, Role role);
    void selectPattern(PdfResource pattern, Role role);
    void unselectPattern();

    /// Draws with what is selected. Any shape but a fill, a stroke or text covers the frame.
    void draw(const Shape& shape);
    void drawInvisibly(const Text& text);
    void drawBlackBackground();
    void drawXObject(PdfResource object);
    void drawThroughSoftMask(PdfResource state, PdfResource group);
    /// Draws a form whose own frame is `bounds` where it was recorded.
    void drawFormInPlace(PdfResource form, const Box& bounds);

    void endText() { text_.end(); }

    /// Closes whatever is open and returns the operators.
    std::string_view finish();

private:
    struct SelectedColor {
        DrawingColor color;
        Role role;
    };

    /// A "q", and the clips that were set after it.
    struct ClipScope {
        std::size_t firstClip = 0;
        std::size_t points = 0;
    };

    void write(std::string_view pattern, const auto&... arguments)
    {
        text_.end();
        appendFormat(out_, pattern, arguments...);
    }

    void keepClips(std::size_t count);
    void addClip(const Clip& clip);

    Box frame_;
    bool pdfA_;
    std::string out_;
    Resources resources_;
    PathOperators paths_;
    TextOperators text_;
    std::optional<SelectedColor> selected_;
    const Clip* givenClip_;
    const Clip* lastClip_ = nullptr;
    std::vector<const Clip*> clips_; ///< those in force, outermost first
    std::vector<ClipScope> scopes_;
};

} // namespace ZolvyPdf
