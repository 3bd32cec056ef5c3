// A caller's text reaches markup through many exports; each refuses what other readers could not read back.

#include "support/Expect.h"
#include "support/Files.h"
#include "support/Host.h"
#include "support/Images.h"
#include "support/PackageBuilder.h"

#include <algorithm>
#include <functional>
#include <map>

namespace ZolvyTest {
namespace {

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

const char* const kTaken[] = {"tab\there", "line\nend\r\n", "Grüße 💡 \x7F"};

/// A package with something of every sort that the exports write into.
struct Target {
    ElementHandle root() { return ZOPage_getFixedPage(&page); }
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
        return {ZOPackage_getDirty(&package), readZip(package.zip())};
    }

    OwnedPackage package{
        PackageBuilder().page("<Path Data='M 0,0 L 9,9'><Path.Fill><ImageBrush/></Path.Fill></Path>").zip()};
    ZOHandle page = package.page();
    ZOHandle properties = ZOPackage_createCoreProperties(&package);
    ScratchFolder folder;
};

int32_t onElement(ElementHandle element, void (*set)(ElementHandle*, ZOString), const char* text)
{
    OwnedString value(text);
    set(&element, *value);
    return element.error;
}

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

const struct {
    const char* name;
    std::function<int32_t(Target&, const char* text)> write;
    bool writesName = false; ///< tried with refused texts only, since a name's syntax is another matter
} kWriters[] = {
    {"an element's attribute", [](Target& t, const char* text) { return onElement(t.path(), ZAXPath_setName, text); }},
    {"one of another syntax", [](Target& t, const char* text) { return onElement(t.path(), ZAXPath_setData, text); }},
    {"the last text of an initializer",
     [](Target& t, const char* text) {
         ElementHandle brush = t.imageBrush();
         OwnedString box("0,0,1,1"), source(text);
         ZAXImageBrush_intialize(&brush, *box, *box, ZAX_VIEW_UNITS_ABSOLUTE, ZAX_VIEW_UNITS_ABSOLUTE, *source);
         return brush.error;
     }},
    {"a navigator's value of an attribute",
     [](Target& t, const char* text) {
         OwnedString name("Width"), value(text);
         return onNavigator(t, [&](auto* at) { return ZOContentStreamNavigator_setAttributeValue(at, &name, &value); });
     }},
    {"a navigator's new attribute",
     [](Target& t, const char* text) {
         OwnedString name("Name"), value(text);
         return onNavigator(t, [&](auto* at) { return ZOContentStreamNavigator_addAttribute(at, &name, &value); });
     }},
    {"a navigator's name of a new attribute",
     [](Target& t, const char* text) {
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
     }},
    {"the name of an image file, which its part takes",
     [](Target& t, const char* text) {
         ZOHandle page = t.page;
         const std::string file = t.folder.write(std::string(text) + ".png", pngFile(solidImage(1, 1, 0xFF000000)));
         return ZOPage_addImageFile(&page, file.c_str()).error;
     }},
};

TEST(CallerText, ThatXmlCannotHoldIsRefusedAndChangesNothing)
{
    for (const auto& [name, write, writesName] : kWriters) {
        for (const char* text : kRefused) {
            SCOPED_TRACE(std::string(name) + ": " + testing::PrintToString(text));
            Target target;
            const auto before = target.state();
            EXPECT_EQ(write(target, text), ERR_CANNOT_CONVERT_TO_UTF8);
            EXPECT_EQ(target.state(), before);
        }
    }
}

TEST(CallerText, WithTabsLineEndsAndAnyOtherCharacterIsWritten)
{
    for (const auto& [name, write, writesName] : kWriters) {
        for (const char* text : kTaken) {
            if (writesName)
                continue;
            SCOPED_TRACE(std::string(name) + ": " + testing::PrintToString(text));
            Target target;
            EXPECT_EQ(write(target, text), ERR_NONE);
            const auto entries = target.state().second;
            EXPECT_TRUE(
                std::ranges::any_of(entries, [&](const auto& entry) { return entry.second.find(text) != npos; }));
        }
    }
}

TEST(CallerText, OfAnUnknownCorePropertyIsIgnoredAsBefore)
{
    Target target;
    ZOCoreProperties_setProperty(&target.properties, 16, "\x01");
    EXPECT_EQ(target.properties.error, ERR_NONE);
}

} // namespace
} // namespace ZolvyTest
