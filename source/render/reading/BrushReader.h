#pragma once

#include "render/painting/Gradient.h"
#include "render/reading/GeometryReader.h"

#include <map>

namespace ZolvyAccess {

class ZAImagePart;

/// Reads the brushes of one page.
class BrushReader {
public:
    /// What brushes need of the renderer, once they are painted with.
    class Contents {
    public:
        virtual ImageSurface loadImage(ZAImagePart& part) = 0;
        virtual void drawVisual(Painter& painter, const ZAXVisualBrush& brush) = 0;

    protected:
        ~Contents() = default;
    };

    BrushReader(ResourceScope& scope, GeometryReader& geometry, Contents& contents)
        : scope_(scope), geometry_(geometry), contents_(contents)
    {
    }

    /// Nothing for an element that is no brush, or a brush that paints nothing. The result must be used within the
    /// resource scope that it was read in, and while `element` lives.
    std::optional<Brush> read(const ZAXBase& element);

    /// Forgets what was read from the last page.
    void reset();

private:
    std::optional<Brush> readLinear(const ZAXLinearGradientBrush& element);
    std::optional<Brush> readRadial(const ZAXRadialGradientBrush& element);
    template <class View>
    std::optional<Brush> completeGradient(const View& element, GradientBrush gradient);
    const GradientStops& stopsOf(const ZolvyXML::XmlNavigator& brush);

    std::optional<Brush> readImage(const ZAXImageBrush& element);
    ZAImagePart& findImage(std::string_view source);
    std::optional<Brush> readVisual(const ZAXBase& element);

    ResourceScope& scope_;
    GeometryReader& geometry_;
    Contents& contents_;
    // A resource is used many times, so what takes long to read is kept: stops by their brush, images by their name.
    std::map<std::pair<const ZolvyXML::XmlDocument*, uint32_t>, GradientStops> stops_;
    std::map<std::string, ZAImagePart*> images_;
};

/// ERR_OBJECT_PARSE_ERROR for a text in no colour syntax.
RenderColor readColor(std::string_view text);

} // namespace ZolvyAccess
