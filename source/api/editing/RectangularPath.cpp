/*
 * Decides whether a path object is a plain upright rectangle by reading its geometry text, command
 * by command. Only a narrow form of the path syntax is accepted, and the rest counts as not
 * rectangular.
 */
#include "markup/readers/PathAdapter.h"
#include "render/visitors/Objects.h"

namespace ZolvyAccess {

using ZCommon::Point;

namespace {

// Compares exactly, so a side that is off by a rounding error is not upright.
bool isUpright(Point from, Point to)
{
    return from.x == to.x || from.y == to.y;
}

bool isRectangle(std::string_view geometry)
{
    ZAXPathAdapter scanner(geometry);
    char command = scanner.readCommand();
    if (command == 'F') {
        scanner.readNumber();
        command = scanner.readCommand();
    }

    std::array<Point, 4> corners;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        // Needs one M and then three L, in capitals: "F1 M 0,0 L 10,0 L 10,5 L 0,5 Z" passes, but
        // H, V or relative commands do not.
        if (command != (i == 0 ? 'M' : 'L'))
            return false;
        corners[i] = scanner.readPoint();
        command = scanner.readCommand();
    }
    const auto [start, second, opposite, last] = corners;
    if (!isUpright(start, second) || !isUpright(second, opposite) ||
        (last != Point{opposite.x, start.y} && last != Point{start.x, opposite.y}))
        return false;

    // The figure ends with a line back to its start, a close, or both.
    if (command == 'L') {
        if (scanner.readPoint() != start)
            return false;
        if (!scanner.skipWhitespace())
            return true;
        command = scanner.readCommand();
    }
    // Four corners left open are refused, and so is anything after the close, such as a second
    // figure.
    return (command == 'Z' || command == 'z') && !scanner.skipWhitespace();
}

} // namespace

bool ZAFixedPagePart::isRectangularPath(ObjectId id)
{
    const ZAXBase object = objectAt(*this, id);
    return object.is<ZAXPath>() && isRectangle(*ZAXPath::fromBase(object).findData());
}

} // namespace ZolvyAccess
