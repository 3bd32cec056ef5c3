/*
 * Keeps one SubsetFont for each face and standard-14 row, and writes the used subsets at the end.
 * Pages get a font from fontFor() and reserve a subset's object through useFont(). write() then
 * goes over the fonts once for each group of formats, with one budget for all, and empties both
 * containers.
 */
#include "pdf/fonts/FontSubsets.h"

#include "pdf/fonts/FontObjects.h"

namespace ZolvyPdf {

SubsetFont& FontSubsets::fontFor(cairo_font_face_t* face)
{
    // PDF/A allows no font that is only named.
    const ZolvyDrawing::FontFaceMark* mark = file_.isPdfA() ? nullptr : ZolvyDrawing::markOf(face);
    const std::pair key(face, mark && mark->isStandard14() ? mark->row : kNoRow);
    if (const auto known = fontIds_.find(key); known != fontIds_.end())
        return fonts_[known->second];

    // The id is also the font's index in the deque, where adding fonts leaves earlier references
    // valid.
    const auto id = static_cast<unsigned>(fonts_.size());
    fonts_.emplace_back(id, face, mark, file_.isPdfA());
    fontIds_.emplace(key, id);
    return fonts_.back();
}

PdfResource FontSubsets::useFont(unsigned fontId, unsigned subsetId)
{
    // Unknown ids throw std::out_of_range.
    PdfResource& object = fonts_.at(fontId).subsets().at(subsetId).object;
    if (!object)
        object = file_.reserve();
    return object;
}

void FontSubsets::write()
{
    FontBudget budget;
    const auto writeFonts = [&](auto selects) {
        for (SubsetFont& font : fonts_) {
            for (const Subset& subset : font.subsets()) {
                if (subset.object && selects(font.source()))
                    writeFont(file_, font, subset, budget);
            }
        }
    };
    writeFonts([](const FontSource& source) { return source.hasOutlines(); });
    writeFonts([](const FontSource& source) { return source.format() == FontFormat::Bitmaps; });
    writeFonts([](const FontSource& source) { return source.format() == FontFormat::Drawings; });
    fontIds_.clear();
    fonts_.clear();
}

} // namespace ZolvyPdf
