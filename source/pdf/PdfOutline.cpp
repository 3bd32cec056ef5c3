#include "pdf/PdfOutline.h"

#include "markup/Elements.h"
#include "package/FixedDocumentPart.h"
#include "package/FixedDocumentSequencePart.h"
#include "package/Package.h"
#include "pdf/PdfString.h"
#include "render/targets/Points.h"

namespace ZolvyAccess {
namespace {

constexpr int32_t kNone = -1;
constexpr PdfOutlineEntry kUnlinked{kNone, kNone, kNone, kNone, kNone, kNone, nullptr, kNone, -1, -1, -1, -1};

std::optional<ZAXDocumentOutline> findOutline(ZAFixedDocumentPart& document)
{
    if (!document.hasDocumentStructure())
        return {};
    const auto property = document.getDocumentStructure().findDocumentStructureOutline();
    return property ? property->findDocumentOutline() : std::nullopt;
}

} // namespace

PdfOutline::PdfOutline(ZAPackage& package)
{
    ZAFixedDocumentPart& document = package.getFixedDocumentSequencePart().getDocumentPart(0);
    const auto outline = findOutline(document);
    if (!outline || !outline->findOutlineEntry())
        return;

    titles_.emplace_back();
    std::vector<int> levels{0};
    for (const ZAXOutlineEntry entry : outline->allOutlineEntry()) {
        titles_.push_back(escapePdfString(entry.getDescription()));
        levels.push_back(entry.hasOutlineLevel() ? entry.getOutlineLevel() : 1);
        auto destination = package.resolveLinkToPage(entry.getOutlineTarget(), &document);
        if (destination && destination->page)
            targets_[destination->page].push_back({levels.size() - 1, std::move(destination->targetName)});
    }

    entries_.assign(levels.size(), kUnlinked);
    for (size_t k = 1; k < entries_.size(); ++k)
        entries_[k].title = titles_[k].c_str();
    link(levels);
}

void PdfOutline::link(const std::vector<int>& levels)
{
    PdfOutlineEntry& root = entries_.front();
    root.first = 1;
    root.count = static_cast<int32_t>(std::ranges::count(levels, 1));

    std::unordered_map<int64_t, int32_t> latestOfLevel; // the root for a level not seen yet
    std::vector<int32_t> open;                          // the entries that can still get a child or a sibling
    for (int32_t k = 1; k < std::ssize(levels); ++k) {
        const int64_t level = levels[k];
        PdfOutlineEntry& entry = entries_[k];
        entry.parent = latestOfLevel[level - 1];
        latestOfLevel[level] = k;
        if (entry.parent == 0)
            root.last = k;
        if (k + 1 < std::ssize(levels) && levels[k + 1] > level)
            entry.first = k + 1;

        for (; !open.empty() && levels[open.back()] >= level; open.pop_back()) {
            if (levels[open.back()] == level) {
                entry.prev = open.back();
                entries_[entry.prev].next = k;
            }
        }
        if (!open.empty() && levels[open.back()] == level - 1) {
            PdfOutlineEntry& parent = entries_[open.back()];
            parent.last = k;
            parent.count = std::max(parent.count, 0) + 1;
        }
        open.push_back(k);
    }
}

void PdfOutline::locateTargets(ZAFixedPagePart& page, int number, const ZASelectionBase& boxes)
{
    const auto objects = page.getNamedElements();
    const double height = page.getPageSize().height;
    const auto targets = targets_.extract(&page);
    for (const auto& [entry, name] : targets.mapped()) {
        const auto object = objects.find(name);
        const auto box = object == objects.end() ? std::nullopt : boxes.getObjectBox(object->second);
        entries_[entry].page = number;
        entries_[entry].top = (height - (box ? box->top : 0)) * kPointsPerPageUnit;
    }
}

} // namespace ZolvyAccess
