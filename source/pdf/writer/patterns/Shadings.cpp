/*
 * Writes a gradient as a PDF shading pattern and, where its alpha varies, a soft mask made from a
 * second, grey pattern. Shadings::write takes the stops and periods from the gradient helpers,
 * turns the stops into functions, wraps these once more if the gradient repeats, and then writes
 * both patterns with the same matrix and geometry, so that colour and alpha line up. Functions are
 * shared across the document by their text, and repeated ones by period, count and direction. The
 * domains given in the geometry must agree with those of the functions, so the two have to be
 * changed together.
 */
#include "pdf/writer/patterns/Shadings.h"

#include "common/Exception.h"
#include "common/Limits.h"
#include "pdf/writer/patterns/Gradients.h"

#include <array>

namespace ZolvyPdf {
namespace {

std::string colorComponents(const DrawingColor& color)
{
    if (const auto& inks = color.cmyk)
        return formatted("%f %f %f %f", inks->cyan, inks->magenta, inks->yellow, inks->black);
    return formatted("%f %f %f", color.red, color.green, color.blue);
}

std::string alphaComponent(const DrawingColor& color)
{
    return formatted("%f", color.alpha);
}

// For n functions there are n - 1 bounds and n pairs in encode; both callers build the three lists
// in one loop to keep them in step.
std::string stitchingDictionary(std::string_view domain, std::string_view functions, std::string_view bounds,
                                std::string_view encode)
{
    return formatted("<< /FunctionType 3\n   /Domain [ %s ]\n   /Functions [ %s]\n   /Bounds [ %s]\n"
                     "   /Encode [ %s]\n>>\n",
                     domain, functions, bounds, encode);
}

/// The gradient's circles on the 1/256 grid that paths lie on, where that cannot be seen: a short or repeating
/// gradient would magnify the error.
std::array<Gradient::Circle, 2> circlesOf(const Source& source)
{
    const Gradient& gradient = std::get<Gradient>(source.paint);
    std::array circles{gradient.start, gradient.end};
    const Point along = gradient.end.center - gradient.start.center;
    const double length = std::hypot(along.x, along.y, gradient.end.radius - gradient.start.radius);
    // Rounding moves a value by at most 1/512: 10.3 becomes 2637 / 256 = 10.30078125.
    if (length >= 4 && !source.repeats())
        for (Gradient::Circle& circle : circles)
            for (double* value : {&circle.center.x, &circle.center.y, &circle.radius})
                *value = std::round(*value * 256) / 256;
    return circles;
}

std::string radialGeometry(const Source& source)
{
    const auto [start, end] = circlesOf(source);
    return formatted("         /Coords [ %f %f %f %f %f %f ]\n", start.center.x, start.center.y, start.radius,
                     end.center.x, end.center.y, end.radius);
}

std::string axialGeometry(const Source& source, std::span<const DrawingColorStop> stops, const Periods& periods)
{
    const auto [start, end] = circlesOf(source);
    // The ends lie at the outer stops: with offsets 0.25 to 0.75 and x from 0 to 100, the axis
    // runs from 25 to 75. For a repeating gradient with middle 2 and count 3 it runs from period
    // -1 to period 5, while the domain stays -3 to 3. The function therefore does not depend on
    // the middle and can be shared.
    const double first = source.repeats() ? -periods.count : stops.front().offset;
    const double last = source.repeats() ? periods.count : stops.back().offset;
    const Point along = end.center - start.center;
    const Point from = start.center + along * (periods.middle + first);
    const Point to = start.center + along * (periods.middle + last);
    // With two stops stopsFunction returns the bare pair, whose domain is 0 to 1 whatever the
    // offsets are.
    const bool unitDomain = !source.repeats() && stops.size() == 2;
    return formatted("         /Coords [ %f %f %f %f ]\n         /Domain [ %f %f ]\n", from.x, from.y, to.x, to.y,
                     unitDomain ? 0 : first, unitDomain ? 1 : last);
}

} // namespace

void Shadings::write(const Source& source, const Box& frame, PatternObjects objects)
{
    const bool radial = std::get<Gradient>(source.paint).radial;
    const std::vector<DrawingColorStop> stops = shadingStopsOf(source, !file_.isPdfA());
    // A repeating gradient must have periods that cover the frame, as value() throws when
    // periodsOf returns nothing.
    const Periods periods = source.repeats() ? periodsOf(source, frame).value() : Periods{};

    // An axial shading moves its ends to the outer stops; a radial one keeps its circles.
    const bool keepOffsets = radial && (stops.front().offset > 0 || stops.back().offset < 1);
    // The radial geometry names no domain, so it has PDF's default of 0 to 1. Two stops at 0.2 and
    // 0.8 then need a stitching function to hold their offsets, as the bare pair would spread them
    // over the whole range.
    PdfResource color = stopsFunction(stops, colorComponents, keepOffsets);
    PdfResource alpha = objects.softMaskState ? stopsFunction(stops, alphaComponent, keepOffsets) : 0;
    for (PdfResource* function : {&color, &alpha})
        if (source.repeats() && *function)
            *function = repeatingFunction(*function, periods.count, source.extend == CAIRO_EXTEND_REFLECT);

    // The source's matrix leads from device space to the gradient's, and a pattern needs the
    // opposite direction, so a matrix without an inverse throws here.
    const std::string matrix = numbersOf(source.matrix.inverted().value().then(toPdfSpace(frame)));
    const std::string geometry = radial ? radialGeometry(source) : axialGeometry(source, stops, periods);
    const auto writePattern = [&](PdfResource object, std::string_view colorSpace, PdfResource function) {
        return file_.writeObject(
            object, formatted("<< /Type /Pattern\n   /PatternType 2\n   /Matrix [ %s ]\n   /Shading\n"
                              "      << /ShadingType %d\n         /ColorSpace /%s\n%s         /Function %d 0 R\n"
                              "         /Extend [ %s ]\n      >>\n>>\n",
                              matrix, radial ? 3 : 2, colorSpace, geometry, function,
                              source.extend == CAIRO_EXTEND_PAD ? "true true" : "false false"));
    };
    // The first stop can speak for all of them, because shadingStopsOf drops the inks unless every
    // stop has them.
    writePattern(objects.pattern, stops.front().color.cmyk ? "DeviceCMYK" : "DeviceRGB", color);
    if (alpha)
        writeAlphaGroup(writePattern(file_.reserve(), "DeviceGray", alpha), frame, objects.softMaskState);
}

PdfResource Shadings::function(std::string dictionary)
{
    // The text has been moved into the map by now, so it is written from the entry's key.
    const auto [entry, isNew] = functions_.try_emplace(std::move(dictionary));
    if (isNew)
        entry->second = file_.writeObject(file_.reserve(), entry->first);
    return entry->second;
}

PdfResource Shadings::stopsFunction(std::span<const DrawingColorStop> stops, Components components, bool keepOffsets)
{
    std::string functions, bounds, encode;
    // Stops at 0, 0.5 and 1 give two pairs, the single bound 0.5 and the encoding 0 1 0 1, which
    // stretches each part over its pair's whole domain.
    for (std::size_t i = 1; i < stops.size(); ++i) {
        const PdfResource pair =
            function(formatted("<< /FunctionType 2\n   /Domain [ 0 1 ]\n   /C0 [ %s ]\n   /C1 [ %s ]\n   /N 1\n>>\n",
                               components(stops[i - 1].color), components(stops[i].color)));
        if (stops.size() == 2 && !keepOffsets)
            return pair;
        appendFormat(functions, "%d 0 R ", pair);
        if (i + 1 < stops.size())
            appendFormat(bounds, "%f ", stops[i].offset);
        encode += "0 1 ";
    }
    const std::string domain = formatted("%f %f", stops.front().offset, stops.back().offset);
    return function(stitchingDictionary(domain, functions, bounds, encode));
}

PdfResource Shadings::repeatingFunction(PdfResource period, int count, bool reflect)
{
    PdfResource& object = repeatingFunctions_[{period, count, reflect}];
    if (object)
        return object;
    // Only a new combination counts towards the document's limit; one that is found above costs
    // nothing.
    if ((periodsWritten_ += count) > ZCommon::Limits::kMaxDocumentShadingPeriods)
        throw ZolvyAccess::ZAException(ERR_OUT_OF_MEMORY);
    std::string functions, bounds, encode;
    for (int i = -count; i < count; ++i) {
        appendFormat(functions, "%d 0 R ", period);
        if (i > -count)
            appendFormat(bounds, "%d ", i);
        // A remainder of -1 counts as odd too, so count 2 gives 0 1, 1 0, 0 1, 1 0 for the periods
        // -2 to 1. Period 0 runs forwards, which is right only because periodsOf picks an even
        // middle.
        encode += reflect && i % 2 ? "1 0 " : "0 1 ";
    }
    const std::string domain = formatted("%d %d", -count, count);
    return object = file_.writeObject(file_.reserve(), stitchingDictionary(domain, functions, bounds, encode));
}

void Shadings::writeAlphaGroup(PdfResource maskPattern, const Box& frame, PdfResource state)
{
    const std::string entries =
        formatted("   /Type /XObject\n   /Subtype /Form\n   /FormType 1\n   /BBox [ 0 0 %f %f ]\n   /Resources\n"
                  "      << /ExtGState\n            << /a0 << /ca 1 /CA 1 >>      >>\n"
                  "         /Pattern\n            << /p%d %d 0 R >>\n      >>\n"
                  "   /Group\n      << /Type /Group\n         /S /Transparency\n         /CS /DeviceGray\n      >>\n",
                  frame.width(), frame.height(), maskPattern, maskPattern);
    // The grey level painted here becomes the mask's alpha through its luminosity: a stop with
    // alpha 0.5 paints grey 0.5. The pattern's name must match the one in the resources above.
    const std::string content =
        formatted("q\n/a0 gs\n/Pattern cs /p%d scn\n0 0 %f %f re\nf\nQ\n", maskPattern, frame.width(), frame.height());
    writeSoftMask(file_, state, "Luminosity", file_.writeStream(file_.compresses(), entries, content));
}

void writeSoftMask(PdfFile& file, PdfResource state, std::string_view subtype, PdfResource group)
{
    const PdfResource mask =
        file.writeObject(file.reserve(), formatted("<< /Type /Mask\n   /S /%s\n   /G %d 0 R\n>>\n", subtype, group));
    // The state's number was reserved by the caller, so other objects can refer to it before it is
    // filled in here.
    file.writeObject(state,
                     formatted("<< /Type /ExtGState\n   /SMask %d 0 R\n   /ca 1\n   /CA 1\n   /AIS false\n>>\n", mask));
}

} // namespace ZolvyPdf
