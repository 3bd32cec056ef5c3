#pragma once

#include "package/Part.h"
#include "package/Visitor.h"

namespace ZolvyAccess {

/// A TrueType or OpenType font, perhaps obfuscated.
class ZAFontPart : public ZAPart {
public:
    ZAFontPart(ZAPackage& package, std::string_view name) : ZAPart(package, name, ZO_PART_FONT) {}

    void accept(ZAVisitor& visitor) override { visitor.visitFont(*this); }
};

} // namespace ZolvyAccess
