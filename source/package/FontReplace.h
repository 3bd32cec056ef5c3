#pragma once

#include <string>

namespace ZolvyAccess {

class ZAFontPart;

/// Replaces the font's data by the file's, and empties the Indices of every run in that font: they were glyphs of the
/// old one, so the runs are laid out from their text again. A page that cannot be read fails before anything changes.
void replaceFont(ZAFontPart& font, const std::string& path);

} // namespace ZolvyAccess
