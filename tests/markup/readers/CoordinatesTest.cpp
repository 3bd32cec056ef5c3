/*
 * Checks the readers that turn attribute texts into path commands, points, matrices and boxes. The
 * path scanner is pulled by a small consumer that asks for a command and then for the arguments
 * that command takes, and its output becomes a string to compare. The other readers are compared
 * by value, mostly on short or malformed texts, where their rules differ.
 */
#include "common/Exception.h"
#include "markup/readers/MatrixAdapter.h"
#include "markup/readers/PathAdapter.h"
#include "markup/readers/PointAdapter.h"
#include "markup/readers/ViewboxAdapter.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace ZolvyAccess;
using ZCommon::Matrix;
using ZCommon::Point;

namespace {

/// What a consumer of M, L, H, A and Z reads, with "!" where the scanner fails.
std::string scanned(std::string_view geometry)
{
    ZAXPathAdapter scanner(geometry);
    std::ostringstream out;
    const auto print = [&](Point point) { out << '(' << point.x << ' ' << point.y << ')'; };
    try {
        while (const char command = scanner.readCommand()) {
            // Written before the arguments are read, so a failure in them leaves the command
            // followed by a mark, as in "M!".
            out << command;
            if (command == 'M' || command == 'L') {
                print(scanner.readPoint());
            } else if (command == 'H') {
                out << scanner.readNumber();
            } else if (command == 'A') {
                const ArcArguments arc = scanner.readArc();
                print(arc.size);
                out << arc.angle << (arc.isLargeArc ? " large" : "") << (arc.isClockwise ? " clockwise" : "");
                print(arc.end);
            } else if (command != 'Z') {
                // The letter is already printed, but how many arguments follow is unknown, so
                // reading on would be meaningless.
                break;
            }
        }
    } catch (const ZAException& failure) {
        out << (failure.getCode() == ERR_ACCESS_MALFORMED_XPS ? '!' : '?');
    }
    return out.str();
}

} // namespace

TEST(PathAdapter, ScansCommandsAndArguments)
{
    // Further arguments bring the same command again, so three points after one L give three L. Z
    // takes none, and the two digits of 12 each bring another Z. Arc flags are read as numbers,
    // where anything but zero is true, and a point without its comma is an error.
    const char* const cases[][2] = {
        {" \tM0,0L.5,-.5H+1e2Z\n", "M(0 0)L(0.5 -0.5)H100Z"},
        {"M 0 , 0 L 10,10 20,20-1,.5", "M(0 0)L(10 10)L(20 20)L(-1 0.5)"},
        {"A 5,6 30 1 0 10,11 1,2,0,00,0x1,3,4", "A(5 6)30 large(10 11)A(1 2)0 clockwise(3 4)"},
        {"A 1,1 0 99999999999999999999 -0 2,2", "A(1 1)0 large(2 2)"},
        {"Z 12 M 1,1", "ZZZM(1 1)"},
        {"10,10 L 5,5", ""},
        {"X 1,1", "X"},
        {"M 10 20", "M!"},
        {"M 10,", "M!"},
        {"H -", "H!"},
        {"A 1,1 0 . 0 2,2", "A!"},
    };
    for (const auto& [geometry, expected] : cases)
        EXPECT_EQ(scanned(geometry), expected) << geometry;
}

TEST(PointAdapter, WhiteSpaceSeparatesPoints)
{
    // A comma makes a point, so "1 2" gives none, and white space after the comma does not split
    // it. Unreadable or missing numbers count as 0.
    const struct {
        const char* text;
        std::vector<Point> points;
    } cases[] = {
        {" 1,2  3, 4 ", {{1, 2}, {3, 4}}},     {"1,2\t3,4\r\n5,\n6", {{1, 2}, {3, 4}, {5, 6}}},
        {"1,2,3,4", {{1, 2}, {2, 3}, {3, 4}}}, {"1,2,9 3,4 5", {{1, 2}, {3, 4}}},
        {"x,y 1,", {{0, 0}, {1, 0}}},          {"1 2", {}},
    };
    for (const auto& c : cases) {
        std::vector<Point> points;
        for (ZAXPointAdapter reader(c.text); const auto point = reader.nextPoint();)
            points.push_back(*point);
        EXPECT_EQ(points, c.points) << c.text;
    }
}

TEST(MatrixAdapter, MissingFieldsRepeatTheLast)
{
    // Only commas separate fields: x becomes 0, the seventh field is ignored, and the last row is
    // one single field, 1, repeated six times.
    EXPECT_EQ(ZAXMatrixAdapter("1, 2,3 ,4,x,6,7"), (Matrix{1, 2, 3, 4, 0, 6}));
    EXPECT_EQ(ZAXMatrixAdapter("1,2"), (Matrix{1, 2, 2, 2, 2, 2}));
    EXPECT_EQ(ZAXMatrixAdapter("1 0 0 1 0 0"), (Matrix{1, 1, 1, 1, 1, 1}));
}

TEST(ViewboxAdapter, MissingFieldsAreZero)
{
    const auto numbers = [](const ZAXViewboxAdapter& box) { return std::vector{box.x, box.y, box.width, box.height}; };
    // Unlike the matrix, a short box is filled up with zeros: "1,2" has no size.
    EXPECT_EQ(numbers(ZAXViewboxAdapter("1, 2,96,48")), (std::vector<double>{1, 2, 96, 48}));
    EXPECT_EQ(numbers(ZAXViewboxAdapter("1,2")), (std::vector<double>{1, 2, 0, 0}));
}
