/*
 * Parses abbreviated path text, made of one-letter commands and their numbers, into an Outline.
 * read() fetches one command after another and apply() carries it out from the outline's current
 * point, until the text ends or a command is unknown. Along the way isDot is cleared once a
 * segment reaches beyond the pen.
 */
#include "render/geometry/AbbreviatedGeometry.h"

#include "common/Exception.h"

#include <utility>

namespace ZolvyAccess {
namespace {

class GeometryText {
public:
    GeometryText(std::string_view text, Outline& outline) : scanner_(text), outline_(outline) {}

    void read()
    {
        while (scanner_.skipWhitespace() && apply(scanner_.readCommand())) {
        }
    }

private:
    bool apply(char command)
    {
        const Point pen = outline_.currentPoint();
        // Small letters come after the capitals in ASCII and mark coordinates relative to the pen.
        // With the pen at (10, 20), h5 leads to (15, 20) and H5 to (5, 20).
        const bool isRelative = command >= 'a';
        const Point origin = isRelative ? pen : Point{};
        const auto readPoint = [&] { return origin + scanner_.readPoint(); };
        // Taken and cleared at each command, so that S mirrors a control point only of the command
        // directly before it.
        const std::optional<Point> lastControl = std::exchange(lastControl_, std::nullopt);

        // A small f is not folded into F, so it counts as unknown and ends the reading.
        switch (isRelative && command != 'f' ? command - 'a' + 'A' : command) {
        case 'F':
            outline_.isNonZero = scanner_.readNumber() != 0;
            return true;
        case 'M':
            outline_.moveTo(readPoint());
            return true;
        case 'Z':
            outline_.close();
            return true;
        case 'L':
            outline_.lineTo(readPoint());
            break;
        case 'H':
            outline_.lineTo({origin.x + scanner_.readNumber(), pen.y});
            break;
        case 'V':
            outline_.lineTo({pen.x, origin.y + scanner_.readNumber()});
            break;
        case 'C':
            readCubic(readPoint(), origin);
            break;
        case 'S':
            // Mirrors the last control point in the pen: (8, 6) with the pen at (10, 10) gives
            // (12, 14). Without one, the curve starts from the pen itself.
            readCubic(pen * 2 - lastControl.value_or(pen), origin);
            break;
        case 'Q': {
            // Read in a statement of its own, because C++ does not fix the order in which
            // arguments are evaluated.
            const Point control = readPoint();
            outline_.quadraticTo(control, readPoint());
            outline_.isDot &= control == pen;
            break;
        }
        case 'A': {
            ArcArguments arc = scanner_.readArc();
            arc.end = origin + arc.end;
            outline_.arcTo(arc);
            break;
        }
        default:
            return false;
        }
        // A curve that returns to its start passes this test, so the curves test their control
        // points as well.
        outline_.isDot &= outline_.currentPoint() == pen;
        return true;
    }

    void readCubic(Point first, Point origin)
    {
        const Point second = origin + scanner_.readPoint();
        const Point end = origin + scanner_.readPoint();
        outline_.curveTo(first, second, end);
        outline_.isDot &= first == end && second == end;
        lastControl_ = second;
    }

    ZAXPathAdapter scanner_;
    Outline& outline_;
    std::optional<Point> lastControl_; ///< of the command before, when that was a cubic curve
};

} // namespace

void buildAbbreviatedGeometry(std::string_view text, Outline& outline)
{
    outline.isDot = true;
    try {
        GeometryText(text, outline).read();
    } catch (const ZCommon::ZException&) {
        // The segments read before the error stay in the outline.
        outline.close();
    }
}

} // namespace ZolvyAccess
