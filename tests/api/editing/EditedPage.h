#pragma once

#include "support/Fonts.h"
#include "support/Host.h"
#include "support/PackageBuilder.h"
#include "support/Pictures.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>

namespace ZolvyTest {

/// In DejaVu Sans Mono at size 20.48, every glyph is this wide.
inline constexpr double kAdvance = 12.33;

/// A black run that starts at x = 10, with its baseline at `y`.
inline std::string run(const std::string& text, int y = 30, const std::string& attributes = "",
                       const std::string& children = "")
{
    return "<Glyphs FontUri='/mono.ttf' FontRenderingEmSize='20.48' Fill='#000000' OriginX='10' OriginY='" +
           std::to_string(y) + "' UnicodeString='" + text + "' " + attributes + ">" + children + "</Glyphs>";
}

inline std::string transformElement(const std::string& property, const std::string& matrix)
{
    return "<" + property + "><MatrixTransform Matrix='" + matrix + "'/></" + property + ">";
}

/// A dictionary that holds a transform under the key "T".
inline std::string transformResource(const std::string& owner, const std::string& matrix)
{
    return "<" + owner + ".Resources><ResourceDictionary><MatrixTransform x:Key='T' Matrix='" + matrix +
           "'/></ResourceDictionary></" + owner + ".Resources>";
}

inline PackageBuilder withFont(const std::string& content)
{
    return PackageBuilder().page(content, {{"mono.ttf", fontBytes(kDejaVuSansMono)}});
}

/// A page of 100 x 100, as a host holds it. `&page` is the pointer that exports take.
class EditedPage {
public:
    explicit EditedPage(const std::string& content) : EditedPage(withFont(content)) {}
    explicit EditedPage(const PackageBuilder& builder) : package(builder.zip()), handle(package.page()) {}

    ZOHandle* operator&() { return &handle; }

    ZolvyAccess::ZAFixedPagePart& part() { return pageOf(*static_cast<ZolvyAccess::ZAPackage*>(handle.owner)); }
    /// The id of the element with that Name.
    int id(std::string_view name = "it") { return part().findNamedElement(name).value(); }
    std::string markup() { return contentStreamOf(handle); }
    std::string text() { return textFrom(ZOPage_getContent, &handle); }

    Picture pixels() { return renderPage(handle, 100, 100, false); }
    uint32_t pixel(int x, int y) { return pixels().at(x, y); }

    /// The texts of the text selection, each followed by "|".
    std::string selectedText()
    {
        OwnedTextSelection selection = ZOPage_getTextSelection(&handle);
        std::string text;
        for (int i = 0; i < ZOTextSelection_getNumberOfSelections(&selection); ++i)
            text += OwnedString(ZOTextSelection_getSelectedTextPart(&selection, i)).text() + "|";
        return text;
    }

    /// x1, y1 to x4, y4, then the font size.
    std::array<double, 9> textProperties(int id)
    {
        std::array<double, 9> v{};
        ZOPage_getTextProperties(&handle, id, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8]);
        return v;
    }

    OwnedPackage package;
    ZOHandle handle;
};

inline std::vector<int> idsOf(ZOSelection* selection)
{
    std::vector<int> ids;
    for (int i = 0; i < ZOSelection_getNumberOfSelectedObjects(selection); ++i)
        ids.push_back(ZOSelection_getSelectedObjectID(selection, i));
    return ids;
}

inline std::vector<int> selectedIds(ZOHandle* page)
{
    OwnedSelection selection = ZOPage_getCopyOfSelection(page);
    return idsOf(&selection);
}

} // namespace ZolvyTest
