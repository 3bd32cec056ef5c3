/*
 * Turns clips, fills and strokes into PDF path operators. Clips and fills go through writeArea and
 * strokes through writeOutline; both can shorten an upright rectangle to "re" and write other
 * paths element by element. A stroke first writes the line style, then the path, inside a "q" and
 * "cm" of its own if the pen is scaled or skewed. The caller has to end an open text object first.
 */
#include "pdf/writer/content/PathOperators.h"

namespace ZolvyPdf {
namespace {

/// Writes words and keeps the lines short.
class WordWrapper {
public:
    explicit WordWrapper(std::string& out) : out_(out), lineStart_(out.size()) {}

    void word(std::string_view text)
    {
        out_ += text;
        endWord(out_.size() - text.size(), ' ');
    }

    void lastWordOfLine(char letter)
    {
        out_ += letter;
        endWord(out_.size() - 1, '\n');
        lineStart_ = out_.size();
    }

    void point(Point point)
    {
        for (const double value : {point.x, point.y}) {
            const std::size_t start = out_.size();
            appendCoordinate(out_, value);
            endWord(start, ' ');
        }
    }

private:
    static constexpr std::size_t kColumns = 72;

    // Takes a word already appended at `start`. At 70 columns a word of 5 reaches 75, so a line
    // break goes in before it and the word opens the next line.
    void endWord(std::size_t start, char separator)
    {
        if (out_.size() - lineStart_ >= kColumns) {
            out_.insert(start, 1, '\n');
            lineStart_ = start + 1;
        }
        out_ += separator;
    }

    std::string& out_;
    std::size_t lineStart_;
};

/// A path that runs once around an upright rectangle.
struct Rectangle {
    Point start, opposite;
    bool closed;
    bool startsAlongX;
};

std::optional<Rectangle> asRectangle(const Path& path)
{
    std::span<const cairo_path_data_type_t> verbs = path.verbs;
    // cairo adds a MOVE_TO after a closed figure; it draws nothing and would hide the rectangle.
    if (verbs.size() > 5 && verbs.back() == CAIRO_PATH_MOVE_TO)
        verbs = verbs.first(verbs.size() - 1);
    if (verbs.size() < 5 || verbs.size() > 6 || verbs.front() != CAIRO_PATH_MOVE_TO)
        return std::nullopt;
    const bool closed = verbs.back() == CAIRO_PATH_CLOSE_PATH;
    // Five verbs leave three lines with a close or four without; six leave four or five, and five
    // are refused. So p[3] exists below, and p[4] whenever there are four lines.
    const auto lines = verbs.subspan(1, verbs.size() - 1 - closed);
    if (lines.size() > 4 || !std::ranges::all_of(lines, [](auto verb) { return verb == CAIRO_PATH_LINE_TO; }))
        return std::nullopt;

    const std::vector<Point>& p = path.points;
    const bool alongX = p[1] == Point{p[2].x, p[0].y} && p[3] == Point{p[0].x, p[2].y};
    const bool alongY = p[3] == Point{p[2].x, p[0].y} && p[1] == Point{p[0].x, p[2].y};
    if ((!alongX && !alongY) || (lines.size() == 4 && p[4] != p[0]))
        return std::nullopt;
    return Rectangle{p[0], p[2], closed, alongX};
}

// Width and height may come out negative, which "re" allows: if y maps to 800 - y, corners (10,20)
// and (110,70) give 10 780 100 -50.
void writeRectangle(std::string& out, const Rectangle& rectangle, const Matrix& transform)
{
    WordWrapper line(out);
    const Point start = transform.map(rectangle.start);
    line.point(start);
    line.point(transform.map(rectangle.opposite) - start);
    line.word("re");
}

/// Without `keepsDots`, figures that go nowhere are left out: cairo draws those with round caps only.
void writeElements(std::string& out, const Path& path, const Matrix& transform, bool keepsDots)
{
    WordWrapper line(out);
    Point start;
    bool hasDrawn = false;
    path.forEach([&](cairo_path_data_type_t verb, std::span<const Point> points) {
        if (verb == CAIRO_PATH_MOVE_TO) {
            // `start` and `hasDrawn` belong to the current figure. Without `keepsDots`, a move to
            // (5,5), a line to (5,5) and a close write just the move; once something is drawn, a
            // line back to the start is kept.
            start = points[0];
            hasDrawn = false;
        } else if (keepsDots || verb == CAIRO_PATH_CURVE_TO || (verb == CAIRO_PATH_LINE_TO && points[0] != start)) {
            hasDrawn = true;
        } else if (!hasDrawn) {
            return;
        }
        for (const Point point : points)
            line.point(transform.map(point));
        if (verb == CAIRO_PATH_CLOSE_PATH)
            line.lastWordOfLine('h');
        else
            line.word(verb == CAIRO_PATH_MOVE_TO ? "m" : verb == CAIRO_PATH_LINE_TO ? "l" : "c");
    });
}

// Open rectangles qualify too, since filling and clipping close figures by themselves.
void writeArea(std::string& out, const Path& path, const Matrix& transform)
{
    if (const auto rectangle = asRectangle(path))
        writeRectangle(out, *rectangle, transform);
    else
        writeElements(out, path, transform, true);
}

void writeOutline(std::string& out, const Stroke& stroke, const Matrix& transform)
{
    // "re" is upright in the space it is written in, is closed, and starts its dashes along x.
    const auto rectangle = asRectangle(stroke.path);
    if (rectangle && transform.xy == 0 && transform.yx == 0 && rectangle->closed &&
        (rectangle->startsAlongX || stroke.dashes.empty()))
        writeRectangle(out, *rectangle, transform);
    else
        writeElements(out, stroke.path, transform, stroke.cap == CAIRO_LINE_CAP_ROUND);
}

/// Folds dashes of no length into the gaps around them, since PDF readers show them as hairlines even with butt caps.
/// False when no dash is left.
bool removeEmptyDashes(std::vector<double>& dashes, double& offset)
{
    const std::size_t given = dashes.size();
    // An odd list runs twice before it repeats, with dashes and gaps swapped: 0 4 2 is taken as 0
    // 4, 2 0, 4 2.
    const std::size_t count = given % 2 ? 2 * given : given;
    std::vector<double> kept;
    double leadingGap = 0;
    for (std::size_t i = 0; i < count; i += 2) {
        const double on = dashes[i % given], off = dashes[(i + 1) % given];
        if (on != 0)
            kept.insert(kept.end(), {on, off});
        else
            (kept.empty() ? leadingGap : kept.back()) += off;
    }
    if (kept.empty())
        return false;
    if (dashes.front() == 0) {
        // The pattern must begin with a dash, so the last one moves to the front.
        std::rotate(kept.begin(), kept.end() - 2, kept.end());
        // For 0 3 5 2, `kept` is 5 2 with a leading gap of 3. The offset grows by 7 before that
        // gap is added, so the pattern 5 5 starts at its last 3 units of gap.
        offset += kept[0] + kept[1];
        kept[1] += leadingGap;
    }
    dashes = std::move(kept);
    return true;
}

} // namespace

void PathOperators::clip(const Clip& clip)
{
    // An empty path clips everything away, but "W" needs some path to act on, so a lone move
    // serves as one.
    if (clip.path.points.empty())
        out_ += "0 0 m ";
    else
        writeArea(out_, clip.path, toPdf_);
    out_ += clip.rule == CAIRO_FILL_RULE_WINDING ? "W n\n" : "W* n\n";
}

void PathOperators::fill(const Fill& fill)
{
    if (fill.path.points.empty())
        return;
    writeArea(out_, fill.path, toPdf_);
    out_ += fill.rule == CAIRO_FILL_RULE_WINDING ? "f\n" : "f*\n";
}

void PathOperators::stroke(const Stroke& stroke)
{
    const Matrix& m = stroke.ctm;
    if (stroke.path.points.empty())
        return;
    if (std::abs(m.xx) == 1 && std::abs(m.yy) == 1 && m.xy == 0 && m.yx == 0) {
        if (writeLineStyle(stroke, 1)) {
            writeOutline(out_, stroke, toPdf_);
            out_ += "S\n";
        }
        return;
    }

    // The pen's shape goes into the matrix and its size into the lengths, so that three decimals still suffice.
    const double scale = std::max({std::abs(m.xx), std::abs(m.yx), std::abs(m.xy), std::abs(m.yy)});
    // A ctm with xx 200 and yy 100 gives a scale of 200 and a pen of 1 by 0.5; a width of 0.02 is
    // then written as 4.
    const Matrix pen{m.xx / scale, m.yx / scale, m.xy / scale, m.yy / scale};
    const auto toPenSpace = pen.inverted();
    // The style is written before the "q", so it outlasts the "Q" and style_ stays true. A pen
    // without an inverse draws nothing.
    if (toPenSpace && writeLineStyle(stroke, scale)) {
        appendFormat(out_, "q %s cm\n", numbersOf(pen.then(toPdf_)));
        writeOutline(out_, stroke, *toPenSpace);
        out_ += "S Q\n";
    }
}

bool PathOperators::writeLineStyle(const Stroke& stroke, double scale)
{
    std::vector<double> dashes = stroke.dashes;
    double offset = stroke.dashOffset;
    // Round and square caps turn empty dashes into dots, so only butt caps drop them.
    if (!dashes.empty() && stroke.cap == CAIRO_LINE_CAP_BUTT && !removeEmptyDashes(dashes, offset))
        return false;
    // Lengths that are all written as 0 would be an error to a reader.
    if (std::ranges::none_of(dashes, [&](double length) { return length * scale > 1e-12; }))
        dashes.clear();

    const LineStyle style{stroke.width * scale, stroke.cap, stroke.join, stroke.miterLimit, !dashes.empty()};
    if (!style_ || style_->width != style.width)
        appendFormat(out_, "%f w\n", style.width);
    if (!style_ || style_->cap != style.cap)
        appendFormat(out_, "%d J\n", static_cast<int>(style.cap));
    if (!style_ || style_->join != style.join)
        appendFormat(out_, "%d j\n", static_cast<int>(style.join));
    // LineStyle records only whether there are dashes, not their lengths, so a dashed stroke
    // writes its pattern even if the last one had the same.
    if (style.dashed) {
        out_ += '[';
        for (const double length : dashes)
            appendFormat(out_, " %f", length * scale);
        appendFormat(out_, "] %f d\n", offset * scale);
    } else if (!style_ || style_->dashed) {
        out_ += "[] 0.0 d\n";
    }
    if (!style_ || style_->miterLimit != style.miterLimit)
        appendFormat(out_, "%f M ", std::max(1.0, style.miterLimit));
    style_ = style;
    return true;
}

} // namespace ZolvyPdf
