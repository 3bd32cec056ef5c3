#pragma once

#include "package/XMLPart.h"

#include <optional>
#include <string>

namespace ZolvyAccess {

/// The package's title, creator, dates and so on. A property id outside 0 to 15 names nothing.
class ZACorePropertiesPart : public ZAXMLPart {
public:
    ZACorePropertiesPart(ZAPackage& package, std::string_view name);

    /// The decoded text; nothing when the property is absent or empty.
    std::optional<std::string> getProperty(int id);
    bool setProperty(int id, std::string_view text);
};

} // namespace ZolvyAccess
