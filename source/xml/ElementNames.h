#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

namespace ZolvyXML {

/// The place of a local name in `kElementNames`, so that names compare as numbers.
enum class ElementNameId : uint8_t {
    Unknown = 0,  ///< not looked up yet; never the result of a lookup
    Unlisted = 68 ///< none of the table's names
};

/// The markup names that the library knows, in ASCII order behind the first.
inline constexpr auto kElementNames = std::to_array<std::string_view>({
    "Unknown",
    "ArcSegment",
    "Canvas",
    "Canvas.Clip",
    "Canvas.OpacityMask",
    "Canvas.RenderTransform",
    "Canvas.Resources",
    "ContentType",
    "Default",
    "DocumentOutline",
    "DocumentReference",
    "DocumentStructure.Outline",
    "Extension",
    "FigureStructure",
    "FixedPage.Resources",
    "Glyphs",
    "Glyphs.Clip",
    "Glyphs.Fill",
    "Glyphs.OpacityMask",
    "Glyphs.RenderTransform",
    "GradientStop",
    "ImageBrush",
    "ImageBrush.Transform",
    "LinearGradientBrush",
    "LinearGradientBrush.GradientStops",
    "LinearGradientBrush.Transform",
    "LinkTarget",
    "ListItemStructure",
    "ListStructure",
    "MatrixTransform",
    "NamedElement",
    "OutlineEntry",
    "Override",
    "PageContent",
    "PageContent.LinkTargets",
    "ParagraphStructure",
    "PartName",
    "Path",
    "Path.Clip",
    "Path.Data",
    "Path.Fill",
    "Path.OpacityMask",
    "Path.RenderTransform",
    "Path.Stroke",
    "PathFigure",
    "PathGeometry",
    "PathGeometry.Transform",
    "PolyBezierSegment",
    "PolyLineSegment",
    "PolyQuadraticBezierSegment",
    "RadialGradientBrush",
    "RadialGradientBrush.GradientStops",
    "RadialGradientBrush.Transform",
    "ResourceDictionary",
    "SectionStructure",
    "SolidColorBrush",
    "Story",
    "StoryBreak",
    "StoryFragment",
    "StoryFragmentReference",
    "TableCellStructure",
    "TableRowGroupStructure",
    "TableRowStructure",
    "TableStructure",
    "Types",
    "VisualBrush",
    "VisualBrush.Transform",
    "VisualBrush.Visual",
});
static_assert(kElementNames.size() == static_cast<size_t>(ElementNameId::Unlisted));
static_assert(std::is_sorted(kElementNames.begin() + 1, kElementNames.end()));

constexpr ElementNameId findNameId(std::string_view localName)
{
    const auto found = std::lower_bound(kElementNames.begin() + 1, kElementNames.end(), localName);
    if (found == kElementNames.end() || *found != localName)
        return ElementNameId::Unlisted;
    return static_cast<ElementNameId>(found - kElementNames.begin());
}

/// The id of a name as a constant, as in `case nameId("Path.Fill"):`. A name outside the table does not compile.
consteval ElementNameId nameId(std::string_view localName)
{
    const ElementNameId id = findNameId(localName);
    return id != ElementNameId::Unlisted ? id : throw "not in the table of element names";
}

constexpr std::string_view nameOf(ElementNameId id)
{
    return kElementNames.at(static_cast<size_t>(id));
}

} // namespace ZolvyXML
