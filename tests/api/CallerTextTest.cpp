// A caller's text reaches markup through many exports; each refuses what other readers could not read back, and
// writes the rest so that they read it back as it was set.

#include "support/Expect.h"
#include "support/Files.h"
#include "support/Host.h"
#include "support/Images.h"
#include "support/PackageBuilder.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>

namespace ZolvyTest {
namespace {

// The entries fall into two groups that must fail alike: well-formed UTF-8 for characters that XML
// excludes (the control characters, U+FFFE and U+FFFF), and bytes that are no UTF-8 at all. The
// letter after an escape has to be no hex digit, because the compiler would read it as part of the
// escape; hence the "z".
const char* const kRefused[] = {
    "a\x01z",         // a control character
    "\x1F",           // the last of them
    "a\x80z",         // a continuation byte on its own
    "a\xC3",          // a character cut short
    "\xC0\xBC",       // an overlong "<"
    "\xED\xA0\x80",   // a surrogate
    "\xEF\xBF\xBE",   // U+FFFE
    "a\xEF\xBF\xBFz", // U+FFFF
};

constexpr auto npos = std::string::npos;

// An XML reader turns a literal tab or line end in an attribute value into a space, and a literal
// CR LF in content into one LF, so these come back intact only if they are written as character
// references. Two rows of kWriters paste the text into markup as it stands, one of them between
// single quotes, and another uses it as a file name, so an entry must not hold an apostrophe, "<",
// "&" or "/".
const char* const kTaken[] = {"tab\there", "line\nend\r\n", "one\ttwo\nthree\r\nfour\r", "Grüße 💡 \x7F"};

/// A package with something of every sort that the exports write into.
struct Target {
    // The brush has no attributes yet, so the initializer row of kWriters has an element to fill.
    Target()
        : Target(PackageBuilder().page("<Path Data='M 0,0 L 9,9'><Path.Fill><ImageBrush/></Path.Fill></Path>").zip())
    {
    }
    // Also opens a package that another Target has saved, which is how the second round of reading
    // back gets its handles.
    explicit Target(std::string_view zip) : package(zip) {}

    ElementHandle root() { return ZOPage_getFixedPage(&page); }
    // Handles are fetched anew at each use, so the error that a refused call leaves in one does
    // not reach the next call.
    ElementHandle path()
    {
        ElementHandle fixedPage = root();
        return ZAXFixedPage_getPath(&fixedPage, 0);
    }
    ElementHandle imageBrush()
    {
        ElementHandle owner = path();
        ElementHandle fill = ZAXPath_getPathFill(&owner, 0);
        return ZAXCP_Brush_getImageBrush(&fill, 0);
    }
    ZOContentStreamNavigator onRoot()
    {
        ZOContentStreamNavigator navigator = ZOContentStreamNavigator_new(&page);
        ZOContentStreamNavigator_toChild(&navigator, 0);
        return navigator;
    }

    /// Everything that a refused text must leave as it was.
    std::pair<int, std::map<std::string, std::string>> state()
    {
        // Braced initialisers are evaluated from left to right, so the dirty flag is read before
        // the package is zipped.
        return {ZOPackage_getDirty(&package), readZip(package.zip())};
    }

    // The package must stay declared before the two handles below, since members are initialised
    // in this order and both are taken from it.
    OwnedPackage package;
    ZOHandle page = package.page();
    // Creating the part here puts it into the first state() already, so a refused property is
    // compared with a package that has the same parts. For a package opened again, the call has to
    // lead to the properties that were saved, or the title would not be read back.
    ZOHandle properties = ZOPackage_createCoreProperties(&package);
    ScratchFolder folder;
};

// The element is taken by value, so the setter's error lands in this copy and is returned from it.
int32_t onElement(ElementHandle element, void (*set)(ElementHandle*, ZOString), const char* text)
{
    OwnedString value(text);
    set(&element, *value);
    return element.error;
}

// Besides passing on the error, this holds each navigator edit to two rules: the result is exactly
// 1 without an error and 0 with one, and a failed edit leaves the navigator at its position.
int32_t onNavigator(Target& target, const std::function<int(ZOContentStreamNavigator*)>& edit)
{
    ZOContentStreamNavigator navigator = target.onRoot();
    const int32_t position = navigator.position;
    const int result = edit(&navigator);
    EXPECT_EQ(result, navigator.error == ERR_NONE);
    if (navigator.error != ERR_NONE) {
        EXPECT_EQ(navigator.position, position);
    }
    return navigator.error;
}

std::string onElement(ElementHandle element, void (*get)(ElementHandle*, ZOString*))
{
    const std::string text = textFrom(get, &element);
    EXPECT_EQ(element.error, ERR_NONE);
    return text;
}

std::string onNavigator(Target& target, const char* attribute)
{
    ZOContentStreamNavigator navigator = target.onRoot();
    OwnedString name(attribute);
    const std::string text = textFrom(ZOContentStreamNavigator_getAttributeValue, &navigator, &name);
    EXPECT_EQ(navigator.error, ERR_NONE);
    return text;
}

std::string markupOfPage(Target& target)
{
    return contentStreamOf(target.page);
}

std::string markupOfProperties(Target& target)
{
    return contentStreamOf(target.properties);
}

// The image's file name stands in the relationship's target and not in the page's markup, so the
// saved package has to be read for it.
std::string markupOfPageRelationships(Target& target)
{
    return readZip(target.package.zip()).at("Documents/1/Pages/_rels/1.fpage.rels");
}

/// The image file's name, as its part took it.
std::string imageFileOf(Target& target)
{
    OwnedVector images(*target.package);
    // The page starts without an image, so the one just added must be the only one, at index 0.
    EXPECT_EQ(ZOPage_getImages(&target.page, *images), 1);
    ZOHandle image = ZOImage_new(&target.page, ZOVector_getPartIDAtIndex(&images, 0));
    const std::string part = textFrom(ZOHandler_getPartName, &image);
    const std::size_t start = part.rfind('/') + 1;
    // For "Documents/1/Resources/Images/abcd.png" the last slash gives a start of 29 and ".png" is
    // found at 33, which leaves the 4 characters "abcd". Searching from the end keeps a ".png"
    // inside the text itself.
    return part.substr(start, part.rfind(".png") - start);
}

/// How a text comes back: through the library, and through another XML reader as the string of a path in markup.
struct Reading {
    std::function<std::string(Target&)> get;
    std::string (*markup)(Target&);
    // The paths test local-name() because the elements are in a namespace, and a plain name in
    // XPath matches elements of no namespace.
    const char* path;
};

// Each row hands a text to one export and returns the error it got; the tests do the comparing. A
// row without a reading is checked by looking for the text's bytes in the saved parts. Handles are
// copied out of the Target first, so a refusal does not mark the Target's own handles.
const struct {
    const char* name;
    std::function<int32_t(Target&, const char* text)> write;
    bool writesName = false; ///< tried with refused texts only, since a name's syntax is another matter
    std::optional<Reading> reading = std::nullopt; ///< for a text that the markup holds as a value
} kWriters[] = {
    {"an element's attribute", [](Target& t, const char* text) { return onElement(t.path(), ZAXPath_setName, text); },
     false,
     Reading{[](Target& t) { return onElement(t.path(), ZAXPath_getName); }, markupOfPage,
             R"(//*[local-name()="Path"]/@Name)"}},
    {"one of another syntax", [](Target& t, const char* text) { return onElement(t.path(), ZAXPath_setData, text); },
     false,
     Reading{[](Target& t) { return onElement(t.path(), ZAXPath_getData); }, markupOfPage,
             R"(//*[local-name()="Path"]/@Data)"}},
    {"the last text of an initializer",
     [](Target& t, const char* text) {
         // The valid boxes come before the text under test. An initializer that wrote its
         // arguments one after another and refused the last would leave the first ones behind, and
         // the comparison of states would show them.
         ElementHandle brush = t.imageBrush();
         OwnedString box("0,0,1,1"), source(text);
         ZAXImageBrush_intialize(&brush, *box, *box, ZAX_VIEW_UNITS_ABSOLUTE, ZAX_VIEW_UNITS_ABSOLUTE, *source);
         return brush.error;
     },
     false,
     Reading{[](Target& t) { return onElement(t.imageBrush(), ZAXImageBrush_getImageSource); }, markupOfPage,
             R"(//*[local-name()="ImageBrush"]/@ImageSource)"}},
    {"a navigator's value of an attribute",
     [](Target& t, const char* text) {
         // None of the accepted texts is a number, yet Width has to take them: the navigator
         // writes a value without regard to what the attribute means.
         OwnedString name("Width"), value(text);
         return onNavigator(t, [&](auto* at) { return ZOContentStreamNavigator_setAttributeValue(at, &name, &value); });
     },
     false, Reading{[](Target& t) { return onNavigator(t, "Width"); }, markupOfPage, "/*/@Width"}},
    {"a navigator's new attribute",
     [](Target& t, const char* text) {
         OwnedString name("Name"), value(text);
         return onNavigator(t, [&](auto* at) { return ZOContentStreamNavigator_addAttribute(at, &name, &value); });
     },
     false, Reading{[](Target& t) { return onNavigator(t, "Name"); }, markupOfPage, "/*/@Name"}},
    {"a navigator's name of a new attribute",
     [](Target& t, const char* text) {
         // The value is a valid one, so a refusal can come from the name alone.
         OwnedString name(text), value("v");
         return onNavigator(t, [&](auto* at) { return ZOContentStreamNavigator_addAttribute(at, &name, &value); });
     },
     true},
    {"a navigator's name of a new element",
     [](Target& t, const char* text) {
         OwnedString name(text);
         return onNavigator(t, [&](auto* at) { return ZOContentStreamNavigator_insertChild(at, &name, 0, 1); });
     },
     true},
    {"a navigator's markup",
     [](Target& t, const char* text) {
         OwnedString markup(text);
         return onNavigator(t, [&](auto* at) { return ZOContentStreamNavigator_insertAsChild(at, &markup); });
     }},
    {"a part's whole markup",
     [](Target& t, const char* text) {
         // The text goes in unescaped, so another reader would normalise its tabs and line ends.
         // That is why this row has no reading and its bytes are looked for instead.
         const std::string markup = pageMarkup("<Path Data='M 0,0 L 9,9' Name='" + std::string(text) + "'/>");
         ZOHandle page = t.page;
         ZOXMLPartBased_replaceContentStream(&page, markup.data(), static_cast<int>(markup.size()));
         return page.error;
     }},
    {"a core property",
     [](Target& t, const char* text) {
         ZOHandle properties = t.properties;
         ZOCoreProperties_setProperty(&properties, ZO_PROPERTY_TITLE, text);
         return properties.error;
     },
     false,
     Reading{[](Target& t) {
                 ZOHandle properties = t.properties;
                 OwnedString value;
                 EXPECT_EQ(ZOCoreProperties_getProperty(&properties, ZO_PROPERTY_TITLE, &value), 1);
                 return value.text();
             },
             markupOfProperties, R"(//*[local-name()="title"])"}},
    {"the name of an image file, which its part takes",
     [](Target& t, const char* text) {
         ZOHandle page = t.page;
         // The file holds a proper PNG image, so what is refused is the name and not the content.
         const std::string file = t.folder.write(std::string(text) + ".png", pngFile(solidImage(1, 1, 0xFF000000)));
         return ZOPage_addImageFile(&page, file.c_str()).error;
     },
     false,
     Reading{imageFileOf, markupOfPageRelationships,
             R"(substring-before(substring-after(//*[local-name()="Relationship"]/@Target, "Images/"), ".png"))"}},
};

TEST(CallerText, ThatXmlCannotHoldIsRefusedAndChangesNothing)
{
    for (const auto& [name, write, writesName, reading] : kWriters) {
        for (const char* text : kRefused) {
            SCOPED_TRACE(std::string(name) + ": " + testing::PrintToString(text));
            // A new target for each text keeps one failure from spoiling the cases after it.
            Target target;
            const auto before = target.state();
            EXPECT_EQ(write(target, text), ERR_CANNOT_CONVERT_TO_UTF8);
            EXPECT_EQ(target.state(), before);
        }
    }
}

/// The string that another XML reader finds at the path in the markup.
std::string readByOthers(const ScratchFolder& folder, std::string_view markup, const std::string& path)
{
    // The path holds no apostrophe, which would end the shell's quotes.
    const CommandResult read =
        runCommand("xmllint --xpath 'string(" + path + ")' " + folder.write("markup.xml", markup));
    EXPECT_EQ(read.status, 0) << read.output;
    // It ends what it prints with a line feed.
    return read.output.ends_with('\n') ? read.output.substr(0, read.output.size() - 1) : read.output;
}

// Both readers are needed. The library's getter alone would agree with a setter that made the
// matching mistake, and the other reader alone would not show that the library undoes its own
// escapes.
void expectReadBack(Target& target, const Reading& reading, const std::string& text)
{
    EXPECT_EQ(reading.get(target), text) << "through the library";
    EXPECT_EQ(readByOthers(target.folder, reading.markup(target), reading.path), text) << "through another reader";
}

TEST(CallerText, WithTabsLineEndsAndAnyOtherCharacterIsWrittenAsEveryReaderReadsItBack)
{
    for (const auto& [name, write, writesName, reading] : kWriters) {
        for (const char* text : kTaken) {
            if (writesName)
                continue;
            SCOPED_TRACE(std::string(name) + ": " + testing::PrintToString(text));
            Target target;
            EXPECT_EQ(write(target, text), ERR_NONE);
            if (!reading) {
                // Markup and names stand in the part as they were given.
                const auto entries = target.state().second;
                EXPECT_TRUE(
                    std::ranges::any_of(entries, [&](const auto& entry) { return entry.second.find(text) != npos; }));
                continue;
            }
            expectReadBack(target, *reading, text);
            // The first round reads from the edited package in memory, this one from the parts as
            // parsed from the saved bytes.
            Target reopened(target.package.zip());
            SCOPED_TRACE("saved and opened again");
            expectReadBack(reopened, *reading, text);
        }
    }
}

TEST(CallerText, ThatAPartHoldsAlreadyKeepsItsBytesThroughEditsCopiesAndSaves)
{
    // Literal tabs and line ends between single quotes are a form that the library's own writer
    // does not produce, so a value that was rewritten on the way can be told from one that was
    // copied.
    const std::string stored = "Name='one\ttwo\nthree\r\nfour'";
    OwnedPackage package(PackageBuilder().page("<Path Data='M 0,0 L 9,9' " + stored + "/>").page("").zip());
    ZOHandle page = package.page();
    ElementHandle fixedPage = ZOPage_getFixedPage(&page), path = ZAXFixedPage_getPath(&fixedPage, 0);
    OwnedString data("M 1,1 L 9,9");
    // Changing Data makes the writer replace one value of the very element whose Name has to stay
    // untouched.
    ZAXPath_setData(&path, *data);
    EXPECT_EQ(textFrom(ZAXPath_getName, &path), "one\ttwo\nthree\r\nfour");

    ZOHandle other = package.page(1);
    ZOPage_copyPageOnTop(&other, page);
    EXPECT_EQ(other.error, ERR_NONE);
    const auto saved = readZip(package.zip());
    // An untouched token is copied from the source text along with the quotes around it, so the
    // single quotes are still there.
    EXPECT_THAT(saved.at("Documents/1/Pages/1.fpage"), testing::HasSubstr(stored));
    // The copy puts the value between double quotes and keeps its bytes.
    EXPECT_THAT(saved.at("Documents/1/Pages/2.fpage"), testing::HasSubstr("Name=\"one\ttwo\nthree\r\nfour\""));
}

TEST(CallerText, OfAnUnknownCorePropertyIsIgnoredAsBefore)
{
    Target target;
    // The text is one that a known property refuses. That no error arises shows that the unknown
    // number settles the matter first.
    ZOCoreProperties_setProperty(&target.properties, 16, "\x01");
    EXPECT_EQ(target.properties.error, ERR_NONE);
}

} // namespace
} // namespace ZolvyTest
