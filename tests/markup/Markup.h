#pragma once

#include "xml/XmlNavigator.h"

#include <zolvy/zolvy.h>

#include <string>

namespace ZolvyTest {

/// A piece of markup on its own, outside any package.
struct Markup {
    explicit Markup(std::string source) { document.parse(std::move(source)); }

    ZolvyXML::XmlNavigator root()
    {
        ZolvyXML::XmlNavigator element(document);
        element.toChild(0);
        return element;
    }

    /// A fresh handle of the root element. Its kind is 0, which must serve every family.
    ElementHandle handle() { return {&document, ZAX_KIND_ANY, static_cast<int32_t>(root().getSlot()), ERR_NONE}; }

    std::string text() const { return document.serialize(); }

    ZolvyXML::XmlDocument document;
};

/// A text that lends itself to the exports as a ZOString.
struct Lent {
    operator ZOString() { return record; }

    std::string text;
    ZOString record{&text, ERR_NONE};
};

} // namespace ZolvyTest
