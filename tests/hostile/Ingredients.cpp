#include "hostile/Ingredients.h"

#include <zlib.h>

#include <map>
#include <random>

namespace ZolvyTest {
namespace {

using std::string;
using std::to_string;
using namespace std::string_literals;

/// Each number in that many bytes, the highest first.
string bigEndian(int bytes, std::initializer_list<int64_t> numbers)
{
    string result;
    for (const int64_t number : numbers)
        for (int byte = bytes; byte-- > 0;)
            result += static_cast<char>(number >> 8 * byte);
    return result;
}

string pngChunk(const string& type, const string& data)
{
    const string body = type + data;
    const auto checksum = static_cast<int64_t>(crc32_z(0, reinterpret_cast<const Bytef*>(body.data()), body.size()));
    return bigEndian(4, {std::ssize(data)}) + body + bigEndian(4, {checksum});
}

string cffIndex(const std::vector<string>& items)
{
    string offsets = bigEndian(4, {1}), data;
    for (const string& item : items)
        offsets += bigEndian(4, {std::ssize(data += item) + 1});
    return bigEndian(2, {std::ssize(items)}) + (items.empty() ? "" : '\4' + offsets + data);
}

} // namespace

string times(int count, std::string_view text)
{
    std::minstd_rand random;
    string result;
    const bool varies = text.find_first_of("$@") != text.npos;
    for (int i = 0; i < count; ++i) {
        if (!varies)
            result += text;
        else
            for (const char c : text)
                result += c == '$' ? to_string(i) : c == '@' ? to_string(random() % 1000) : string(1, c);
    }
    return result;
}

string noise(size_t size)
{
    static std::mt19937 random;
    string bytes(size, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random());
    return bytes;
}

PackageBuilder onePage(std::string_view content, const std::vector<Entry>& resources)
{
    return PackageBuilder().rawPage(pageMarkup(content, 1000, 1000), resources);
}

PackageBuilder listedOften(int count, std::string_view content, const std::vector<Entry>& resources)
{
    return onePage(content, resources)
        .part({kFirstDocument,
               "<FixedDocument>" + many(count, "<PageContent Source='Pages/1.fpage'/>") + "</FixedDocument>"});
}

string resources(const string& entries)
{
    return "<FixedPage.Resources><ResourceDictionary>" + entries + "</ResourceDictionary></FixedPage.Resources>";
}

string nested(int depth, const string& attributes, const string& content)
{
    return times(depth, "<Canvas " + attributes + ">") + content + times(depth, "</Canvas>");
}

string filledWith(const string& brush, const string& data)
{
    return "<Path " + data + "><Path.Fill>" + brush + "</Path.Fill></Path>";
}

string imageBrush(const string& source, const string& attributes)
{
    return "<ImageBrush ImageSource='" + source + "' " + attributes + " Viewbox='0,0,1000,1000'/>";
}

string visualBrush(const string& attributes, const string& content)
{
    return "<VisualBrush " + attributes + " Viewbox='0,0,1000,1000'><VisualBrush.Visual><Canvas>" + content +
           "</Canvas></VisualBrush.Visual></VisualBrush>";
}

string gradient(const string& kind, const string& attributes, const string& stops)
{
    const string name = kind + "GradientBrush";
    return "<" + name + " " + attributes + "><" + name + ".GradientStops><GradientStop Color='#FF0000' Offset='0'/>" +
           stops + "<GradientStop Color='#800000FF' Offset='1'/></" + name + ".GradientStops></" + name + ">";
}

string glyphs(const string& attributes, const string& font)
{
    return "<Glyphs " + attributes + " FontUri='" + font + "' Fill='#000000'/>";
}

string fanOut(int levels, const string& content, const string& otherResources)
{
    const auto use = [](int key) { return "<Path" + kWholePage + "Fill='{StaticResource b" + to_string(key) + "}'/>"; };
    levels = isFullSize ? levels : 1;
    string entries = otherResources;
    for (int key = 0; key <= levels; ++key)
        entries += visualBrush("x:Key='b" + to_string(key) + "' Viewport='0,0,1000,1000'",
                               key == 0 ? content : times(10, use(key - 1)));
    return resources(entries) + use(levels);
}

string bilevelPng(int width, int height, std::string_view bytes, char alpha)
{
    if (!isFullSize)
        height = scaled(height);
    string rows;
    size_t next = 0;
    for (int y = 0; y < height; ++y) {
        rows += '\0';
        for (int x = 0; x < width; x += 8)
            rows += bytes[next++ % bytes.size()];
    }
    uLongf size = compressBound(rows.size());
    string packed(size, '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(rows.data()), rows.size());
    packed.resize(size);
    return "\x89PNG\r\n\x1A\n" + pngChunk("IHDR", bigEndian(4, {width, height}) + "\1\3\0\0\0"s) +
           pngChunk("PLTE", "\x10\x20\x80\xF0\xE0\xD0") + pngChunk("tRNS", {'\xFF', alpha}) + pngChunk("IDAT", packed) +
           pngChunk("IEND", "");
}

string trueTypeFontOf(const std::vector<string>& glyphs)
{
    std::map<string, string> tables = {
        {"head", bigEndian(2, {1, 0, 0, 0, 0, 0, 0x5F0F, 0x3CF5, 0, 1000, 0, 0, 0, 0, 0, 0, 0, 0}) +
                     bigEndian(2, {0, 0, 1000, 1000, 0, 8, 2, 1, 0})},
        {"hhea", bigEndian(2, {1, 0, 1000, 0, 0, 1000, 0, 0, 1000, 1, 0, 0, 0, 0, 0, 0, 0, 1})},
        {"hmtx", string(2 + 2 * glyphs.size(), '\0')},
        {"loca", bigEndian(4, {0})},
        {"maxp", bigEndian(2, {1, 0, std::ssize(glyphs), 9, 9, 9, 9, 2, 0, 0, 0, 0, 9, 0, 9, 9})},
    };
    for (const string& glyph : glyphs)
        tables["loca"] += bigEndian(4, {std::ssize(tables["glyf"] += glyph)});

    string directory = bigEndian(2, {1, 0, std::ssize(tables), 0, 0, 0}), data;
    for (const auto& [tag, table] : tables) {
        directory += tag + bigEndian(4, {0, 12 + 16 * std::ssize(tables) + std::ssize(data), std::ssize(table)});
        data += table + string(-table.size() % 4, '\0');
    }
    return directory + data;
}

string scribbledGlyph(int points)
{
    string xs, ys;
    for (int i = 0; i < points; ++i) {
        xs += bigEndian(2, {i % 2 == 0 ? 900 + i % 7 : -900 - (i + 1) % 7});
        ys += bigEndian(2, {i % 2 == 0 ? 900 : -900});
    }
    return bigEndian(2, {1, 0, 0, 1000, 1000, points - 1, 0}) + string(points, '\1') + xs + ys;
}

string compositeGlyph(int component, int count)
{
    constexpr int kHasOffsets = 0x02, kMoreFollow = 0x20;
    string glyph = bigEndian(2, {-1, 0, 0, 1000, 1000});
    while (count-- > 0)
        glyph += bigEndian(2, {kHasOffsets | (count > 0 ? kMoreFollow : 0), component, 0});
    return glyph;
}

string laboriousCffFont(int glyphCount, int depth)
{
    // The first five go unused: the number of one of them is a byte that times() replaces.
    const auto call = [](int subroutine) { return string{static_cast<char>(139 - 107 + 5 + subroutine), 29}; };
    std::vector<string> subroutines(6, "\x0B");
    for (int level = 0; level < depth; ++level)
        subroutines.push_back(times(10, call(level)) + '\x0B');
    const string triangle = "\x8B\x8B\x15\xEF\x8B\x8B\xEF\x05\x0E";

    const auto head = [&](int64_t charsetAt, int64_t glyphsAt) {
        const string top = '\x1D' + bigEndian(4, {charsetAt}) + "\x0F\x1D" + bigEndian(4, {glyphsAt}) + '\x11';
        return "\1\0\4\4"s + cffIndex({"Slow"}) + cffIndex({top}) + cffIndex({}) + cffIndex(subroutines);
    };
    const string charset = '\2' + bigEndian(2, {1, glyphCount - 2});
    const int64_t start = std::ssize(head(0, 0));
    return head(start, start + std::ssize(charset)) + charset +
           cffIndex(std::vector(glyphCount, call(depth) + triangle));
}

} // namespace ZolvyTest
