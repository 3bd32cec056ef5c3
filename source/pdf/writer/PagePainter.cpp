/*
 * Turns one recorded page into PDF objects. Operations that PDF can express are written natively;
 * areas that need it are rasterized and laid over them as images. Painting only reserves numbers
 * for patterns and soft mask groups and queues their writing, because a stream in progress must
 * not be interrupted by another object's making. write() empties both queues after the page object
 * is out. The queued tasks refer to sources and shapes by address, so the recording, the fallback
 * images and the painter must stay in place until then.
 */
#include "pdf/writer/PagePainter.h"

#include "pdf/writer/fallback/Rasterizer.h"
#include "pdf/writer/patterns/Gradients.h"
#include "pdf/writer/patterns/Tiling.h"

namespace ZolvyPdf {
namespace {

using Role = ContentStream::Role;

// Lives as long as the program because paintWithPattern may queue a task that holds the shape by
// reference. A temporary passed from paintMasked would be gone when that task runs.
const Shape kWholeFrame = Paint{};

Role roleOf(const Shape& shape)
{
    return std::holds_alternative<Stroke>(shape) ? Role::Stroke : Role::Fill;
}

/// The group that a source shows, if it is drawn where it was recorded and under the clip that it was recorded under.
const Recording* groupInPlace(const Source& source, const Clip* clip)
{
    // Clips are compared by address, so an equal clip in another object does not count. A null
    // clip matches a group recorded under none.
    const auto* recording = std::get_if<RecordingRef>(&source.paint);
    if (!recording || !(*recording)->isGroup || (*recording)->inheritedClip.get() != clip || source.repeats())
        return nullptr;
    const Matrix& m = source.matrix;
    // The largest distance of any of the six numbers from the identity matrix. A shift of 0.5
    // gives 0.5 and rules the group out, while rounding noise of 1e-9 passes.
    const double drift = std::max(
        {std::abs(m.xx - 1), std::abs(m.yx), std::abs(m.xy), std::abs(m.yy - 1), std::abs(m.x0), std::abs(m.y0)});
    return drift < 1e-6 ? recording->get() : nullptr;
}

/// Writes the text of an operation that a fallback image shows, for a search to find.
void keepSearchable(ContentStream& content, const Operation& operation)
{
    // Goes into a group only if it is in place, since only then do the inner operations' own
    // coordinates fit this content.
    if (const auto* text = std::get_if<Text>(&operation.shape))
        content.drawInvisibly(*text);
    else if (const Recording* group = groupInPlace(operation.source, operation.clip.get()))
        for (const Operation& inner : group->operations)
            keepSearchable(content, inner);
}

void runAll(std::deque<std::function<void()>>& tasks)
{
    // A task may queue more work behind itself, and this loop runs that too. It is removed only
    // after it returns, and appending to a deque does not move the elements, so the running
    // function stays valid.
    for (; !tasks.empty(); tasks.pop_front())
        tasks.front()();
}

} // namespace

PagePainter::PagePainter(SharedObjects& shared, const Recording& page)
    : shared_(shared), file_(shared.file), page_(page), analysis_(page, shared.file.isPdfA())
{
}

PdfResource PagePainter::write(PdfResource pagesTree)
{
    // Must come before the native operations are written: whether there are images decides if
    // those become a form or the page's own content.
    if (!analysis_.fallbackAreas().empty())
        fallbackImages_ = rasterize(page_, analysis_.fallbackAreas(), analysis_.extents(), shared_.fallbackAllowance);
    shared_.fallbackAllowance.endPage();
    ContentObjects content = writeNativeOperations();
    if (!fallbackImages_.empty())
        content = writeWithFallbackImages(content.stream.stream);

    // Refers to patterns and groups by reserved numbers, which may point forward to objects that
    // are written below.
    const PdfResource page =
        file_.writeObject(file_.reserve(), formatted("<< /Type /Page\n   /Parent %d 0 R\n   /MediaBox [ 0 0 %f %f ]\n"
                                                     "   /Contents %d 0 R\n%s   /Resources %d 0 R\n>>\n",
                                                     pagesTree, page_.bounds.width(), page_.bounds.height(),
                                                     content.stream.stream, transparencyGroup(), content.resources));
    // Writing a group may add patterns, and the reverse.
    while (!pendingGroups_.empty() || !pendingPatterns_.empty()) {
        runAll(pendingGroups_);
        runAll(pendingPatterns_);
    }
    return page;
}

PagePainter::ContentObjects PagePainter::reserveContent()
{
    // Braces evaluate from left to right, so the numbers run in order: for example 7 for the
    // resources, 8 for the stream and 9 for its length.
    return {file_.reserve(), file_.reserveStream()};
}

void PagePainter::writeContent(ContentObjects objects, ContentStream& content, bool asForm)
{
    // A form has to name its own box and resources. For page content the page object does that, so
    // there are no further entries.
    std::string entries;
    if (asForm)
        appendFormat(entries, "   /Type /XObject\n   /Subtype /Form\n   /BBox [ 0 0 %f %f ]\n%s   /Resources %d 0 R\n",
                     content.frame().width(), content.frame().height(), transparencyGroup(), objects.resources);
    file_.writeStream(objects.stream, file_.compresses(), entries, content.finish());
    file_.writeObject(objects.resources, content.resources().dictionary());
}

void PagePainter::writeGroup(PdfResource group, ContentStream& content, bool knockout)
{
    const bool compressed = file_.compresses();
    std::string data = compressed ? file_.deflated(content.finish()) : std::string(content.finish());
    // Outside PDF/A this line feed is part of the counted length, and in PDF/A it is written after
    // the data and not counted. So 100 deflated bytes give a length of 101 or of 100, as
    // closeStream in PdfFile does it.
    if (compressed && !file_.isPdfA())
        data += '\n';
    file_.writeObject(group, formatted("<< /Type /XObject\n   /Length %d\n%s   /Subtype /Form\n"
                                       "   /BBox [ 0 0 %f %f ]\n%s   /Resources\n%s>>\nstream\n%s%sendstream\n",
                                       data.size(), compressed ? "   /Filter /FlateDecode\n" : "",
                                       content.frame().width(), content.frame().height(), transparencyGroup(knockout),
                                       content.resources().dictionary(), data, file_.isPdfA() ? "\n" : ""));
}

std::string PagePainter::transparencyGroup(bool knockout) const
{
    // PDF/A-1 does not allow transparency groups, so pages and forms go without the entry.
    if (file_.isPdfA())
        return {};
    return formatted("   /Group <<\n      /Type /Group\n      /S /Transparency\n      /CS /DeviceRGB\n%s   >>\n",
                     knockout ? "      /K true\n" : "");
}

PagePainter::ContentObjects PagePainter::writeNativeOperations()
{
    const ContentObjects objects = reserveContent();
    ContentStream content(file_, shared_.fonts, page_.bounds);
    content.openClipScope();
    for (std::size_t i = 0; i < page_.operations.size(); ++i) {
        // An operation with another verdict is not drawn here. It leaves only its invisible text,
        // at its place in the order.
        if (analysis_.verdictOn(i) == Analysis::Verdict::Write)
            paint(content, page_.operations[i]);
        else
            keepSearchable(content, page_.operations[i]);
    }
    writeContent(objects, content, !fallbackImages_.empty());
    return objects;
}

PagePainter::ContentObjects PagePainter::writeWithFallbackImages(PdfResource nativeForm)
{
    // The native form lies at the bottom, with a form for each image above it. In a knockout group
    // each one replaces what lies below instead of blending with it, so native content does not
    // show through an image's translucent parts. The page's content then draws just that group.
    ContentStream layers(file_, shared_.fonts, page_.bounds);
    layers.drawXObject(nativeForm);
    for (const Operation& image : fallbackImages_) {
        const ContentObjects objects = reserveContent();
        ContentStream form(file_, shared_.fonts, page_.bounds);
        form.openClipScope();
        paint(form, image);
        writeContent(objects, form, true);
        layers.drawXObject(objects.stream.stream);
    }
    const PdfResource knockout = file_.reserve();
    writeGroup(knockout, layers, true);

    const ContentObjects objects = reserveContent();
    ContentStream content(file_, shared_.fonts, page_.bounds);
    content.openClipScope();
    content.drawXObject(knockout);
    writeContent(objects, content, false);
    return objects;
}

PdfResource PagePainter::formOf(const Recording& recording, const Clip* givenClip)
{
    // The reference stays good while the operations below add forms of nested recordings, because
    // inserting into a std::map moves no element. A new entry is 0, which means not yet written.
    PdfResource& form = forms_[{&recording, givenClip}];
    if (form)
        return form;
    const ContentObjects objects = reserveContent();
    ContentStream content(file_, shared_.fonts, recording.bounds, givenClip);
    content.openClipScope();
    // A surface without alpha starts out black, not transparent, so what its operations leave bare
    // must show as black.
    if (recording.content == CAIRO_CONTENT_COLOR)
        content.drawBlackBackground();
    for (const Operation& operation : recording.operations)
        paint(content, operation);
    writeContent(objects, content, true);
    return form = objects.stream.stream;
}

void PagePainter::paint(ContentStream& content, const Operation& operation)
{
    content.setClip(operation.clip.get());
    if (const auto* mask = std::get_if<Mask>(&operation.shape))
        paintMasked(content, operation, mask->mask);
    else
        paintShape(content, operation.shape, operation.source, operation.clip.get());
}

void PagePainter::paintShape(ContentStream& content, const Shape& shape, const Source& source, const Clip* clip)
{
    // Returns before any number is reserved or task queued, so an empty source leaves no trace in
    // the file.
    if (paintsNothing(source, content.frame()))
        return;
    // Only for Paint, which has no outline of its own. Any other shape would have to cut the
    // group, and that takes a pattern.
    const Recording* group = std::holds_alternative<Paint>(shape) ? groupInPlace(source, clip) : nullptr;
    if (const auto color = solidColorOf(source, content.frame())) {
        content.selectColor(*color, roleOf(shape));
        // Glyphs of one text object do not show through each other.
        if (!color->isOpaque())
            content.endText();
        content.draw(shape);
    } else if (group && analysis_.holdsText(*group)) {
        // Readers do not search the text inside a pattern.
        content.drawFormInPlace(formOf(*group, clip), group->bounds);
    } else {
        paintWithPattern(content, shape, source, clip);
    }
}

void PagePainter::paintWithPattern(ContentStream& content, const Shape& shape, const Source& source, const Clip* clip)
{
    const Box frame = content.frame();
    const auto* gradient = std::get_if<Gradient>(&source.paint);
    // Only a gradient with translucent stops gets a soft mask; 0 makes the code below draw
    // directly.
    const PatternObjects objects{file_.reserve(), gradient && !isOpaque(*gradient) ? file_.reserve() : 0};
    pendingPatterns_.emplace_back([=, this, &source] { writePattern(objects, source, frame, clip); });

    // Holds the shape by reference but the object numbers by value, as it may run now or later
    // from the queue.
    const auto draw = [&shape, objects](ContentStream& target) {
        target.selectPattern(objects.pattern, roleOf(shape));
        target.draw(shape);
        target.unselectPattern();
    };
    if (!objects.softMaskState)
        return draw(content);

    // The shape moves into a group of its own, and the content shows that group through the
    // gradient's soft mask.
    const PdfResource group = file_.reserve();
    content.drawThroughSoftMask(objects.softMaskState, group);
    pendingGroups_.emplace_back([=, this] {
        ContentStream groupContent(file_, shared_.fonts, frame);
        draw(groupContent);
        writeGroup(group, groupContent);
    });
}

void PagePainter::paintMasked(ContentStream& content, const Operation& operation, const Source& mask)
{
    const Box frame = content.frame();
    if (paintsNothing(operation.source, frame) || paintsNothing(mask, frame))
        return;
    const PdfResource state = file_.reserve(), sourceGroup = file_.reserve();
    content.drawThroughSoftMask(state, sourceGroup);
    pendingGroups_.emplace_back([=, this, &operation, &mask] {
        // Reserved only now, because the content refers to the state and the source group, while
        // the mask group is named by the state alone.
        const PdfResource maskGroup = file_.reserve();
        for (const auto& [group, source] : {std::pair(maskGroup, &mask), std::pair(sourceGroup, &operation.source)}) {
            ContentStream groupContent(file_, shared_.fonts, frame);
            paintShape(groupContent, kWholeFrame, *source, operation.clip.get());
            writeGroup(group, groupContent);
        }
        writeSoftMask(file_, state, "Alpha", maskGroup);
    });
}

void PagePainter::writePattern(PatternObjects objects, const Source& source, const Box& frame, const Clip* clip)
{
    if (std::holds_alternative<Gradient>(source.paint))
        return shared_.shadings.write(source, frame, objects);
    const auto* image = std::get_if<ImageRef>(&source.paint);
    // The clip is passed on only for a group in place, so that the form is the same one that
    // drawing in place would use. Otherwise null keys a form that serves under any clip.
    const PdfResource xObject =
        image ? shared_.images.objectOf(**image)
              : formOf(*std::get<RecordingRef>(source.paint), groupInPlace(source, clip) ? clip : nullptr);
    writeTilingPattern(file_, objects.pattern, source, frame, xObject);
}

} // namespace ZolvyPdf
