#pragma once

#include "pdf/writer/content/ContentStream.h"
#include "pdf/writer/fallback/Allowance.h"
#include "pdf/writer/fallback/Analysis.h"
#include "pdf/writer/patterns/ImageObjects.h"
#include "pdf/writer/patterns/Shadings.h"

#include <deque>

namespace ZolvyPdf {

/// What the pages of a document share.
struct SharedObjects {
    PdfFile& file;
    FontSubsets& fonts;
    ImageObjects images{file};
    Shadings shadings{file};
    FallbackAllowance fallbackAllowance{};
};

/// Writes one recorded page: its content, its page object, and then the patterns and groups that those refer to.
class PagePainter {
public:
    PagePainter(SharedObjects& shared, const Recording& page);

    /// Returns the page object.
    PdfResource write(PdfResource pagesTree);

private:
    /// A content stream whose resources are an object of their own.
    struct ContentObjects {
        PdfResource resources = 0;
        StreamObjects stream;
    };

    ContentObjects reserveContent();
    void writeContent(ContentObjects objects, ContentStream& content, bool asForm);
    void writeGroup(PdfResource group, ContentStream& content, bool knockout = false);
    std::string transparencyGroup(bool knockout = false) const;

    ContentObjects writeNativeOperations();
    ContentObjects writeWithFallbackImages(PdfResource nativeForm);
    /// Writes the recording as a form, unless the page has it already.
    PdfResource formOf(const Recording& recording, const Clip* givenClip);

    void paint(ContentStream& content, const Operation& operation);
    void paintShape(ContentStream& content, const Shape& shape, const Source& source, const Clip* clip);
    void paintMasked(ContentStream& content, const Operation& operation, const Source& mask);
    void paintWithPattern(ContentStream& content, const Shape& shape, const Source& source, const Clip* clip);
    void writePattern(PatternObjects objects, const Source& source, const Box& frame, const Clip* clip);

    SharedObjects& shared_;
    PdfFile& file_;
    const Recording& page_;
    Analysis analysis_;
    std::vector<Operation> fallbackImages_;
    std::map<std::pair<const Recording*, const Clip*>, PdfResource> forms_;
    std::deque<std::function<void()>> pendingGroups_, pendingPatterns_;
};

} // namespace ZolvyPdf
