#pragma once

#include "drawing/Recording.h"

namespace ZolvyDrawing {

/// Thrown beneath a writer's step to end it with this status, in place of an exception for its caller.
struct StatusError {
    cairo_status_t status;
};

/// The status that stands for the exception being handled.
cairo_status_t statusOfCurrentException() noexcept;

/// What stands behind a writer surface and receives its pages.
class PageWriter {
public:
    virtual ~PageWriter() = default;

    /// Writes the beginning of the document.
    virtual void start() = 0;
    virtual void writePage(const Recording& page) = 0;
    /// Writes the end of the document. Called at most once.
    virtual void finish() = 0;

    cairo_status_t status() const { return status_; }

    /// The first failure stays, and nothing more is written after it.
    void fail(cairo_status_t status)
    {
        if (status_ == CAIRO_STATUS_SUCCESS)
            status_ = status;
    }

private:
    cairo_status_t status_ = CAIRO_STATUS_SUCCESS;
};

/// Hangs on a writer surface and on each of its groups and similar surfaces. cairo itself draws nothing on them.
struct SurfaceRecord {
    std::shared_ptr<PageWriter> writer;
    std::shared_ptr<Recording> recording;
    bool isDocument = false; ///< the writer surface itself
    bool finished = false;

    /// The recording, to be changed: sources that refer to it keep it as it was.
    Recording& edit();

    /// Of a document, for the page in progress and those that follow. A length that is not positive becomes 0.
    void setSize(double width, double height);
};

/// Releasing the last reference to it abandons the document; finishSurface completes it.
SurfaceRef createWriterSurface(std::shared_ptr<PageWriter> writer, double width, double height);

/// Null for an ordinary surface.
SurfaceRecord* recordOf(cairo_surface_t* surface);

/// A surface to draw a tile on. That of a writer surface records, so it has no resolution.
SurfaceRef createSimilar(cairo_surface_t* other, cairo_content_t content, int width, int height);

/// Ends the page; the next one starts blank.
void showPage(cairo_surface_t* surface);
/// Ends the page; the next one starts with the same drawing.
void copyPage(cairo_surface_t* surface);

/// Ends a page that has been drawn on, then the document. Returns the surface's status.
cairo_status_t finishSurface(cairo_surface_t* surface);

cairo_status_t surfaceStatus(cairo_surface_t* surface);

} // namespace ZolvyDrawing
