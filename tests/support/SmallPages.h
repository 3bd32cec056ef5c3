#pragma once

#include "support/PackageBuilder.h"
#include "support/Pictures.h"

#include <ostream>

namespace ZolvyTest {

/// The colour, as 0xRRGGBB, that a page shows in the unit square whose corner is at x, y.
struct Probe {
    int x;
    int y;
    uint32_t color;
};

/// A page of 100 x 100 units that shows one thing, and what it must look like.
struct SmallPage {
    std::string name;
    std::string content;
    std::vector<Probe> probes;

    /// A package of this page, with those of the test fonts, images and dictionaries that it names.
    std::string zip() const;

    /// Whether a picture of the whole page, of any size, shows the probes' colours.
    testing::AssertionResult isShownBy(const Picture& picture) const;

    friend std::ostream& operator<<(std::ostream& out, const SmallPage& page) { return out << page.name; }
};

/// One page for each thing that the renderer draws. Every kind of output must show them alike.
const std::vector<SmallPage>& smallPages();

} // namespace ZolvyTest
