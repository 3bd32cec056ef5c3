#pragma once

#include <zolvy/pdf_writer.h>

#include <array>

namespace ZolvyAccess {

/// The fonts that one of the standard 14 can stand in for, and the end row. The writer disables rows as it goes.
using StandardFontTable = std::array<Base14FontEntry, 19>;

/// `similarFonts` also lets Helvetica stand in for Arial.
constexpr StandardFontTable makeStandardFontTable(bool similarFonts)
{
    return {{
        {BASE14_TEXT, "Times New Roman", "Regular", "Times-Roman", true},
        {BASE14_TEXT, "Times New Roman", "Bold", "Times-Bold", true},
        {BASE14_TEXT, "Times New Roman", "Italic", "Times-Italic", true},
        {BASE14_TEXT, "Times New Roman", "Bold Italic", "Times-BoldItalic", true},
        {BASE14_TEXT, "Helvetica", "Regular", "Helvetica", true},
        {BASE14_TEXT, "Helvetica", "Oblique", "Helvetica-Oblique", true},
        {BASE14_TEXT, "Helvetica", "Bold", "Helvetica-Bold", true},
        {BASE14_TEXT, "Helvetica", "Bold Oblique", "Helvetica-BoldOblique", true},
        {BASE14_TEXT, "Courier New", "Regular", "Courier", true},
        {BASE14_TEXT, "Courier New", "Bold", "Courier-Bold", true},
        {BASE14_TEXT, "Courier New", "Italic", "Courier-Oblique", true},
        {BASE14_TEXT, "Courier New", "Bold Italic", "Courier-BoldOblique", true},
        {BASE14_SYMBOL, "Symbol", "Regular", "Symbol", true},
        {BASE14_ZAPF_DINGBATS, "Zapf Dingbats", "Regular", "ZapfDingbats", true},
        {BASE14_TEXT, "Arial", "Regular", "Helvetica", similarFonts},
        {BASE14_TEXT, "Arial", "Bold", "Helvetica-Bold", similarFonts},
        {BASE14_TEXT, "Arial", "Italic", "Helvetica-Oblique", similarFonts},
        {BASE14_TEXT, "Arial", "Bold Italic", "Helvetica-BoldOblique", similarFonts},
        {BASE14_END, "", "", nullptr, false},
    }};
}

} // namespace ZolvyAccess
