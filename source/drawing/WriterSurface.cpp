/*
 * Holds the pages of a document as recordings and passes them to a PageWriter. A record attached
 * to the surface ties the two together; similar surfaces get their own recording but share the
 * writer. Showing or copying a page writes the current recording, and finishing writes what is
 * left before it closes the writer. Once the writer has failed, later steps are skipped and
 * surfaceStatus reports its error.
 */
#include "drawing/WriterSurface.h"

#include "common/Exception.h"
#include "drawing/UserData.h"

namespace ZolvyDrawing {
namespace {

/// Runs one of the writer's steps. An exception leaves half an object in the file, so the document is then lost.
void runStep(PageWriter& writer, auto&& step)
{
    if (writer.status() != CAIRO_STATUS_SUCCESS)
        return;
    try {
        // A StatusError ends here as the writer's status. Anything else is noted there too but
        // travels on to the caller.
        step();
    } catch (const StatusError& error) {
        writer.fail(error.status);
    } catch (...) {
        writer.fail(statusOfCurrentException());
        throw;
    }
}

void writePage(SurfaceRecord& record)
{
    // This has to precede runStep, which looks at the writer's status before it writes.
    if (record.finished)
        record.writer->fail(CAIRO_STATUS_SURFACE_FINISHED);
    runStep(*record.writer, [&] { record.writer->writePage(*record.recording); });
}

} // namespace

cairo_status_t statusOfCurrentException() noexcept
{
    try {
        // Rethrows the exception being handled in order to sort it by type, so this may only be
        // called from within a catch block.
        throw;
    } catch (const ZCommon::ZException& error) {
        if (error.getCode() == ERR_CANNOT_CONVERT_TO_UTF8)
            return CAIRO_STATUS_INVALID_STRING;
        return error.getCode() == ERR_OUT_OF_MEMORY ? CAIRO_STATUS_NO_MEMORY : CAIRO_STATUS_WRITE_ERROR;
    } catch (const std::bad_alloc&) {
        return CAIRO_STATUS_NO_MEMORY;
    } catch (...) {
        return CAIRO_STATUS_WRITE_ERROR;
    }
}

void SurfaceRecord::setSize(double width, double height)
{
    // Written so that NaN fails the comparison and becomes 0, as negative lengths do: -5 gives 0,
    // while 595.5 stays as it is.
    const auto side = [](double length) { return length > 0 ? std::min<double>(length, INT32_MAX) : 0; };
    edit().bounds = {.bottom = side(height), .right = side(width)};
}

Recording& SurfaceRecord::edit()
{
    // Another holder means that a source refers to this recording. It keeps the old object, and
    // changes go to a copy.
    if (recording.use_count() > 1)
        recording = std::make_shared<Recording>(*recording);
    return *recording;
}

SurfaceRef createWriterSurface(std::shared_ptr<PageWriter> writer, double width, double height)
{
    // Unbounded, because the size changes from page to page.
    SurfaceRef surface(cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr));
    UserData<SurfaceRecord>::attach(surface.get(), {writer, std::make_shared<Recording>(), true})
        .setSize(width, height);
    // The record and the page size are in place before the writer starts.
    runStep(*writer, [&] { writer->start(); });
    return surface;
}

SurfaceRecord* recordOf(cairo_surface_t* surface)
{
    return UserData<SurfaceRecord>::of(surface);
}

SurfaceRef createSimilar(cairo_surface_t* other, cairo_content_t content, int width, int height)
{
    const SurfaceRecord* record = recordOf(other);
    SurfaceRef surface(cairo_surface_create_similar(other, content, width, height));
    if (record && cairo_surface_status(surface.get()) == CAIRO_STATUS_SUCCESS) {
        // Box takes its bottom before its right edge, hence the height before the width.
        auto tile = std::make_shared<Recording>(Recording{{0, 0, double(height), double(width)}, content});
        UserData<SurfaceRecord>::attach(surface.get(), {record->writer, std::move(tile)});
    }
    return surface;
}

void showPage(cairo_surface_t* surface)
{
    SurfaceRecord* record = recordOf(surface);
    if (!record)
        return cairo_surface_show_page(surface);
    if (record->isDocument) {
        writePage(*record);
        // Only the operations go; the bounds stay, so the next page has the same size unless
        // setSize is called.
        record->edit().operations.clear();
    }
}

void copyPage(cairo_surface_t* surface)
{
    SurfaceRecord* record = recordOf(surface);
    if (!record)
        return cairo_surface_copy_page(surface);
    // The operations stay, so the next page begins with this one's drawing.
    if (record->isDocument)
        writePage(*record);
}

cairo_status_t finishSurface(cairo_surface_t* surface)
{
    SurfaceRecord* record = recordOf(surface);
    if (!record) {
        cairo_surface_finish(surface);
    } else if (record->isDocument && !record->finished) {
        // The remaining page must go out before the flag is set, because writePage fails the
        // writer on a finished document.
        if (!record->recording->operations.empty())
            showPage(surface);
        // Set before the writer's last step, so that a second call does not repeat it even if that
        // step throws.
        record->finished = true;
        runStep(*record->writer, [&] { record->writer->finish(); });
    }
    return surfaceStatus(surface);
}

cairo_status_t surfaceStatus(cairo_surface_t* surface)
{
    const SurfaceRecord* record = recordOf(surface);
    // The writer's error comes first, since cairo's surface knows nothing of it.
    if (record && record->writer->status() != CAIRO_STATUS_SUCCESS)
        return record->writer->status();
    return cairo_surface_status(surface);
}

} // namespace ZolvyDrawing
