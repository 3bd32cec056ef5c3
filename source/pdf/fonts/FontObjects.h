#pragma once

#include "pdf/fonts/FontProgram.h"
#include "pdf/fonts/SubsetFont.h"

namespace ZolvyPdf {

/// Writes a subset's font object and all that belongs to it.
void writeFont(PdfFile& file, SubsetFont& font, const Subset& subset, FontBudget& budget);

/// The same for a font without outlines of its own.
void writeType3Font(PdfFile& file, SubsetFont& font, const Subset& subset);

/// Writes the map from a subset's codes to their texts. A glyph that came without one takes the font's character.
PdfResource writeToUnicode(PdfFile& file, SubsetFont& font, const Subset& subset);

} // namespace ZolvyPdf
