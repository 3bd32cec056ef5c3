#pragma once

#include "package/FixedPagePart.h"

#include <zolvy/pdf_writer.h>

#include <string>
#include <unordered_map>
#include <vector>

namespace ZolvyAccess {

/// The bookmarks of a PDF, from the outline of a package's first document. An entry learns where it leads when the
/// page of its target has been drawn.
class PdfOutline {
public:
    explicit PdfOutline(ZAPackage& package);
    PdfOutline(const PdfOutline&) = delete;
    PdfOutline& operator=(const PdfOutline&) = delete;

    bool leadsTo(const ZAFixedPagePart& page) const { return targets_.contains(&page); }

    /// `number` counts from 0 across all documents; `boxes` are those that drawing the page reported.
    void locateTargets(ZAFixedPagePart& page, int number, const ZASelectionBase& boxes);

    /// The root and the entries, as the writer takes them; empty when there is no outline.
    const std::vector<PdfOutlineEntry>& getEntries() const { return entries_; }

private:
    struct Target {
        size_t entry;
        std::string name;
    };

    void link(const std::vector<int>& levels);

    std::vector<PdfOutlineEntry> entries_;
    std::vector<std::string> titles_;
    std::unordered_map<const ZAFixedPagePart*, std::vector<Target>> targets_;
};

} // namespace ZolvyAccess
